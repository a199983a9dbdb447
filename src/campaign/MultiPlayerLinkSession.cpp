// The multiplayer object's calls into the session screen, the player lights and the
// multiplayer dialogs, passed on to what the front end installed.

#include "campaign/Logistics.h"
#include "campaign/MultiPlayerLink.h"

// Passes the multiplayer object's requests on to the front end through one shared table of
// function pointers. The forwarding methods each test their own pointer first, so a request whose
// hook is not installed does nothing, and the screen query then answers false. Two questions are
// settled here without a hook: whether the logistics object exists, and whether a team and slot
// lie on the session screen.
SessionScreenHooks sessionScreenHooks;

namespace {

// The teams of the session screen: 1 and 2, three slots each.
constexpr int32_t teamSlots = 3;

} // namespace

bool MultiPlayerLink::logisticsExists() { return globalLogPtr != nullptr; }

void MultiPlayerLink::setStatusLight(uint32_t playerId, int32_t state) {
  if (sessionScreenHooks.setStatusLight != nullptr)
    sessionScreenHooks.setStatusLight(playerId, state);
}

// The null test must stay on the left: && then skips the call when no hook is installed, and the
// answer is false.
bool MultiPlayerLink::sessionOrLoadScreenCurrent() {
  return sessionScreenHooks.sessionOrLoadScreenCurrent != nullptr &&
         sessionScreenHooks.sessionOrLoadScreenCurrent();
}

void MultiPlayerLink::loadMission(const char* name) {
  if (sessionScreenHooks.loadMission != nullptr)
    sessionScreenHooks.loadMission(name);
}

void MultiPlayerLink::fileReport(uint32_t sender, bool readable) {
  if (sessionScreenHooks.fileReport != nullptr)
    sessionScreenHooks.fileReport(sender, readable);
}

void MultiPlayerLink::startFromSessionScreen(const char* packet) {
  if (sessionScreenHooks.startFromSessionScreen != nullptr)
    sessionScreenHooks.startFromSessionScreen(packet);
}

// Teams count from 1 but slots from 0, so team 2, slot 2 is the last valid pair, while team 0 or
// slot 3 gives false.
bool MultiPlayerLink::sessionScreenHasSlot(int32_t team, int32_t slot) {
  return (team == 1 || team == 2) && slot >= 0 && slot < teamSlots;
}

void MultiPlayerLink::assignPlayer(uint32_t playerId, int32_t team, int32_t slot) {
  if (sessionScreenHooks.assignPlayer != nullptr)
    sessionScreenHooks.assignPlayer(playerId, team, slot);
}

void MultiPlayerLink::showSessionScreen() {
  if (sessionScreenHooks.showSessionScreen != nullptr)
    sessionScreenHooks.showSessionScreen();
}

void MultiPlayerLink::setTeamResourcePoints(int32_t team, int32_t points) {
  if (sessionScreenHooks.setTeamResourcePoints != nullptr)
    sessionScreenHooks.setTeamResourcePoints(team, points);
}

void MultiPlayerLink::setTeamTechBase(int32_t team, int32_t value) {
  if (sessionScreenHooks.setTeamTechBase != nullptr)
    sessionScreenHooks.setTeamTechBase(team, value);
}

// The argument is left unnamed because the hook takes none: the front end learns that a check-in
// happened, not the value that came with it.
void MultiPlayerLink::someoneCheckedIn(int32_t) {
  if (sessionScreenHooks.someoneCheckedIn != nullptr)
    sessionScreenHooks.someoneCheckedIn();
}

void MultiPlayerLink::showPlayerLeftDialog(const char* shortName, bool lobby) {
  if (sessionScreenHooks.showPlayerLeftDialog != nullptr)
    sessionScreenHooks.showPlayerLeftDialog(shortName, lobby);
}

void MultiPlayerLink::showLostConnectionDialog() {
  if (sessionScreenHooks.showLostConnectionDialog != nullptr)
    sessionScreenHooks.showLostConnectionDialog();
}
