// The session screen's teams, technology bases, points and start.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndNet.h"
#include "frontend/MPPlayerLights.h"
#include "frontend/PlayerNameObject.h"
#include "frontend/SessionScreen.h"
#include "frontend/lButton.h"
#include "frontend/lTextObject.h"
#include "gui/aTimerManager.h"

namespace {

constexpr int32_t startAnnouncer = 25;
constexpr const char* tooManyPlayersText =
    "More players are in the session than the teams hold. Choose the teams again.";

} // namespace

// Id 0 marks an empty team slot, so it is turned away before the search and never matches a
// player.
int32_t SessionScreen::indexOf(uint32_t id) const {
  if (id == 0)
    return -1;
  for (int32_t i = 0; i < numPlayers; ++i)
    if (ids[static_cast<size_t>(i)] == id)
      return i;
  return -1;
}

bool SessionScreen::lists(uint32_t id) const { return indexOf(id) >= 0; }

PlayerNameObject* SessionScreen::nameOf(uint32_t id) const {
  const int32_t index = indexOf(id);
  return index >= 0 ? names[static_cast<size_t>(index)] : nullptr;
}

MPPlayerLights* SessionScreen::lights() const { return playerLights; }

uint32_t SessionScreen::teamSlot(int32_t team, int32_t slot) const {
  if (slot < 0 || slot >= sessionTeamSlots)
    return 0;
  return team == 1 ? team1Slots[size_t(slot)] : (team == 2 ? team2Slots[size_t(slot)] : 0);
}

// Without the test for 0, a search for it would stop at the first empty slot and answer with that
// slot's team.
int32_t SessionScreen::teamOf(uint32_t id) const {
  if (id == 0)
    return 0;
  if (std::find(team1Slots.begin(), team1Slots.end(), id) != team1Slots.end())
    return 1;
  if (std::find(team2Slots.begin(), team2Slots.end(), id) != team2Slots.end())
    return 2;
  return 0;
}

void SessionScreen::leaveTeam(uint32_t id) {
  const int32_t team = teamOf(id);
  if (team == 0)
    return;
  for (uint32_t& slot : team == 1 ? team1Slots : team2Slots)
    if (slot == id)
      slot = 0;
  if (frontEndNet != nullptr)
    frontEndNet->setPlayerTeam(id, team, 0);
}

// Counts afresh from the team slots, so these must be up to date before the call. Names stack 20
// pixels apart in player order, closing gaps: the third unassigned one lands at y 354 + 40 = 394.
void SessionScreen::layOutUnassigned() {
  numUnassigned = 0;
  for (int32_t i = 0; i < numPlayers; ++i) {
    if (teamOf(ids[static_cast<size_t>(i)]) != 0)
      continue;
    names[static_cast<size_t>(i)]->moveTo(11, 354 + 20 * numUnassigned, -1);
    ++numUnassigned;
  }
}

// Puts a player into a team slot, or back among the unassigned with team 0. The slot is range
// checked even for team 0, which does not use it. With noMessage set, the host sends nothing.
bool SessionScreen::assignPlayer(uint32_t id, int32_t team, int32_t slot, bool noMessage) {
  PlayerNameObject* name = nameOf(id);
  if (name == nullptr || team < 0 || team > 2 || slot < 0 || slot >= sessionTeamSlots) {
    ++dropCounts.unknownPlayer;
    std::fprintf(stderr, "Session screen: player %u, team %d, slot %d is not on the screen\n",
                 static_cast<unsigned>(id), static_cast<int>(team), static_cast<int>(slot));
    return false;
  }
  if (team != 0) {
    auto& slots = team == 1 ? team1Slots : team2Slots;
    const uint32_t occupant = slots[static_cast<size_t>(slot)];
    // Another player in the slot is moved out first. That nested call sends its own message, so
    // the host announces the departure before the new holder.
    if (occupant != 0 && occupant != id)
      assignPlayer(occupant, 0, 0, false);
    // Clearing the old slot before filling the new one keeps a player from holding two. A move
    // within a team, say from slot 0 to slot 2, leaves oldTeam equal to team, so the net object is
    // not told.
    const int32_t oldTeam = teamOf(id);
    if (oldTeam != 0) {
      for (uint32_t& held : oldTeam == 1 ? team1Slots : team2Slots)
        if (held == id)
          held = 0;
    }
    slots[static_cast<size_t>(slot)] = id;
    if (frontEndNet != nullptr && (oldTeam != team))
      frontEndNet->setPlayerTeam(id, oldTeam, team);
    // Runs after the slot is filled, so that teamOf no longer counts this player as unassigned.
    if (oldTeam == 0)
      layOutUnassigned();
    name->moveTo(team == 1 ? 248 : 442, 307 + 22 * slot, -1);
    if (playerLights != nullptr)
      playerLights->setPlayerStatus(id, lightReady);
  } else if (noMessage) {
    ++numUnassigned;
  } else {
    if (teamOf(id) != 0) {
      leaveTeam(id);
      // The count before the increment is the next free row: with two names listed, this one goes
      // to y 394.
      name->moveTo(11, 354 + 20 * numUnassigned, -1);
      ++numUnassigned;
    } else {
      layOutUnassigned();
    }
    if (playerLights != nullptr)
      playerLights->setPlayerStatus(id, lightPresent);
  }
  if (!noMessage && frontEndNet != nullptr && frontEndNet->isHost())
    frontEndNet->sendJoinTeam(id, team, slot);
  checkGoodToGo();
  draw();
  return true;
}

