// Placeholder until the briefing screen exists (owner: l3brief).
#include "frontend/BriefingScreen.h"

// Holds the briefing slots' rectangles as left, top, right, bottom, and gives the briefing screen
// members that refuse or do nothing. The slots are 52 by 46, in two columns and six rows; rows lie
// 48 apart within a pair and 64 apart between pairs (40, 88, then 152). init fails with -1, and
// startAllowed is false whatever has been set up.
const BriefingSlotRect briefingSlotRects[briefingSlotCount] = {
    {223, 40, 275, 86},   {277, 40, 329, 86},   {223, 88, 275, 134},  {277, 88, 329, 134},
    {223, 152, 275, 198}, {277, 152, 329, 198}, {223, 200, 275, 246}, {277, 200, 329, 246},
    {223, 264, 275, 310}, {277, 264, 329, 310}, {223, 312, 275, 358}, {277, 312, 329, 358}};

BriefingScreen::~BriefingScreen() = default;
int32_t BriefingScreen::init() { return -1; }
void BriefingScreen::destroy() { lObject::destroy(); }
void BriefingScreen::handleEvent(aEvent* event) { lObject::handleEvent(event); }
void BriefingScreen::display() {}
void BriefingScreen::ShowGUIWindow(int show) { lObject::ShowGUIWindow(show); }
void BriefingScreen::drawBackground() {}
void BriefingScreen::setUpOperation() {}
void BriefingScreen::setUpMission() {}
void BriefingScreen::setUpDeploy() {}
void BriefingScreen::StopSmackerMovies() {}
void BriefingScreen::calcTonnages() {}
void BriefingScreen::mpCalcTonnages() {}
void BriefingScreen::drawTonnageBar() {}
// -1 stands for no slot, since 0 is a valid index into briefingSlotRects.
int32_t BriefingScreen::slotAt(int32_t, int32_t, bool) const { return -1; }
void BriefingScreen::clearSlot(int32_t) {}
void BriefingScreen::showInfoBox(LogRow*) {}
void BriefingScreen::setMissionTextPort(lPort*) {}
bool BriefingScreen::startAllowed() const { return false; }
void processCheatCode(int32_t) {}
void resetCheatCodes() {}
