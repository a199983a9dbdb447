// The pilot skill bar of the repair blocks and the pilot rows: a four-line track with the
// skill's share of the game's skill range filled in.

#include "frontend/RepairBlocks.h"

#include "campaign/LogWarrior.h"
#include "frontend/RepairMath.h"
#include "frontend/RepairPaint.h"
#include "world/MoverRules.h"

namespace paint = repairpaint;

void drawPilotSkillBar(float skill, int32_t x, int32_t y, int32_t row, int32_t length,
                       int32_t rowHeight, lPort* port) {
  if (port == nullptr || length <= 0)
    return;
  const int32_t top = y + row * rowHeight;
  paint::hline(port, x, x + length - 1, top, 50);
  paint::vline(port, x, top + 1, top + 2, 50);
  paint::hline(port, x + 1, x + length - 1, top + 3, 20);
  paint::vline(port, x + length, top + 1, top + 2, 20);
  paint::box(port, x + 1, top + 1, x + length - 1, top + 2, 51);
  if (skill == 0.0f)
    return;
  const int32_t end = skillBarEnd(skill, MinPilotSkill, MaxPilotSkill, x, length);
  // An empty range or a skill at the minimum leaves nothing to fill.
  if (end <= x)
    return;
  paint::hline(port, x + 1, end - 1, top, 227);
  paint::vline(port, x, top + 1, top + 2, 227);
  paint::hline(port, x + 1, end - 1, top + 3, 229);
  paint::vline(port, end, top + 1, top + 2, 229);
  paint::box(port, x + 1, top + 1, end - 1, top + 2, 228);
  paint::vline(port, end + 1, top + 1, top + 2, 16);
  paint::pixel(port, end, top, 16);
  paint::pixel(port, end, top + 3, 16);
}

void drawPilotSkillBar(LogWarrior* pilot, int32_t skillNumber, int32_t x, int32_t y, int32_t row,
                       int32_t length, int32_t rowHeight, lPort* port) {
  if (pilot == nullptr || skillNumber < 0 || skillNumber > 3)
    return;
  drawPilotSkillBar(static_cast<float>(pilot->skills[skillNumber]), x, y, row, length, rowHeight,
                    port);
}
