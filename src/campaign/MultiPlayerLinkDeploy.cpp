// The multiplayer object's requests to logistics: its multiplayer state, peers' deploy and
// remove messages, the chat handler, a player leaving and the prepare message.

#include <algorithm>
#include <cstdio>

#include "app/Strings.h"
#include "campaign/HeldDeployMessages.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/MultiPlayerLink.h"
#include "campaign/MultiplayerDeployment.h"
#include "campaign/MultiplayerSession.h"
#include "mission/Mission.h"
#include "net/GameMessages.h"
#include "net/KzDPPlayer.h"
#include "net/MultiPlayer.h"
#include "net/SessionManager.h"

LogisticsNetHooks logisticsNetHooks;
std::string holdString;

DeploySession deploySessionFrom(MultiPlayer& multiPlayer, int32_t techBase) {
  DeploySession session;
  session.localId = multiPlayer.localId();
  session.techBase = techBase;
  const uint32_t home = multiPlayer.homeGroup;
  session.onTeam =
      home != 0 && (home == multiPlayer.keshGroup || home == multiPlayer.aurelPactGroup);
  session.localIsKesh = home != 0 && home == multiPlayer.keshGroup;
  SessionManager* manager = multiPlayer.sessionManager();
  // The pairs are by player number, so every machine lists each team in the same order.
  for (int32_t number = 0; number < 6; ++number) {
    const auto& [id, group] = multiPlayer.teamPairs[static_cast<size_t>(number)];
    if (id == 0 || group == 0 || multiPlayer.playerNumberOf(id) != number)
      continue;
    DeployPlayer player;
    player.id = id;
    player.number = number;
    if (manager != nullptr)
      if (const KzDPPlayer* known = manager->GetPlayer(id))
        player.name = known->shortName;
    if (group == home)
      session.teammates.push_back(player);
    else if (group == multiPlayer.enemyGroup)
      session.opponents.push_back(player);
  }
  return session;
}

std::string lostPlayerText(const char* shortName, bool lobby) {
  char text[512] = {};
  cLoadString(lobby ? 869 : 863, text, static_cast<int32_t>(sizeof text));
  return std::string(shortName != nullptr ? shortName : "") + " " + text;
}

void LogisticsChatCallback(uint32_t sender, const ChatMessage& message) {
  if (logisticsNetHooks.chatLine != nullptr)
    logisticsNetHooks.chatLine(sender, message.text.c_str(), message.toAll != 0);
}

void handleLostPlayer(uint32_t id, bool /*teammate*/) {
  std::string name;
  bool lobby = false;
  if (MPlayer != nullptr) {
    lobby = MPlayer->lobbyGame;
    if (SessionManager* manager = MPlayer->sessionManager())
      if (const KzDPPlayer* player = manager->GetPlayer(id))
        name = escapePeerText(player->shortName);
  }
  holdString = lostPlayerText(name.c_str(), lobby);
  if (logisticsNetHooks.showLostPlayer != nullptr)
    logisticsNetHooks.showLostPlayer(holdString.c_str());
  else
    std::fprintf(stderr, "%s\n", holdString.c_str());
}

bool handlePrepareScenarioMessage() {
  if (globalLogPtr == nullptr || globalLogPtr->multiplayerInitialised == 0)
    return false;
  if (logisticsNetHooks.playSound != nullptr)
    logisticsNetHooks.playSound(58);
  if (globalLogPtr->deployment != nullptr)
    fillLaunchSession(globalLogPtr->deployment->session, MPlayer != nullptr && MPlayer->server);
  const char* name = globalLogPtr->multiplayerMissionName;
  if (mission != nullptr && name != nullptr && name[0] != '\0')
    mission->StartScenario(name);
  return true;
}

void MultiPlayerLink::initializeMultiplayerLogistics() {
  if (globalLogPtr == nullptr || MPlayer == nullptr || globalLogPtr->multiplayerInitialised != 0)
    return;
  std::fill(MPlayer->readyFlags.begin(), MPlayer->readyFlags.end(), 0);
  MPlayer->planningStarted = true;
  if (globalLogPtr->initializeMultiplayer(deploySessionFrom(*MPlayer, homeTechBase)) != 0) {
    std::fprintf(stderr, "Logistics: no multiplayer state: %s\n", logisticsErrorText());
    if (const size_t dropped = heldDeployMessages.clear(); dropped != 0)
      std::fprintf(stderr, "Logistics: %zu deploy messages dropped with it\n", dropped);
    return;
  }
  MPlayer->setChatHandler(LogisticsChatCallback);
  peerDeployHooks.send = [](const DeployForceMessage& message) {
    if (MPlayer != nullptr)
      MPlayer->sendDeployForce(message);
  };
  peerDeployHooks.sendRemove = [](const RemoveForceMessage& message) {
    if (MPlayer != nullptr)
      MPlayer->sendRemoveForce(message);
  };
  // What the other players sent before the start reached this machine, now that the teams,
  // the offer lists and the home team's choices are known.
  heldDeployMessages.replay(*globalLogPtr, [](uint32_t id) {
    return MPlayer != nullptr && MPlayer->playerNumberOf(id) >= 0;
  });
}

void MultiPlayerLink::destroyMultiplayerLogistics() {
  // Held messages belong to the round that ends here. The session screen's coming up ends one
  // too: a peer deploys only after the host's start, and the host starts only once this machine
  // has answered the mission's file inquiry, which the host sends after telling it to show
  // that screen.
  heldDeployMessages.clear();
  if (globalLogPtr != nullptr)
    globalLogPtr->destroyMultiplayer();
  if (MPlayer != nullptr)
    MPlayer->restoreChatHandler();
}

void MultiPlayerLink::deployForce(uint32_t sender, const DeployForceMessage& message) {
  if (globalLogPtr == nullptr)
    return;
  // Another player's deployment may overtake the host's start: it waits for the state the start
  // makes from this machine's session screen.
  if (globalLogPtr->multiplayerInitialised == 0) {
    heldDeployMessages.hold(sender, message);
    return;
  }
  globalLogPtr->HandleDeployForceMessage(sender, message);
}

void MultiPlayerLink::removeForce(uint32_t sender, const RemoveForceMessage& message) {
  if (globalLogPtr == nullptr)
    return;
  // Held behind the same sender's deployment it undoes.
  if (globalLogPtr->multiplayerInitialised == 0) {
    heldDeployMessages.hold(sender, message);
    return;
  }
  globalLogPtr->HandleRemoveForceMessage(sender, message);
}

void MultiPlayerLink::lostPlayerInPlanning(uint32_t id, bool teammate) {
  handleLostPlayer(id, teammate);
}
