#pragma once
// What the tactical map panel's own files share: texts, sounds, the zoom buttons' routines
// and the panel's children found by role.

#include <cstdint>
#include <string>

class aObject;
struct aEvent;

// String-table text `number` in the player's language ("" when there is none).
std::string tacticalText(int32_t number);
// Only the small sprites are in use: the palette's zoom button is not offered.
bool tacticalOnly45Pixel();
// Sound effect n without position.
void tacticalSound(int32_t effect);
// The zoom buttons: a press zooms the map view in or out.
void zoomInEvent(aObject* button, aEvent* event);
void zoomOutEvent(aObject* button, aEvent* event);
class TacticalMap;
// The panel an object sits in (itself included), or null.
TacticalMap* tacticalPanelOf(aObject* object);
// A scroll button's step: the panel's scrollMap. Replaceable so that the steps can be counted.
extern void (*tacticalScrollStep)(TacticalMap* panel, int32_t dx, int32_t dy);
