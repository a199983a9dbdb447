// The orders a client gives in a network battle, on both ends. The client packs its order,
// lance or strike into the words the messages carry (units named by their local index, 0-11,
// among the player's units); the receiver checks those words against its own world before
// anything changes, then the server orders the units and calls the strike, and every machine
// forms the lance. A request this world cannot carry out is refused with the reason, never
// carried out half.

#include <cmath>
#include <cstdio>

#include "campaign/MultiPlayerLink.h"
#include "mission/MissionHooks.h"
#include "mission/Parser.h"
#include "net/MultiPlayer.h"
#include "world/Artillery.h"
#include "world/ArtilleryChunk.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ScenarioMap.h"
#include "world/SidesUnits.h"
#include "world/TacticalOrder.h"
#include "world/WorldState.h"

namespace {

// A player's 12 units and the 4 lances a player forms.
constexpr int32_t playerUnits = 12;
constexpr int32_t playerLances = 4;
// The seconds a strike word carries that the server's world-state record takes back.
constexpr int32_t firstStrikeSeconds = -1;
constexpr int32_t lastStrikeSeconds = 30;

Commander* commanderOf(int32_t player) {
  if (player < 0 || player >= maxCommanders)
    return nullptr;
  for (Commander* commander : CommanderTable)
    if (commander != nullptr && commander->getId() == player)
      return commander;
  return nullptr;
}

Mover* playerUnit(int32_t player, int32_t local) {
  return worldHooks.playerMover != nullptr ? worldHooks.playerMover(player, local) : nullptr;
}

// A point on the game map (x east, y north), its edges included; false without a map.
bool pointOnMap(float x, float y) {
  if (GameMap == nullptr || !std::isfinite(x) || !std::isfinite(y))
    return false;
  // The cell conversion truncates toward zero: just outside the west or north edge would
  // still give cell 0.
  if (x < -MetersMapSideDivTwo || y > MetersMapSideDivTwo)
    return false;
  int32_t row = -1;
  int32_t col = -1;
  worldCoordToMapCell(vector_3d(x, y, 0.0f), row, col);
  return row >= 0 && col >= 0 && row < GameMap->height * mapCellDim &&
         col < GameMap->width * mapCellDim;
}

// A player order as the server carries it out: the order rebuilt from its words, the units its
// group mask names (empty slots left out) and the lances its flags name.
struct ReceivedOrder {
  TacticalOrder order;
  Mover* units[playerUnits] = {};
  int32_t numUnits = 0;
  MoverGroup* lances[playerLances] = {};
  int32_t numLances = 0;
};

GameDrop readOrder(int32_t player, const PlayerOrderMessage& message, ReceivedOrder& out) {
  Commander* commander = commanderOf(player);
  if (commander == nullptr)
    return GameDrop::World;
  out.order.word0 = message.word0;
  out.order.word1 = message.word1;
  if (out.order.unpack() != tacOrderUnpacked)
    return GameDrop::Range;
  // The command path sends only the player's own orders.
  if (out.order.origin != playerOrigin)
    return GameDrop::Range;
  const bool jumpAttack = out.order.code == attackObjectOrder && out.order.attackParams.method == 1;
  if ((jumpAttack || out.order.code == jumpToObjectOrder) && out.order.getTarget() == nullptr)
    return GameDrop::World;
  Mover* named[playerUnits] = {};
  const int32_t count = out.order.getGroup(player, named, nullptr, 0);
  for (int32_t i = 0; i < count && i < playerUnits; ++i)
    if (named[i] != nullptr)
      out.units[out.numUnits++] = named[i];
  for (int32_t lance = 0; lance < playerLances; ++lance) {
    if (!message.lanceFlagged(lance))
      continue;
    MoverGroup* group = commander->getGroup(lance);
    if (group == nullptr)
      return GameDrop::World;
    out.lances[out.numLances++] = group;
  }
  return GameDrop::None;
}

// A lance as every machine forms it: the members in order of local index (empty slots left
// out) and the point's place among them.
struct ReceivedLance {
  Commander* commander = nullptr;
  Mover* members[playerUnits] = {};
  int32_t count = 0;
  int32_t point = -1;
};

GameDrop readLance(int32_t player, const PlayerMoverGroupMessage& message, ReceivedLance& out) {
  out.commander = commanderOf(player);
  if (out.commander == nullptr || out.commander->getGroup(message.lance) == nullptr)
    return GameDrop::World;
  for (int32_t local = 0; local < playerUnits; ++local) {
    if (!message.hasMember(local))
      continue;
    Mover* unit = playerUnit(player, local);
    if (unit == nullptr)
      continue;
    if (local == message.pointIndex())
      out.point = out.count;
    out.members[out.count++] = unit;
  }
  return out.point >= 0 ? GameDrop::None : GameDrop::World;
}

GameDrop readStrike(int32_t player, const PlayerArtilleryMessage& message, ArtilleryChunk& out) {
  out.data = message.strike;
  out.unpack();
  if (out.commander != player)
    return GameDrop::NotOwnSlot;
  if (out.seconds < firstStrikeSeconds || out.seconds > lastStrikeSeconds)
    return GameDrop::Range;
  if (commanderOf(player) == nullptr || !pointOnMap(message.x, message.y))
    return GameDrop::World;
  return GameDrop::None;
}

// ---- The client's senders.

void sendOrder(int32_t origin, const TacticalOrder& order, int32_t sortFlag, int32_t unitCount,
               const int32_t* unitIds, int32_t lanceCount, MoverGroup* const* lances) {
  if (MPlayer == nullptr)
    return;
  if (origin != 0 || order.origin != playerOrigin) {
    std::fprintf(stderr, "MultiPlayer: only the player's own orders are sent (origin %d)\n",
                 static_cast<int>(order.origin));
    return;
  }
  TacticalOrder sent = order;
  sent.groupMask = 0;
  GameObject* target = sent.getTarget();
  for (int32_t i = 0; i < unitCount && unitIds != nullptr; ++i) {
    Mover* unit = sides::asMover(sides::moverFromPartId(unitIds[i]));
    if (unit == nullptr || static_cast<GameObject*>(unit) == target)
      continue;
    // A unit the server cannot name (not one of this player's) is left out.
    const int32_t local = unit->getLocalMoverIndex();
    if (local < 0 || local >= playerUnits)
      continue;
    sent.setGroupFlag(local, 1);
  }
  uint8_t flags = sortFlag != 0 ? PlayerOrderMessage::sortFlag : 0;
  for (int32_t i = 0; i < lanceCount && lances != nullptr; ++i) {
    const int32_t id = lances[i] != nullptr ? lances[i]->getId() : -1;
    if (id >= 0 && id < playerLances)
      flags = static_cast<uint8_t>(flags | 1u << (id + 1));
  }
  sent.pack(nullptr, nullptr);
  MPlayer->sendPlayerOrder(flags, sent.word0, sent.word1);
}

void sendLance(int32_t lance, int32_t count, Mover* const* movers, int32_t pointIndex) {
  if (MPlayer == nullptr || movers == nullptr || pointIndex < 0 || pointIndex >= count)
    return;
  uint32_t bits = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t local = movers[i] != nullptr ? movers[i]->getLocalMoverIndex() : -1;
    if (local >= 0 && local < playerUnits)
      bits |= 1u << local;
  }
  const int32_t point =
      movers[pointIndex] != nullptr ? movers[pointIndex]->getLocalMoverIndex() : -1;
  if (MPlayer->sendPlayerMoverGroup(lance, static_cast<uint16_t>(bits), point) != 0)
    std::fprintf(stderr, "MultiPlayer: lance %d not sent (no point among the player's units)\n",
                 static_cast<int>(lance));
}

