// The walking machine's repair block: its making and its drawing into the Ready Area row (or
// into a briefing box in that layout).

#include "frontend/RepairBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/RepairMath.h"
#include "frontend/RepairPaint.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/aTextFonts.h"
#include "world/MasterComponent.h"

using repairblock::Layout;
namespace paint = repairpaint;

// One drag state serves every repair block, since only one drag can run at a time. The mouse
// handler fills it when a button goes down; moves and releases are then acted on only by the block
// stored in it.
RepairDragState repairDrag;

// Null until the repair screen and its ready pane exist, so each drawing method tests the port it
// gets before painting.
lPort* readyAreaPort() {
  if (logView.repairScreen == nullptr || logView.repairScreen->readyPane == nullptr)
    return nullptr;
  return logView.repairScreen->readyPane->getDisplayPort();
}

namespace {

// The component list's window inside the block, relative to the block's upper left corner. The
// width includes the scroll bar strip at the right.
constexpr int32_t paneX = 309, paneY = 17, paneWidth = 98, paneHeight = 88;
// The rating at which the bar reaches its full 80 pixels; higher ratings are clamped to it.
constexpr int32_t battleRatingFull = 18010;

// The repair art of the controller: each button's normal, pressed and disabled picture.
enum ButtonArt : int32_t {
  // These values index logView.repairArt directly, so their order must match the order in which
  // the pictures are stored there.
  replaceNormal = 0,
  replacePressed = 1,
  replaceDisabled = 2,
  repairNormal = 3,
  repairPressed = 4,
  repairDisabled = 5
};

Layout layoutFor(int32_t row) {
  return row >= 0 ? repairblock::readyRowLayout(row) : repairblock::briefingLayout();
}

// With no port the block draws into its own row of the Ready Area.
lPort* targetFor(const VornRepairBlock* block, lPort* port, Layout& layout) {
  // A port implies the briefing layout, so callers that mean a Ready Area row must pass null even
  // when they hold that area's port. The row then comes from the block's rowIndex, which has to be
  // current.
  if (port != nullptr) {
    layout = repairblock::briefingLayout();
    return port;
  }
  layout = repairblock::readyRowLayout(std::max(block->rowIndex, 0));
  return readyAreaPort();
}

// The forms whose damaged pieces enable the replace button. The engine is absent because its
// damage counts for the repair button instead.
bool repairableForm(int32_t form) {
  return form == SensorsForm || form == EnergyWeaponForm || form == BallisticWeaponForm ||
         form == MissileWeaponForm || form == ECMForm || form == ProbeForm || form == JammerForm;
}

} // namespace

// The qualified call runs this class's own destroy. It may already have run explicitly, which is
// why destroy nulls each pointer after releasing it.
VornRepairBlock::~VornRepairBlock() { VornRepairBlock::destroy(); }

// Returns 0 on success. The steps depend on one another: the sliders need the unit and engineStat,
// and the start positions need the sliders. After a failure the later fields are not set up.
int32_t VornRepairBlock::init(LogVorn* owner) {
  unit = owner;
  if (int32_t status =
          lObject::init(0, 0, repairBlockWidth, repairBlockHeight, nullptr, readyAreaPort());
      status != 0)
    return status;
  // A unit outside the Ready Area has a negative row; row 0 then keeps the offsets computed from
  // rowIndex from going negative.
  rowIndex = std::max(repairblock::readyRowOf(unit), 0);
  componentPane = new ScrollPane;
  if (componentPane == nullptr || componentPane->init(paneX, paneY, paneWidth, paneHeight) != 0)
    return aObjectNoMemory;
  knobPicture = paint::loadArt("lsrupm05.tga");
  for (int32_t i = 0; i < vornArmorLocations; ++i)
    armorAtStart[i] = unit->armor[i][1];
  armorPixelsPerPoint = pixelsPerPoint(unit->armor, vornArmorLocations);
  for (int32_t i = 0; i < vornBodyLocations; ++i)
    internalAtStart[i] = unit->internal[i][1];
  internalPixelsPerPoint = pixelsPerPoint(unit->internal, vornBodyLocations);
  engineStat = nullptr;
  // Stops at the first engine that has a stat. engineStat points into the unit's own component
  // list, so the block does not own it, and it stays null for a unit with no engine.
  for (_LogInventoryItem* item = unit->components != nullptr ? unit->components->firstItem
                                                             : nullptr;
       item != nullptr && engineStat == nullptr; item = item->next)
    if (const MasterComponent* row = repairblock::masterOf(item);
        row != nullptr && row->form == EngineForm)
      engineStat = item->firstStat;
  // A negative argument means "take the position from the unit's state". engineStat must be found
  // before this, or the engine would count as level 0.
  setEngineSlider(-1);
  setArmorSlider(-1);
  setInternalSlider(-1);
  // Kept so that drawSlider can show what was repaired since the block was made in other colours
  // than what stood before.
  armorKnobAtStart = armorKnob;
  internalKnobAtStart = internalKnob;
  engineKnobAtStart = engineKnob;
  setWeaponLists();
  return 0;
}

