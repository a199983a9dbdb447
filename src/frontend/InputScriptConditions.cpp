#include "frontend/InputScriptConditions.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "campaign/Logistics.h"
#include "campaign/MultiplayerDeployment.h"
#include "frontend/ConnectScreens.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/GameList.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/ReusableDialog.h"
#include "frontend/lScrollTextObject.h"
#include "net/MultiPlayer.h"
#include "platform/InputScript.h"

namespace {

// "NAME N" with a whole number N; false for anything else.
bool named(std::string_view text, std::string_view name, int32_t& value) {
  if (text.size() <= name.size() + 1 || text.substr(0, name.size()) != name ||
      text[name.size()] != ' ')
    return false;
  text.remove_prefix(name.size() + 1);
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

int32_t listedSessions() {
  if (logView.lanScreen == nullptr)
    return 0;
  const auto* list = dynamic_cast<GameList*>(logView.lanScreen->element(lanSessionList));
  return list != nullptr ? list->numSessions : 0;
}

// The ready room's list, refreshed by its timer; the host's GO is enabled by the same refresh.
int32_t readyRoomPlayers() {
  if (logView.readyRoomScreen == nullptr)
    return 0;
  const auto* list =
      dynamic_cast<lScrollTextObject*>(logView.readyRoomScreen->element(readyRoomPlayerList));
  return list != nullptr ? list->lineCount : 0;
}

bool messageBoxShowing() {
  ReusableDialog* box = controllerWidgets.messageBox;
  return box != nullptr && box->IsShowing() != 0;
}

// The multiplayer state of logistics, once this machine has it.
const MultiplayerDeployment* deployment() {
  const Logistics* log = globalLogPtr;
  return log != nullptr && log->multiplayerInitialised != 0 ? log->deployment : nullptr;
}

// The local player's units standing in its drop slots.
int32_t ownUnits() {
  if (deployment() == nullptr)
    return 0;
  int32_t count = 0;
  for (const DropSlot& slot : globalLogPtr->dropSlots)
    count += slot.vorn != nullptr || slot.vehicle != nullptr ? 1 : 0;
  return count;
}

// Whether a peer's unit has a block on the briefing screen.
bool shown(const PeerSlot& slot) {
  const LogWidget* block = slot.vorn != nullptr      ? slot.vorn->furtherWidget
                           : slot.vehicle != nullptr ? slot.vehicle->furtherWidget
                                                     : nullptr;
  return block != nullptr;
}

// The other players' units announced to this machine: the teammates' that show in their
// slots, or the opponents' that do not.
int32_t peerUnits(bool teammates) {
  const MultiplayerDeployment* mp = deployment();
  if (mp == nullptr)
    return 0;
  int32_t count = 0;
  for (const PeerSlot& slot : teammates ? mp->teammateSlots : mp->enemySlots)
    count += !slot.empty() && shown(slot) == teammates ? 1 : 0;
  return count;
}

int32_t playersReadyForBattle() {
  if (MPlayer == nullptr)
    return 0;
  int32_t count = 0;
  for (const bool ready : MPlayer->battleReady)
    count += ready ? 1 : 0;
  return count;
}

bool holds(const char* condition) {
  if (condition == nullptr)
    return false;
  const std::string_view text(condition, std::strlen(condition));
  int32_t value = 0;
  if (named(text, "screen", value))
    return globalLogPtr != nullptr && globalLogPtr->currentScreenId == value;
  if (named(text, "sessions", value))
    return listedSessions() >= value;
  if (named(text, "dialog", value))
    return messageBoxShowing() == (value != 0);
  if (named(text, "players", value))
    return readyRoomPlayers() >= value;
  if (named(text, "own", value))
    return ownUnits() >= value;
  if (named(text, "mates", value))
    return peerUnits(true) >= value;
  if (named(text, "hidden", value))
    return peerUnits(false) >= value;
  if (named(text, "ready", value))
    return playersReadyForBattle() >= value;
  if (named(text, "mission", value))
    return (MPlayer != nullptr && MPlayer->scenarioStarted) == (value != 0);
  return false;
}

} // namespace

void installInputScriptConditions() { inputScriptCondition = holds; }
