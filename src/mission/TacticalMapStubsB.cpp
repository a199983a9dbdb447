// Placeholder for the panel and its controls until they are written.

#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"

// Defines the panel's shared globals and a minimal set of members for the panel and its buttons.
// Creation, events and drawing pass straight to aObject or aButton, a few setters record their
// value, and the other functions do nothing or return 0. The pointers start null, so code that
// uses terrainTacticalMap has to test it first.
TacticalMap* terrainTacticalMap = nullptr;
char* statusString[4] = {};
char* typeString[5] = {};
// Holds 64 bytes, so a calling text can have at most 63 characters besides its end mark.
char callingText[64] = {};

TacticalMap::TacticalMap() = default;
TacticalMap::~TacticalMap() = default;
// The caller chooses the position; the size is fixed by the panel constants.
int32_t TacticalMap::init(int32_t x, int32_t y) {
  return aObject::init(x, y, tacticalPanelWidth, tacticalPanelHeight);
}
void TacticalMap::destroy() { aObject::destroy(); }
int32_t TacticalMap::resize(int32_t, int32_t) { return 0; }
void TacticalMap::handleEvent(aEvent* event) { aObject::handleEvent(event); }
void TacticalMap::enter() {}
void TacticalMap::leave() {}
void TacticalMap::display() { aObject::display(); }
void TacticalMap::HideMe(int hide) { aObject::HideMe(hide); }
// Records the type without drawing anything.
void TacticalMap::SetDisplayType(int32_t type) { displayType = type; }
void TacticalMap::handleChatMessage(uint32_t, const void*, size_t) {}
void TacticalMap::setHelpText(const char* text) {
  helpText = text;
  // The flag is set on every call, even when the text is the same or null.
  helpDirty = 1;
}
void TacticalMap::TogglePalette() {}
void TacticalMap::updateOrderPalette() {}
void TacticalMap::toggleZoom() {}
void TacticalMap::drawStrikeButtons() {}
int32_t createTerrainTacticalMap() { return 0; }
void destroyTerrainTacticalMap() {}
void installTacticalMapHooks() {}

void ToolPalButton::enter() {}
void ToolPalButton::leave() {}
int32_t ArtilleryButton::init(int32_t x, int32_t y, int32_t w, int32_t h, const char* name) {
  return aButton::init(x, y, w, h, name);
}
void ArtilleryButton::draw() { aButton::draw(); }
void ArtilleryButton::handleEvent(aEvent* event) { aButton::handleEvent(event); }
void ArtilleryButton::enter() {}
void ArtilleryButton::leave() {}
int32_t ArtilleryButton::strikesLeft() const { return 0; }
void ToolPaletteButtonEvent(aObject*, aEvent*) {}
void TMCUp(aObject*, aEvent*) {}
void TMCLeft(aObject*, aEvent*) {}
void TMCDown(aObject*, aEvent*) {}
void TMCRight(aObject*, aEvent*) {}
void TabStripEvent(aObject*, aEvent*) {}
void TabTopEvent(aObject*, aEvent*) {}
void TabBottomEvent(aObject*, aEvent*) {}
void BlinkerHandleEvent(aObject*, aEvent*) {}
void TogglePalette() {}
void MapSwitch() {}
void InfoSwitch() {}
void MissionSwitch() {}
void SalvageSwitch() {}
