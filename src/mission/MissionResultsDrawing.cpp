/*
 * Puts texts, numbers, marks and skill bars into a window for the results screen and passes its
 * sounds on through the mission hooks. Texts and marks go to the frame of the window's port and
 * are skipped when the window, its port, the font or the mark is null. Bars and tracks are painted
 * through the window itself, which must exist. No drawing state is kept between calls, so a track
 * has to be drawn before the bar that lies over it.
 */
#include "mission/MissionResultsDrawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "ai/VornRider.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "mission/MissionHooks.h"

namespace {

// Filled bar: light top row and left end, body, dark bottom row.
constexpr uint8_t barLight = 227;
constexpr uint8_t barBody = 228;
constexpr uint8_t barDark = 229;
// The stretch a skill gained in this mission.
constexpr uint8_t gainTop = 163;
constexpr uint8_t gainBody = 242;
constexpr uint8_t gainEnd = 241;
constexpr uint8_t background = 16;
// The empty track: lit top and left edge, body, shaded bottom and right edge.
constexpr uint8_t trackLit = 50;
constexpr uint8_t trackBody = 18;
constexpr uint8_t trackShade = 20;
// A full bar of 55 pixels covers the track exactly; the corners drawSkillBar clears then fall just
// outside it.
constexpr int32_t trackLength = 55;

constexpr int32_t firstColumnX = 232;
constexpr int32_t secondColumnX = 394;
constexpr int32_t firstSlotY = 44;
constexpr int32_t slotHeight = 66;
constexpr int32_t slotsPerColumn = 6;

void column(aObject* window, int32_t x, int32_t y, uint8_t top, uint8_t body, uint8_t bottom) {
  window->SetBit(x, y, top);
  window->SetBit(x, y + 1, body);
  window->SetBit(x, y + 2, body);
  window->SetBit(x, y + 3, bottom);
}

} // namespace

std::string resultsString(int32_t number) {
  char text[256];
  cLoadString(number + languageOffset, text, sizeof text);
  return text;
}

void writeText(aObject* window, aFont* font, int32_t x, int32_t y, const std::string& text,
               int32_t maxWidth) {
  if (window == nullptr || font == nullptr || window->port() == nullptr)
    return;
  font->writeString(window->port()->frame(), x, y, text.c_str(), maxWidth);
}

void writeNumber(aObject* window, aFont* font, int32_t x, int32_t y, int32_t value) {
  // Room for the longest value, -2147483648, which takes 12 bytes with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
  writeText(window, font, x, y, text);
}

void copyMark(aObject* window, aPort* mark, int32_t x, int32_t y) {
  if (window == nullptr || mark == nullptr || window->port() == nullptr)
    return;
  mark->copyTo(window->port()->frame(), x, y, 0);
}

// Slots fill the first column downwards, then the second: k = 7 gives x = 394 and y = 66 * 1 + 44
// = 110.
void pilotSlot(int32_t k, int32_t& x, int32_t& y) {
  const bool first = k < slotsPerColumn;
  x = first ? firstColumnX : secondColumnX;
  y = slotHeight * (first ? k : k - slotsPerColumn) + firstSlotY;
}

// With lengths 10 and 13 the old shades fill x to x + 9, the gain shades x + 10 to x + 12, and the
// corners at x + 13 are cleared.
void drawSkillBar(aObject* window, int32_t x, int32_t y, int32_t oldLength, int32_t newLength) {
  for (int32_t i = 0; i < oldLength; ++i)
    column(window, x + i, y, barLight, barBody, barDark);
  // The left end is painted over the first column, so it must follow the loop; a bar of length 0
  // gets no end.
  if (oldLength > 0)
    column(window, x, y, barLight, barLight, barLight);
  for (int32_t i = oldLength; i < newLength; ++i)
    column(window, x + i, y, gainTop, gainBody, gainEnd);
  if (newLength > oldLength)
    column(window, x + newLength - 1, y, gainEnd, gainEnd, gainEnd);
  // The larger length is taken so that the cleared corners never cut into the old stretch when the
  // new length is smaller.
  const int32_t end = x + std::max(oldLength, newLength);
  window->SetBit(end, y, background);
  window->SetBit(end, y + 3, background);
}

void drawEmptyBarTrack(aObject* window, int32_t x, int32_t y) {
  const int32_t right = x + trackLength - 1;
  window->FillBox(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(right),
                  static_cast<int16_t>(y + 3), trackBody);
  // The edges go over the body fill. The shaded ones start one pixel in, which leaves the top
  // right and bottom left corners lit.
  window->FillBox(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(right),
                  static_cast<int16_t>(y), trackLit);
  window->FillBox(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x),
                  static_cast<int16_t>(y + 3), trackLit);
  window->FillBox(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 3),
                  static_cast<int16_t>(right), static_cast<int16_t>(y + 3), trackShade);
  window->FillBox(static_cast<int16_t>(right), static_cast<int16_t>(y + 1),
                  static_cast<int16_t>(right), static_cast<int16_t>(y + 3), trackShade);
}

uint32_t revealTickAt(uint32_t tick) { return tick != 0 ? tick : UINT32_MAX; }

int32_t killTotal(const VornRider* pilot) {
  if (pilot == nullptr)
    return 0;
  // Summed in 64 bits so that large counters cannot overflow before the clamp.
  int64_t total = 0;
  // The second counter of each pair counts the kills; the first is never written.
  for (int32_t k = 0; k < numKillKinds; ++k)
    total += pilot->kills[k][1];
  return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void announce(int32_t bite) {
  if (missionHooks.playAnnouncer != nullptr)
    missionHooks.playAnnouncer(bite);
}

void playEffect(int32_t effect) {
  if (missionHooks.playEffect != nullptr)
    missionHooks.playEffect(effect);
}