void VornRepairBlock::destroy() {
  // The shared pointers to this block are cleared first; otherwise the next mouse event or refit
  // could reach a deleted block.
  if (repairDrag.block == this)
    repairDrag = RepairDragState{};
  if (refitBlock == this)
    refitBlock = nullptr;
  delete componentPane;
  componentPane = nullptr;
  delete knobPicture;
  knobPicture = nullptr;
  delete unitPicture;
  unitPicture = nullptr;
  // The bound is inclusive because one list more than weaponListCount exists: the last holds the
  // hit values of the others.
  for (int32_t i = 0; i <= weaponListCount; ++i) {
    logFree(lists[i]);
    lists[i] = nullptr;
    listLength[i] = 0;
  }
  engineStat = nullptr;
  LogRow::destroy();
}

// Repaints only the component list, and only for the selected unit. A full repaint goes through
// drawBackground.
void VornRepairBlock::draw() {
  if (repairblock::isSelectedVorn(unit))
    drawInventory();
}

// Without an engine the level is 0, which places the knob at the first entry of engineKnobX and
// gives the repair button no reason to light.
int32_t VornRepairBlock::currentEngineLevel() const {
  return engineStat != nullptr ? engineLevel(engineStat->hitValue) : 0;
}

// Only a negative position has an effect: the knob is recomputed from the armour values. Zero or
// more leaves it where it is.
void VornRepairBlock::setArmorSlider(int32_t position) {
  if (position < 0)
    armorKnob = sliderKnobX(unit->armor, vornArmorLocations);
}

void VornRepairBlock::setInternalSlider(int32_t position) {
  if (position < 0)
    internalKnob = sliderKnobX(unit->internal, vornBodyLocations);
}

void VornRepairBlock::setEngineSlider(int32_t position) {
  if (position < 0)
    engineKnob = engineKnobX[currentEngineLevel()];
}

void VornRepairBlock::repairArmor(int32_t points) { repairVornArmor(*unit, points); }

void VornRepairBlock::repairInternal(int32_t points) { repairVornInternal(*unit, points); }

// Paints the whole block, background first and the parts over it. A row of 0 or more means the
// Ready Area and port is ignored; a negative row means a briefing box drawn into port.
void VornRepairBlock::drawBackground(int32_t row, lPort* port) {
  const Layout layout = layoutFor(row);
  lPort* target = row >= 0 ? readyAreaPort() : port;
  if (target == nullptr || unit == nullptr)
    return;
  // Stored before any part is drawn, because the parts get a null port below and find their place
  // through rowIndex.
  if (row >= 0)
    rowIndex = row;
  const int32_t top = layout.top;
  paint::box(target, 0, top, repairBlockWidth - 1, top + repairBlockHeight - 1, 16);
  if (layout.briefing)
    paint::artFile(target, "lsbbkm00.tga", 0, top);
  else
    paint::picture(target, logView.repairBackground, 0, top);

  char name[32];
  // Variants lie in runs of vornNameIndexCount pictures, and the run for variant 0 starts at
  // vornNameIndexCount, not at 0. Index 3 of variant 0 is therefore picture vornNameIndexCount +
  // 3.
  std::snprintf(name, sizeof name, "lscflm%02d.tga",
                unit->nameIndex + vornNameIndexCount * (unit->nameVariant + 1));
  paint::artFile(target, name, 5, top + 4, true);
  std::snprintf(name, sizeof name, "lscdsm%02d.tga", unit->nameIndex);
  paint::artFile(target, name, 214 + layout.diagramShift, top + 8, true);
  char title[96];
  repairblock::formatTonsTitle(78, "%.0f Ton %s 'Vorn", unit->curTonnage,
                               repairblock::unitName(unit), title, sizeof title);
  paint::text(target, fontRowBlue, 6, top + 18, title);

  // Null for a row, so that targetFor picks the row layout; handing over the Ready Area port would
  // select the briefing layout.
  lPort* own = row >= 0 ? nullptr : port;
  if (repairblock::pilotOf(unit) != nullptr) {
    // The order matters: setPilotStats clears the pilot box, including the line where
    // setPilotHealth then sets its pips.
    setPilotStats(own);
    setPilotHealth(own);
  } else {
    paint::artFile(target, "lsrupm10.tga", 6, top + 33);
  }
  drawButtons(own);
  drawDamageDiagram(own);
  drawBR(own);
  setBar(own);
  for (int32_t slider = 0; slider < 3; ++slider)
    drawSlider(own, slider);
  if (row >= 0) {
    drawInventory(target);
    // Framing or darkening comes last because it has to act on the finished row, list included.
    if (repairblock::isSelectedVorn(unit))
      repairblock::frameRow(target, top, repairBlockWidth, repairBlockHeight);
    else
      repairblock::darkenRow(target, top, repairBlockWidth, repairBlockHeight);
  }
}

