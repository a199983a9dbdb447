#pragma once
// The floating help tag: a few short lines of text (a unit's or building's name and the like)
// that float centred under a battlefield object and follow it as the view scrolls. The text is
// drawn with the vector line font, not a bitmap font.
//
// The tag never holds a pointer to its battlefield object, which may be deleted at any frame:
// it keeps the object's part id and looks it up on every display pass through
// floatHelpHooks.findTarget. An id the world does not know (or no world at all) leaves the tag
// undisplayed. The line font lives in a higher layer, so it is reached through hooks too;
// without them the tag keeps its text but neither sizes itself to it nor draws it.
// Main thread only.

#include <cstdint>

#include "draw/Pane.h"
#include "gui/aObject.h"

// Kind code the in-mission interface reads to tell a help tag under the mouse.
inline constexpr int16_t aFloatHelpKind = 7;
// Characters the tag keeps, before its terminating 0.
inline constexpr int32_t aFloatHelpTextLimit = 63;
inline constexpr uint8_t aFloatHelpDefaultColor = 31;

// Object classes whose tag sits lower than the object's screen point.
inline constexpr int32_t helpClassWalkingMachine = 2;
inline constexpr int32_t helpClassGroundVehicle = 3;
inline constexpr int32_t helpClassBuilding = 16;
inline constexpr int32_t helpClassMiscTerrain = 24;
inline constexpr int32_t helpClassTreeBuilding = 27;
// A miscellaneous terrain object's tag sits this far below its screen point.
inline constexpr int32_t helpMiscTerrainDrop = 90;

// What the world tells the tag about its object for one display pass.
struct aFloatHelpTargetView {
  int32_t objectClass = 0;
  // Drawn in the current frame (its windows-visible turn equals the running turn).
  bool drawnThisFrame = false;
  // The object's screen point: the miscellaneous terrain object's own, else getScreenPos(0).
  float screenX = 0.0f;
  float screenY = 0.0f;
  // With an appearance, the lower edge of its screen bounds replaces the point's y.
  bool hasAppearance = false;
  int32_t appearanceBottom = 0;
};

// Services of the layers above, installed by them; each may stay null.
struct aFloatHelpHooks {
  // Readies the line font for the tag (scale 1.0, scaling off); false when there is none.
  bool (*lineFontReady)() = nullptr;
  // Width of the widest line of the text, and the font's height.
  int32_t (*lineFontWidth)(const char* text) = nullptr;
  int32_t (*lineFontHeight)() = nullptr;
  // Draws the text up to its first line feed at (x, y) of the pane in the colour.
  void (*lineFontPrintLine)(int32_t x, int32_t y, const char* text, int32_t colour,
                            const _pane* pane) = nullptr;
  // The object of that part id, or false when the world has none.
  bool (*findTarget)(int32_t partId, aFloatHelpTargetView* view) = nullptr;
};
extern aFloatHelpHooks floatHelpHooks;

class aFloatHelp : public aObject {
public:
  aFloatHelp() = default;
  ~aFloatHelp() override = default;

  // Colour 31, no text, no target, then aObject::init (back colour 255) and kind code 7.
  // aObject::init's status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Wipes with the back colour, frames the tag in colour 0 unless the back colour is 0, and
  // draws the lines 2 pixels in, each font height + 2 below the one before. A port whose
  // pixels were tossed gets new ones first.
  void draw() override;
  // Nothing while the game is paused, the tag is not showing, it has no target, the world
  // does not know the target, or the target (other than a miscellaneous terrain object) was
  // not drawn this frame. Otherwise the tag moves centred under the target, then shows.
  void display() override;

  // Keeps at most 63 characters of the text (the caller's text is only read). With the line
  // font, sizes the tag to its lines unless it already has that size. Then draw().
  void SetHelpText(const char* text);
  // Frees the port's pixels; the port keeps its size and the next draw makes new ones.
  void tossBitmaps();

  // The part id of the object the tag follows.
  void setHelpTarget(int32_t partId);
  void clearHelpTarget();
  bool hasHelpTarget() const { return targetSet; }
  int32_t helpTargetId() const { return helpTarget; }

  const char* text() const { return helpText; }
  uint8_t color() const { return helpColor; }
  void setColor(uint8_t colour) { helpColor = colour; }

protected:
  char helpText[aFloatHelpTextLimit + 1] = {};
  int32_t helpTarget = 0;
  uint8_t helpColor = aFloatHelpDefaultColor;
  bool targetSet = false;

private:
  // The port has pixels to draw into; false when none can be had.
  bool ensurePixels();
};
