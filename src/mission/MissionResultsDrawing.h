#pragma once
// The drawing pieces the results screen's single-player and multiplayer pages share: texts
// from the string table, marks, pilot slots and skill bars in the window's own port, and the
// screen's sounds. Window coordinates throughout.

#include <cstdint>
#include <string>

class aFont;
class aObject;
class aPort;
class VornRider;

// Pilot slots: two columns of six.
inline constexpr int32_t pilotSlotCount = 12;

// Text `number` of the string table in the player's language ("" when it has none).
std::string resultsString(int32_t number);
// The text in the font at (x, y) of the window's port, cut to maxWidth pixels (-1: whole).
// Nothing without a font.
void writeText(aObject* window, aFont* font, int32_t x, int32_t y, const std::string& text,
               int32_t maxWidth = -1);
void writeNumber(aObject* window, aFont* font, int32_t x, int32_t y, int32_t value);
// The mark copied into the window's port; nothing without one.
void copyMark(aObject* window, aPort* mark, int32_t x, int32_t y);

// Top-left corner of pilot slot k (0..11).
void pilotSlot(int32_t k, int32_t& x, int32_t& y);
// A skill bar of row y (4 pixels high) from x: the old stretch in the filled bar's shades,
// then what was gained in the gain shades, and the corners just past the end cleared to 16.
void drawSkillBar(aObject* window, int32_t x, int32_t y, int32_t oldLength, int32_t newLength);
// The empty track a multiplayer slot shows under its bar.
void drawEmptyBarTrack(aObject* window, int32_t x, int32_t y);

// The reveal's tick for `tick`: 0 stands for "no reveal", so the tick before it is taken,
// which is due just as soon.
uint32_t revealTickAt(uint32_t tick);

// The sum of the pilot's seven kill counters.
int32_t killTotal(const VornRider* pilot);

// The announcer's bite and a plain effect, through the mission hooks (null: silence).
void announce(int32_t bite);
void playEffect(int32_t effect);
