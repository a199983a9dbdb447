#include "NetBattlePlay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/BattleJudge.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/MultiPlayer.h"
#include "net/SessionManager.h"
#include "render/Terrain.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/TacticalOrder.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

struct NetPlay {
  Scenario* scenario = nullptr;
  std::FILE* out = nullptr;
  NetPlaySettings settings;
  void (*updateClients)() = nullptr;
  void (*receive)() = nullptr;
  // Frames whose world-state time came due while this machine was the server.
  int32_t dueFrames = 0;
  int32_t lastCheckpoint = 0;
  // A client's checkpoint heard but not hashed yet, and the server's hash of it.
  int32_t pending = -1;
  uint64_t serverHash = 0;
  bool quitting = false;
  bool finalRequested = false;
  bool finalPrinted = false;
  // The server's first order goes to the grove; the first client's first is a strike on it.
  bool groveOrdered = false;
  bool groveStruck = false;
  uint64_t dice = 1;
};

NetPlay play;

uint32_t roll(uint32_t below) {
  play.dice = play.dice * 6364136223846793005ull + 1442695040888963407ull;
  return below == 0 ? 0 : static_cast<uint32_t>((play.dice >> 33) % below);
}

uint32_t heldResult() {
  if (MPlayer != nullptr && !MPlayer->server)
    return MPlayer->endResult;
  return scenarioResult;
}

void printCheckpoint(int32_t number, uint64_t hash) {
  std::fprintf(play.out, "checkpoint %d rhash %016" PRIx64 "\n", number, hash);
  std::fflush(play.out);
  play.lastCheckpoint = number;
  if (number == play.settings.quitAt)
    play.quitting = true;
}

// Server: right after the updates to the clients.
void checkpointUpdateClients() {
  // The schedule moves its world-state time on exactly when that time came due.
  const float before = MPlayer != nullptr ? MPlayer->nextWorldStateUpdate : 0.0f;
  if (play.updateClients != nullptr)
    play.updateClients();
  const bool due = MPlayer != nullptr && MPlayer->server && MPlayer->nextWorldStateUpdate != before;
  if (!due || play.quitting || play.settings.checkpointEvery <= 0 ||
      ++play.dueFrames % play.settings.checkpointEvery != 0)
    return;
  const int32_t number = play.lastCheckpoint + 1;
  const uint64_t hash = netPlayHash();
  char line[64];
  std::snprintf(line, sizeof line, "checkpoint %d %016" PRIx64, number, hash);
  MPlayer->sendChat(0, line);
  printCheckpoint(number, hash);
}

// Client: after the frame's unit updates, before its receive pass.
void checkpointReceive() {
  if (play.pending >= 0 && MPlayer != nullptr) {
    const int32_t number = play.pending;
    play.pending = -1;
    const uint64_t hash = netPlayHash();
    printCheckpoint(number, hash);
    if (hash != play.serverHash)
      std::fprintf(play.out, "checkpoint %d differs from the server's %016" PRIx64 "\n", number,
                   play.serverHash);
  }
  if (play.finalRequested && !play.finalPrinted)
    printFinalHash();
  if (!play.quitting && play.receive != nullptr)
    play.receive();
}

// "checkpoint N HASH" with nothing else on the line.
bool readCheckpoint(const std::string& text, int32_t& number, uint64_t& hash) {
  constexpr const char* word = "checkpoint ";
  if (text.rfind(word, 0) != 0)
    return false;
  const char* at = text.c_str() + std::char_traits<char>::length(word);
  char* end = nullptr;
  const long n = std::strtol(at, &end, 10);
  if (end == at || *end != ' ' || n <= 0 || n > 1000000)
    return false;
  at = end + 1;
  const unsigned long long h = std::strtoull(at, &end, 16);
  if (end == at || *end != '\0')
    return false;
  number = static_cast<int32_t>(n);
  hash = h;
  return true;
}

void chatLine(uint32_t sender, const ChatMessage& message) {
  if (MPlayer == nullptr)
    return;
  int32_t number = 0;
  uint64_t hash = 0;
  if (readCheckpoint(message.text, number, hash)) {
    // The server's own line, and any other machine's, are no checkpoint for this one.
    if (sender == MPlayer->localId() || sender != MPlayer->serverId || MPlayer->server)
      return;
    play.pending = number;
    play.serverHash = hash;
    if (SessionManager* manager = MPlayer->sessionManager())
      manager->endReceivePass();
    return;
  }
  std::fprintf(play.out, "chat: %s\n", message.text.c_str());
  std::fflush(play.out);
}