// Besides drawing, this refreshes replaceAllEnabled and repairAllEnabled, which the mouse handler
// tests before it runs a button. After a change to the unit they are stale until this runs with a
// valid target.
void VornRepairBlock::drawButtons(lPort* port) {
  Layout layout;
  lPort* target = targetFor(this, port, layout);
  if (target == nullptr)
    return;
  replaceAllEnabled = false;
  for (const _LogInventoryItem* item = unit->components != nullptr ? unit->components->firstItem
                                                                   : nullptr;
       item != nullptr && !replaceAllEnabled; item = item->next) {
    const MasterComponent* row = repairblock::masterOf(item);
    if (row == nullptr || !repairableForm(row->form))
      continue;
    // One piece with a nonzero hit value is enough, and the outer loop then ends too.
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      replaceAllEnabled = replaceAllEnabled || stat->hitValue != 0;
  }
  repairAllEnabled = currentEngineLevel() > 0 ||
                     missingPoints(unit->armor, vornArmorLocations) > 0 ||
                     missingPoints(unit->internal, vornBodyLocations) > 0;
  // In the briefing layout both buttons show their disabled pictures, whatever the flags say.
  const bool live = !layout.briefing;
  const int32_t x = 234 + layout.controlShift;
  paint::picture(target,
                 logView.repairArt[live && replaceAllEnabled ? replaceNormal : replaceDisabled], x,
                 layout.top + 3);
  paint::picture(target,
                 logView.repairArt[live && repairAllEnabled ? repairNormal : repairDisabled], x,
                 layout.top + 23);
}

void VornRepairBlock::drawDamageDiagram(lPort* port) {
  Layout layout;
  lPort* target = targetFor(this, port, layout);
  if (target == nullptr)
    return;
  const int32_t x = 136 + layout.diagramShift, y = layout.top + 8;
  paint::box(target, x, y, x + 74, y + 99, 16);
  for (int32_t location = 0; location < vornBodyLocations; ++location)
    drawVornBodyLoc(unit, location, target, x, y);
}

