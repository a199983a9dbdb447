#pragma once
// What the vehicle, pop-up and infantry appearances share: their state records and how they
// are read, the cached shape lookup, stepping frames with the frame time, the owner's facing,
// the status bar, the selection marks by alignment and the capture flash.

#include <cstdint>

#include "render/Appearance.h"
#include "render/AppearanceType.h"
#include "render/TypeShapeTable.h"

class AppearanceOwner;
class VarEzaFile;

// One state (or gesture) of a unit kind's type.
struct UnitStateRecord {
  int32_t value = 0;     // "State"
  uint8_t rotations = 0; // pictures over the full circle
  uint32_t numFrames = 0;
  uint32_t basePacketNumber = 0;
  float frameRate = 0.0f; // frames a second; negative runs backward (its size is used)
  float velocity = 0.0f;  // infantry: ground speed while the gesture plays
};

namespace unitlook {

// Reads "State", "NumFrames", "FrameRate", "BasePacketNumber" and "NumRotations" of the block
// the text is positioned in. 0 or the reader's error.
int32_t readState(VarEzaFile& text, UnitStateRecord& state);

// Entry `number` of the type's shape table: the cached shape stamped with this turn, else read
// through the sprite manager and kept. Null for a number outside 0 .. count - 1.
Shape* lookUpShape(AppearanceType* type, Shape** table, int32_t count, int64_t number);

// The frames passed since the last call: `whole` becomes floor(elapsed x rate) when that is
// above it, and the difference is returned; 0 for a rate or time that gives no number.
int32_t takeWholeFrames(float elapsed, float rate, int32_t& whole);
// A frame advanced by a step (never overflowing).
int64_t advanced(int32_t frame, int32_t step);

// 0.5 when the current camera is zoomed out, else 1.
float zoomScale();
// The owner's facing in degrees (-180 to 180) from its frame's x axis.
float facingOf(const AppearanceOwner* owner);
// A ratio for a bar: clamped into 0..1, not a number as 0.
float barRatio(float r);
// The status bar over an appearance whose box top is `boxTop`: its fill in `colours` (at least
// half, above a fifth, the rest) by ratio r. Nothing when the fill comes to no pixel.
void drawStatusBar(const Appearance& appearance, float boxTop, float r, const int32_t colours[3]);
// The bracket colour of the owner's side: 253 the second side, 254 neutral, and for the first
// side 252 when the home team is on it, else 251.
int32_t bracketColour(const AppearanceOwner* owner);
// The marks of the owner's selection: its bars while selected (or -1), brackets in its side's
// colour while picked (2), and the bars of an unselected unit under attack.
void drawSelectionMarks(Appearance& appearance, const AppearanceOwner* owner);
// Starts the 3-second capture flash when the appearance is visible, its owner captured and
// no flash has run; render runs it (Appearance::runCaptureFlash).
void startCaptureFlash(Appearance& appearance);
// Grows the extent by the frame of the shape (the frame clamped into the table); false when the
// shape has nothing to measure.
bool growExtent(const Shape* shape, int32_t frame, float extent[4]);
// Sets the appearance's bounds from its extent at `at`; 1 when they lie on the camera's window.
int32_t boundsOnWindow(Appearance& appearance, const vector_2d& at, const float extent[4],
                       const class Camera* camera);
// The colour translation table of a paint scheme (null for -1 or without a palette).
const uint8_t* paintTable(int32_t scheme);

} // namespace unitlook