std::vector<Mover*> enemiesOf(Mover* unit) {
  std::vector<Mover*> enemies;
  for (int32_t i = 0; i < MPlayer->numMovers && i < mpMaxMovers; ++i) {
    Mover* other = MPlayer->moverRoster[static_cast<size_t>(i)];
    if (other != nullptr && other->getTeam() != unit->getTeam() && other->getExists() != 0 &&
        other->isDestroyed() == 0)
      enemies.push_back(other);
  }
  return enemies;
}

vector_3d onGround(vector_3d point) {
  if (land != nullptr)
    point.z = land->getTerrainElevation(point);
  return point;
}

void sendOrder(Mover* unit, const TacticalOrder& order) {
  if (MPlayer->server) {
    unit->handleTacticalOrder(order, 1);
    return;
  }
  if (missionHooks.sendPlayerOrder != nullptr) {
    const int32_t id = unit->partId;
    missionHooks.sendPlayerOrder(0, order, 0, 1, &id, 0, nullptr);
  }
}

// Moves, attacks, jumps, a lance formed and a strike, in the order the dice pick them.
void giveOrder(Mover* unit, Mover* enemy) {
  const int32_t player = MPlayer->playerNumberOf(MPlayer->localId());
  TacticalOrder order;
  switch (roll(5)) {
  case 0: {
    order.init(playerOrigin, moveToPointOrder, 0);
    const vector_3d from = unit->getPosition(), to = enemy->getPosition();
    order.wayPath.numPoints = 1;
    order.wayPath.points[0] =
        onGround(vector_3d((from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, 0.0f));
    order.wayPath.pointFlags[0] = roll(2) != 0 ? wayPointRun : 0;
    sendOrder(unit, order);
    break;
  }
  case 1:
    order.init(playerOrigin, attackObjectOrder, 0);
    order.setTarget(enemy);
    order.wayPath.numPoints = 1;
    order.wayPath.points[0] = enemy->getPosition();
    sendOrder(unit, order);
    break;
  case 2:
    order.init(playerOrigin, jumpToPointOrder, 0);
    order.wayPath.numPoints = 1;
    order.wayPath.points[0] = onGround(unit->getPosition() + vector_3d(60.0f, 0.0f, 0.0f));
    sendOrder(unit, order);
    break;
  case 3: {
    // The machine's units form lance 0-3 with the first as its point.
    std::vector<Mover*> movers;
    for (int32_t i = 0; i < MPlayer->numLocalMovers && i < mpMaxLocalMovers; ++i)
      if (Mover* own = MPlayer->localMovers[static_cast<size_t>(i)];
          own != nullptr && own->isDestroyed() == 0 && roll(2) == 0)
        movers.push_back(own);
    if (!movers.empty() && !MPlayer->server && missionHooks.sendPlayerMoverGroup != nullptr)
      missionHooks.sendPlayerMoverGroup(static_cast<int32_t>(roll(4)),
                                        static_cast<int32_t>(movers.size()), movers.data(), 0);
    break;
  }
  default: {
    const int32_t side = unit->getTeam() != nullptr ? unit->getTeam()->teamIndex : 0;
    const int32_t strikeType = (side == 1 ? 4 : 0) + static_cast<int32_t>(roll(2));
    const int32_t seconds = roll(2) == 0 ? -1 : 5;
    if (!MPlayer->server && missionHooks.sendPlayerArtillery != nullptr)
      missionHooks.sendPlayerArtillery(player, strikeType, onGround(enemy->getPosition()), seconds);
    break;
  }
  }
}

// The grove: the standing tree with the most others close enough for its fire to reach them.
// Fights there burn trees, and the fires spread by the server's word.
bool findGrove(vector_3d& at) {
  constexpr float reach = 90.0f;
  std::vector<vector_3d> trees;
  if (objectList != nullptr)
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* object = list->head; object != nullptr; object = object->next)
        if (object->objectClass == TreeClass && list->isBlockList())
          trees.push_back(static_cast<GameObject*>(object)->getPosition());
  size_t most = 0;
  for (const vector_3d& tree : trees) {
    size_t near = 0;
    for (const vector_3d& other : trees) {
      const float dx = other.x - tree.x, dy = other.y - tree.y;
      near += dx * dx + dy * dy <= reach * reach ? 1 : 0;
    }
    if (near > most) {
      most = near;
      at = tree;
    }
  }
  // A lone tree is no grove.
  return most > 2;
}