// Draws the rating as a vertical bar and marks the change since the last drawing. Each call stores
// the rating it drew, so a second call without a change shows no mark.
void VornRepairBlock::drawBR(lPort* port) {
  Layout layout;
  lPort* target = targetFor(this, port, layout);
  if (target == nullptr)
    return;
  const int32_t top = layout.top;
  paint::artFile(target, "lsrupm09.tga", 114, top + 5);
  const int32_t rating = std::clamp(unit->battleRating, 0, battleRatingFull);
  // Integer scaling to 0..80 pixels: a rating of 9005 gives 9005 * 80 / 18010 = 40.
  const int32_t h = rating * 80 / battleRatingFull;
  const int32_t left = 115, right = 121, bottom = top + 88;
  paint::hline(target, left + 1, right - 1, bottom, 229);
  paint::hline(target, left, right, bottom - 1 - h, 227);
  paint::vline(target, left, bottom - 1 - h, bottom - 1, 227);
  paint::vline(target, right, bottom - 1 - h, bottom - 1, 229);
  // At height 0 the box's top would lie below its bottom, so it is skipped.
  if (h > 0)
    paint::box(target, left + 1, bottom - h, right - 1, bottom - 1, 228);
  paint::hline(target, left + 1, right - 1, bottom - 2 - h, 16);
  // The change since the bar was last drawn shows on top: a gain above, a loss below the top.
  if (lastBattleRating >= 0 && lastBattleRating != unit->battleRating) {
    const int32_t before =
        std::clamp(lastBattleRating, 0, battleRatingFull) * 80 / battleRatingFull;
    if (before < h) {
      paint::box(target, left + 1, bottom - h, right - 1, bottom - 1 - before, 12);
      paint::hline(target, left + 1, right - 1, bottom - h, 236);
    } else if (before > h) {
      // The lost part is painted over the shortened bar. Falling from 44 to 40 pixels fills the
      // four rows from bottom - 44 to bottom - 41.
      paint::box(target, left + 1, bottom - before, right - 1, bottom - 1 - h, 206);
      paint::hline(target, left + 1, right - 1, bottom - before, 174);
    }
  }
  lastBattleRating = unit->battleRating;
}

void VornRepairBlock::setBar(lPort* port) {
  Layout layout;
  lPort* target = targetFor(this, port, layout);
  if (target == nullptr)
    return;
  const float value = unit->calcStatus();
  const int32_t left = 136 + layout.diagramShift, right = 210 + layout.diagramShift;
  paint::box(target, left, layout.top + 2, right, layout.top + 5, 19);
  // A value that is not finite counts as 0, because converting it to an integer below would be
  // undefined. With 0.5 the bar ends at 136 + 37 = 173 in the unshifted layout.
  const float shown = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  const int32_t end = static_cast<int32_t>(static_cast<float>(left) + 74.0f * shown);
  if (end >= left && shown > 0.0f)
    paint::box(target, left, layout.top + 2, end, layout.top + 5,
               repairblock::readinessColour(value));
}

// Slider 0 is armour, 1 internal structure and 2 the engine. Knob positions are kept in unshifted
// block coordinates, and the layout's shift is added only while painting.
void VornRepairBlock::drawSlider(lPort* port, int32_t slider) {
  Layout layout;
  lPort* target = targetFor(this, port, layout);
  if (target == nullptr || slider < 0 || slider > 2)
    return;
  static constexpr int32_t trackY[3] = {55, 76, 97};
  const int32_t shift = layout.controlShift;
  const int32_t y = layout.top + trackY[slider];
  char name[20];
  std::snprintf(name, sizeof name, "lsrupm%d.tga", 11 + slider);
  paint::artFile(target, name, 234 + shift, y);
  const int32_t knob = slider == 0 ? armorKnob : slider == 1 ? internalKnob : engineKnob;
  const int32_t limit = slider == 0   ? armorKnobAtStart
                        : slider == 1 ? internalKnobAtStart
                                      : engineKnobAtStart;
  // What stood at block creation, then what was repaired since.
  if (limit > 236) {
    paint::hline(target, 236 + shift, limit + shift, y + 1, 227);
    paint::hline(target, 236 + shift, limit + shift, y + 2, 228);
    paint::hline(target, 236 + shift, limit + shift, y + 3, 228);
    paint::hline(target, 236 + shift, limit + shift, y + 4, 229);
  }
  if (knob > limit) {
    paint::hline(target, limit + shift, knob + shift, y + 1, 236);
    paint::hline(target, limit + shift, knob + shift, y + 2, 12);
    paint::hline(target, limit + shift, knob + shift, y + 3, 12);
    paint::hline(target, limit + shift, knob + shift, y + 4, 135);
  }
  // Drawn last so that the coloured strips do not cross the knob. The offsets of -2 and -1 match
  // the area the mouse handler tests for a grab.
  paint::picture(target, knobPicture, knob + shift - 2, y - 1, true);
}

