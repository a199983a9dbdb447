// Placeholder for the data, mission and salvage views until they are written.

#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"

// Holds the salvage counter and bare versions of the data, mission and salvage views. SetID and
// SetDataDisplayMode record their value, draw goes to aObject, and the rest do nothing or return 0
// or null.
int32_t realSalvageCount = 0;

void TacticalMap::draw() { aObject::draw(); }
// The unit is remembered by part id, not by pointer.
void TacticalMap::SetID(int32_t partId) { dataUnitId = partId; }
// The second argument is ignored; the mode alone is kept.
void TacticalMap::SetDataDisplayMode(int8_t mode, int32_t) { dataMode = mode; }
void TacticalMap::GetColors() {}
void TacticalMap::DrawParts() {}
void TacticalMap::DrawBar() {}
void TacticalMap::drawPilot(VornRider*) {}
void TacticalMap::drawWeapons() {}
void TacticalMap::drawDataView() {}
void TacticalMap::drawMissionView() {}
int32_t TacticalMap::AddSalvage(GameObject*) { return 0; }
int32_t TacticalMap::RemoveSalvage(GameObject*, int32_t) { return 0; }
void TacticalMap::UpdateSalvage() {}
void TacticalMap::RefreshSalvage() {}
void TacticalMap::AddSalvageString(GameObject*) {}
GameObject* TacticalMap::dataObject() { return nullptr; }
GameObject* TacticalMap::salvageObject(int32_t) { return nullptr; }
void ArmorFrontButton() {}
void RearButton() {}
void PayloadButton() {}