// The server's first order: every unit of its own moves, running, into the grove.
bool orderIntoGrove() {
  vector_3d grove;
  if (!findGrove(grove))
    return false;
  for (int32_t i = 0; i < MPlayer->numLocalMovers && i < mpMaxLocalMovers; ++i) {
    Mover* unit = MPlayer->localMovers[static_cast<size_t>(i)];
    if (unit == nullptr || unit->isDisabled() != 0)
      continue;
    TacticalOrder order;
    order.init(playerOrigin, moveToPointOrder, 0);
    order.wayPath.numPoints = 1;
    order.wayPath.points[0] = onGround(grove);
    order.wayPath.pointFlags[0] = wayPointRun;
    sendOrder(unit, order);
  }
  return true;
}

// The first client's first order: its side's small strike on the grove, so that trees burn
// and the fires spread by the server's word while the server's units stand there.
bool strikeGrove(int32_t player, Mover* unit) {
  vector_3d grove;
  if (missionHooks.sendPlayerArtillery == nullptr || !findGrove(grove))
    return false;
  const int32_t side = unit->getTeam() != nullptr ? unit->getTeam()->teamIndex : 0;
  missionHooks.sendPlayerArtillery(player, side == 1 ? 4 : 0, onGround(grove), -1);
  return true;
}

} // namespace

void beginNetPlay(Scenario& scenario, const NetPlaySettings& settings, std::FILE* out) {
  play = NetPlay{};
  play.scenario = &scenario;
  play.out = out;
  play.settings = settings;
  play.dice = settings.orderSeed != 0 ? settings.orderSeed : 1;
  play.updateClients = missionHooks.updateClients;
  play.receive = missionHooks.receive;
  missionHooks.updateClients = checkpointUpdateClients;
  missionHooks.receive = checkpointReceive;
  if (MPlayer != nullptr)
    MPlayer->setChatHandler(chatLine);
}

void endNetPlay() {
  if (play.scenario == nullptr)
    return;
  missionHooks.updateClients = play.updateClients;
  missionHooks.receive = play.receive;
  if (MPlayer != nullptr)
    MPlayer->restoreChatHandler();
  play.scenario = nullptr;
}

void giveSeededOrders(long frame) {
  if (play.settings.orderEvery <= 0 || MPlayer == nullptr || frame <= 0 ||
      frame % play.settings.orderEvery != 0 || MPlayer->numLocalMovers <= 0)
    return;
  // The server's units hold the grove once they were sent there.
  if (MPlayer->server && !play.groveOrdered)
    play.groveOrdered = orderIntoGrove();
  if (MPlayer->server && play.groveOrdered)
    return;
  Mover* unit = MPlayer->localMovers[roll(
      static_cast<uint32_t>(std::min<int32_t>(MPlayer->numLocalMovers, mpMaxLocalMovers)))];
  if (unit == nullptr || unit->isDisabled() != 0)
    return;
  if (!MPlayer->server && !play.groveStruck) {
    play.groveStruck = true;
    const int32_t player = MPlayer->playerNumberOf(MPlayer->localId());
    if (player == 1 && strikeGrove(player, unit))
      return;
  }
  const std::vector<Mover*> enemies = enemiesOf(unit);
  if (enemies.empty())
    return;
  giveOrder(unit, enemies[roll(static_cast<uint32_t>(enemies.size()))]);
}

bool netPlayQuitting() { return play.quitting; }
int32_t netPlayLastCheckpoint() { return play.lastCheckpoint; }

uint64_t netPlayHash() {
  std::vector<GameObject*> units;
  if (play.scenario != nullptr)
    for (int32_t p = 1; p <= static_cast<int32_t>(play.scenario->numParts); ++p)
      units.push_back(dynamic_cast<GameObject*>(play.scenario->partObject(p)));
  return replicatedHash(units, heldResult());
}

void requestFinalHash() { play.finalRequested = true; }
bool finalHashPrinted() { return play.finalPrinted; }

void printFinalHash() {
  if (play.finalPrinted)
    return;
  play.finalPrinted = true;
  std::fprintf(play.out, "final rhash %016" PRIx64 " result %u\n", netPlayHash(), heldResult());
  std::fflush(play.out);
}