void VornRepairBlock::setPilotStats(lPort* port) {
  Layout layout;
  lPort* target = targetFor(this, port, layout);
  LogWarrior* pilot = repairblock::pilotOf(unit);
  if (target == nullptr || pilot == nullptr)
    return;
  const int32_t top = layout.top;
  paint::box(target, 1, top + 29, 99, top + 108, 16);
  // The portrait is loaded anew for each drawing and belongs to this method, which deletes it
  // after painting. Without a warrior list the index passed is 0.
  lPort* portrait = repairblock::loadPortrait(
      pilot, globalLogPtr != nullptr && globalLogPtr->assignedWarriors != nullptr
                 ? globalLogPtr->assignedWarriors->getWarriorIndex(pilot)
                 : 0);
  paint::picture(target, portrait, 6, top + 38);
  delete portrait;
  paint::text(target, fontRowWhite, 45, top + 42, pilot->callsign);
  char rank[32];
  // The clamp keeps the text number within 112 to 115, even for a rank out of range.
  paint::tableText(112 + std::clamp(pilot->rank, 0, 3), rank, sizeof rank);
  paint::text(target, fontRowWhite, 45, top + 60, rank);
  static constexpr int32_t skillY[4] = {83, 92, 101, 74}; // by skill number
  for (int32_t skill = 0; skill < 4; ++skill)
    drawPilotSkillBar(pilot, skill, 46, top + skillY[skill], 0, 54, 0, target);
}

// Only adds pips and erases none, so a drop in health shows only after setPilotStats has cleared
// the box.
void VornRepairBlock::setPilotHealth(lPort* port) {
  Layout layout;
  lPort* target = targetFor(this, port, layout);
  LogWarrior* pilot = repairblock::pilotOf(unit);
  if (target == nullptr || pilot == nullptr)
    return;
  const float health = std::isfinite(pilot->health) ? pilot->health : 0.0f;
  // The fraction is cut off: a health of 4.7 gives four pips. Values above 6 still give six.
  const int32_t pips = std::clamp(static_cast<int32_t>(health), 0, 6);
  const int32_t y = layout.top + 34;
  for (int32_t i = 0; i < pips; ++i) {
    paint::pixel(target, 12 + 3 * i, y, 207);
    paint::pixel(target, 13 + 3 * i, y, 207);
    paint::pixel(target, 12 + 3 * i, y + 1, 207);
    paint::pixel(target, 13 + 3 * i, y + 1, 238);
  }
}

// Blanks the pilot's box on screen while the pilot is being dragged. The unit keeps its pilot; a
// redraw brings the box back.
void VornRepairBlock::clearPilot() {
  lPort* target = readyAreaPort();
  if (target == nullptr)
    return;
  paint::artFile(target, "lsrupm10.tga", 6, rowIndex * repairBlockHeight + 33);
}

// Copies the visible part of the list's picture into the block's row. The screen holds a copy, so
// after scrolling or rebuilding the list this must run again.
void VornRepairBlock::drawInventory(lPort* port) {
  lPort* target = port != nullptr ? port : readyAreaPort();
  if (target == nullptr || componentPane == nullptr)
    return;
  const int32_t top = rowIndex * repairBlockHeight;
  lPort* list = componentPane->getDisplayPort();
  if (list == nullptr || list->bits() == nullptr)
    return;
  const int32_t offset = componentPane->getScrollOffset();
  const int32_t width = std::min(list->width(), paneWidth - scrollBarWidth);
  // Limits the copy to the rows left below the scroll offset: a list 120 high scrolled by 50 gives
  // 70 rows, not 88. Without it the loop would read past the picture's end.
  const int32_t rows = std::min(paneHeight, list->height() - offset);
  for (int32_t y = 0; y < rows; ++y)
    for (int32_t x = 0; x < width; ++x)
      paint::pixel(
          target, paneX + x, top + paneY + y,
          list->bits()[static_cast<size_t>(offset + y) * size_t(list->width()) + size_t(x)]);
  paint::picture(target, componentPane->getSliderPort(), paneX + paneWidth - scrollBarWidth,
                 top + paneY);
}

// Looks the row up afresh instead of trusting rowIndex; drawBackground then stores it. A unit that
// is not in the Ready Area is left undrawn.
void redrawRepairBlock(VornRepairBlock* block) {
  if (block == nullptr || block->unit == nullptr)
    return;
  const int32_t row = repairblock::readyRowOf(block->unit);
  if (row >= 0)
    block->drawBackground(row, nullptr);
}