void sendStrike(int32_t player, int32_t strikeType, const vector_3d& point, int32_t seconds) {
  if (MPlayer == nullptr)
    return;
  // The word must come back as it was built, and the server must be able to take it.
  ArtilleryChunk chunk;
  chunk.build(player, strikeType, point, seconds);
  chunk.pack();
  ArtilleryChunk back;
  back.data = chunk.data;
  back.unpack();
  if (!back.equalTo(&chunk) || seconds < firstStrikeSeconds || seconds > lastStrikeSeconds ||
      !pointOnMap(point.x, point.y)) {
    std::fprintf(stderr, "MultiPlayer: strike %d at (%g, %g) in %d s cannot be sent: refused\n",
                 static_cast<int>(strikeType), static_cast<double>(point.x),
                 static_cast<double>(point.y), static_cast<int>(seconds));
    return;
  }
  MPlayer->sendPlayerArtillery(point.x, point.y, chunk.data);
}

} // namespace

GameDrop MultiPlayerLink::checkPlayerOrder(int32_t player, const PlayerOrderMessage& message) {
  ReceivedOrder received;
  return readOrder(player, message, received);
}

void MultiPlayerLink::playerOrder(int32_t player, const PlayerOrderMessage& message) {
  ReceivedOrder received;
  if (readOrder(player, message, received) != GameDrop::None)
    return;
  // A client's units are never selected here: only the sort of this order gives them a delay
  // index, and an unsorted one must not start them by an earlier order's places.
  if (!message.sorted())
    for (int32_t i = 0; i < received.numUnits; ++i)
      received.units[i]->selectionNumber = -1;
  DeliverTacOrder(received.order, message.sorted() ? 1 : 0, received.numUnits, received.units,
                  received.numLances, received.lances);
}

GameDrop MultiPlayerLink::checkPlayerMoverGroup(int32_t player,
                                                const PlayerMoverGroupMessage& message) {
  ReceivedLance lance;
  return readLance(player, message, lance);
}

void MultiPlayerLink::playerMoverGroup(int32_t player, const PlayerMoverGroupMessage& message) {
  ReceivedLance lance;
  if (readLance(player, message, lance) != GameDrop::None)
    return;
  lance.commander->setGroup(message.lance, lance.count, lance.members, lance.point);
}

GameDrop MultiPlayerLink::checkPlayerArtillery(int32_t player,
                                               const PlayerArtilleryMessage& message) {
  ArtilleryChunk chunk;
  return readStrike(player, message, chunk);
}

void MultiPlayerLink::playerArtillery(int32_t player, const PlayerArtilleryMessage& message) {
  ArtilleryChunk chunk;
  if (readStrike(player, message, chunk) != GameDrop::None)
    return;
  vector_3d at(message.x, message.y, 0.0f);
  at.z = GameMap->getTerrainElevation(at);
  CallArtillery(player, chunk.strikeType, at, chunk.seconds, 0);
}

void installOrderHooks() {
  missionHooks.sendPlayerOrder = sendOrder;
  missionHooks.sendPlayerMoverGroup = sendLance;
  missionHooks.sendPlayerArtillery = sendStrike;
}