// Greys the begin button unless numUnassigned is 0, loaded is set, checking() is false, and both
// the net object and the slots show players on each team. assignPlayer calls it last because it
// changes the count and the slots.
void SessionScreen::checkGoodToGo() {
  const bool teams = frontEndNet != nullptr && frontEndNet->bothTeamsHavePlayers();
  const auto filled = [](const std::array<uint32_t, sessionTeamSlots>& slots) {
    return std::any_of(slots.begin(), slots.end(), [](uint32_t id) { return id != 0; });
  };
  const bool go = numUnassigned == 0 && loaded && !checking() && teams && filled(team1Slots) &&
                  filled(team2Slots);
  if (beginButton != nullptr) {
    beginButton->setGray(!go);
    beginButton->draw();
  }
}

bool SessionScreen::beginActive() const { return beginButton != nullptr && !beginButton->isGray(); }

// Values other than 1 and -1 are ignored. The choice is stored even when a toggle is missing; with
// both present, one is switched on and the other off.
void SessionScreen::setTeamTechBase(int32_t team, int32_t value) {
  if ((value != 1 && value != -1) || (team != 1 && team != 2))
    return;
  (team == 1 ? team1TechBase : team2TechBase) = static_cast<int8_t>(value);
  lToolButton* qy = toggles[team == 1 ? 0 : 2];
  lToolButton* kesh = toggles[team == 1 ? 1 : 3];
  if (qy != nullptr && kesh != nullptr) {
    qy->on = value == 1;
    kesh->on = value == -1;
    qy->draw();
    kesh->draw();
  }
}

int32_t SessionScreen::teamPoints(int32_t team) const {
  const lTextObject* field = team == 1 ? team1Points : (team == 2 ? team2Points : nullptr);
  if (field == nullptr)
    return 0;
  return static_cast<int32_t>(std::strtol(field->getText(), nullptr, 10));
}

void SessionScreen::setTeamPoints(int32_t team, int32_t points) {
  lTextObject* field = team == 1 ? team1Points : (team == 2 ? team2Points : nullptr);
  if (field == nullptr)
    return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", points < 0 ? 0 : points);
  field->setStringBuffer(text);
  field->draw();
}

void SessionScreen::stepPoints(int32_t team, int32_t delta) {
  const int32_t points = teamPoints(team) + delta;
  // The field holds 7 digits.
  setTeamPoints(team, std::clamp(points, 0, 9999999));
  draw();
}

// Packs the ids without gaps: slots holding 5, 0, 7 give 5, 7 and a count of 2. The array needs
// room for sessionTeamSlots ids; a null one gives 0, not the team's size.
int32_t SessionScreen::fillDPIDArray(uint32_t* out, bool ownTeam) const {
  const uint32_t local =
      frontEndNet != nullptr ? static_cast<uint32_t>(frontEndNet->localPlayerId()) : 0;
  int32_t localTeam = teamOf(local);
  const int32_t team = ownTeam ? localTeam : (localTeam == 1 ? 2 : 1);
  int32_t count = 0;
  for (uint32_t id : team == 1 ? team1Slots : team2Slots)
    if (id != 0 && out != nullptr)
      out[count++] = id;
  return count;
}

void SessionScreen::startMission() {
  if (!beginActive() || frontEndNet == nullptr)
    return;
  // A player may join just before the press: the teams no longer hold the session.
  const size_t present = frontEndNet->sessionPlayers().size();
  if (present > static_cast<size_t>(numPlayers) || present > sessionMaxPlayers) {
    ++dropCounts.tooManyPlayers;
    showMessage(tooManyPlayersText);
    return;
  }
  // Cuts the path to a bare name: data/multi/map1.fit becomes map1. The folder goes first, so a
  // dot in a folder name is not taken for the extension, and a leading dot in the name stays.
  std::string packet = missionPathText;
  if (const size_t slash = packet.find_last_of("/\\"); slash != std::string::npos)
    packet.erase(0, slash + 1);
  if (const size_t dot = packet.find_last_of('.'); dot != std::string::npos && dot > 0)
    packet.erase(dot);
  frontEndNet->sendStart(packet.c_str());
  frontEndNet->sendLatencyInfo();
  startFromMessage(packet.c_str());
}

// The timer is removed before the hook runs, so the session timer is no longer pending during the
// start. When startMission calls, packet points into its local string, so the hook must copy
// whatever it keeps.
void SessionScreen::startFromMessage(const char* packet) {
  guiRemoveTimer(this, sessionTimer);
  briefingAnnouncer(startAnnouncer);
  if (sessionStartHook != nullptr)
    sessionStartHook(packet);
}

void SessionScreen::showMessage(const std::string& text) {
  message = text;
  if (!text.empty())
    showLogisticsMessage(text.c_str());
}
