#pragma once
// Several multiplayer objects in one process: each works over its own session manager on one
// FakeNetwork (NetTestPeers) and reaches a recording fake game of its own. Helpers start a
// session (instance 0 hosts), put every machine into its groups and run receive passes.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NetTestPeers.h"
#include "net/GameMessages.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerGame.h"
#include "net/OrderMessages.h"
#include "net/WorldStateChunk.h"

// Stand-ins for units and turrets: distinct addresses the multiplayer layer stores and
// compares but never follows.
inline Mover* fakeMover(int32_t index) {
  static std::array<uint64_t, 512> storage{};
  return reinterpret_cast<Mover*>(&storage[static_cast<size_t>(index) & 511u]);
}
inline GameObject* fakeTurret(int32_t index) {
  static std::array<uint64_t, 512> storage{};
  return reinterpret_cast<GameObject*>(&storage[static_cast<size_t>(index) & 511u]);
}

// A game that answers what the test set and writes one line per request it receives.
class RecordingGame : public MultiPlayerGame {
public:
  // Scripted answers.
  bool scenario = false;
  bool startDelay = false;
  bool handover = false;
  int32_t commanders = 0;
  bool logistics = false;
  bool sessionOrLoadScreen = false;
  std::string saveFolder;
  std::map<int32_t, std::string> texts;
  std::map<const Mover*, int32_t> pilotFlags; // missing: no pilot (-1)
  std::set<const Mover*> refuseControl;
  std::set<std::pair<int32_t, int32_t>> screenSlots; // (team, slot)

  // What was asked, in order.
  std::vector<std::string> calls;
  // Indexes given to units and turrets.
  std::map<const Mover*, int32_t> localIndex, rosterIndex;
  std::map<const GameObject*, int32_t> turretIndex;
  // Commander -> (player id, name), as setCommanderPlayer gave them.
  std::map<int32_t, std::pair<uint32_t, std::string>> commanderPlayers;

  void record(std::string line) { calls.push_back(std::move(line)); }
  size_t countOf(const std::string& prefix) const {
    size_t n = 0;
    for (const std::string& line : calls) {
      n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
  }

  bool scenarioExists() override { return scenario; }
  bool inStartDelay() override { return startDelay; }
  bool resultsHandoverStarted() override { return handover; }
  int32_t commanderCount() override { return commanders; }
  void setCommanderPlayer(int32_t commander, uint32_t playerId, const char* name) override {
    commanderPlayers[commander] = {playerId, name != nullptr ? name : ""};
    record("setCommanderPlayer " + std::to_string(commander) + " " + std::to_string(playerId));
  }
  void scenarioStarted(const char* text) override {
    record(std::string("scenarioStarted ") + (text != nullptr ? text : ""));
  }
  void endScenario() override { record("endScenario"); }
  void setMissionEndFlag() override { record("setMissionEndFlag"); }
  void endProgram() override { record("endProgram"); }
  void consoleLine(const char* text) override {
    record(std::string("consoleLine ") + (text != nullptr ? text : ""));
  }
  std::string text(int32_t number) override {
    const auto found = texts.find(number);
    return found != texts.end() ? found->second : "text" + std::to_string(number);
  }
  std::string savePath() override { return saveFolder; }

  // Orders (22-24): what the world answers each check, and one line per request carried out.
  GameDrop orderWorld = GameDrop::None;
  GameDrop checkPlayerOrder(int32_t, const PlayerOrderMessage&) override { return orderWorld; }
  void playerOrder(int32_t player, const PlayerOrderMessage& m) override {
    record("playerOrder " + std::to_string(player) + " " + std::to_string(m.flags) + " " +
           std::to_string(m.word0) + " " + std::to_string(m.word1));
  }
  GameDrop checkPlayerMoverGroup(int32_t, const PlayerMoverGroupMessage&) override {
    return orderWorld;
  }
  void playerMoverGroup(int32_t player, const PlayerMoverGroupMessage& m) override {
    record("playerMoverGroup " + std::to_string(player) + " " + std::to_string(m.lance) + " " +
           std::to_string(m.units));
  }
  GameDrop checkPlayerArtillery(int32_t, const PlayerArtilleryMessage&) override {
    return orderWorld;
  }
  void playerArtillery(int32_t player, const PlayerArtilleryMessage& m) override {
    record("playerArtillery " + std::to_string(player) + " " + std::to_string(m.strike));
  }

  int32_t pilotRandomFlag(Mover* unit) override {
    const auto found = pilotFlags.find(unit);
    return found != pilotFlags.end() ? found->second : -1;
  }
  void setPilotRandomFlag(Mover* unit, int32_t flag) override {
    pilotFlags[unit] = flag;
    record("setPilotRandomFlag " + std::to_string(flag));
  }
  void setLocalIndex(Mover* unit, int32_t index) override { localIndex[unit] = index; }
  void setRosterIndex(Mover* unit, int32_t index) override { rosterIndex[unit] = index; }
  void setTurretIndex(GameObject* turret, int32_t index) override { turretIndex[turret] = index; }
  int32_t takeUnderComputerControl(Mover* unit) override {
    record("takeUnderComputerControl");
    return refuseControl.count(unit) != 0 ? -1 : 0;
  }

  bool logisticsExists() override { return logistics; }
  void initializeMultiplayerLogistics() override { record("initializeMultiplayerLogistics"); }
  void destroyMultiplayerLogistics() override { record("destroyMultiplayerLogistics"); }
  void prepareScenario() override { record("prepareScenario"); }
  void deployForce(uint32_t sender, const DeployForceMessage&) override {
    record("deployForce " + std::to_string(sender));
  }
  void removeForce(uint32_t sender, const RemoveForceMessage&) override {
    record("removeForce " + std::to_string(sender));
  }
  void lostPlayerInPlanning(uint32_t id, bool teammate) override {
    record("lostPlayerInPlanning " + std::to_string(id) + " " + (teammate ? "1" : "0"));
  }
  void setStatusLight(uint32_t playerId, int32_t state) override {
    record("setStatusLight " + std::to_string(playerId) + " " + std::to_string(state));
  }
  bool sessionOrLoadScreenCurrent() override { return sessionOrLoadScreen; }
  void showMainScreen() override { record("showMainScreen"); }

  void loadMission(const char* name) override {
    record(std::string("loadMission ") + (name != nullptr ? name : ""));
  }
  void fileReport(uint32_t sender, bool readable) override {
    record("fileReport " + std::to_string(sender) + " " + (readable ? "1" : "0"));
  }
  void startFromSessionScreen(const char* packet) override {
    record(std::string("startFromSessionScreen ") + (packet != nullptr ? packet : ""));
  }
  bool sessionScreenHasSlot(int32_t team, int32_t slot) override {
    return screenSlots.count({team, slot}) != 0;
  }
  void assignPlayer(uint32_t playerId, int32_t team, int32_t slot) override {
    record("assignPlayer " + std::to_string(playerId) + " " + std::to_string(team) + " " +
           std::to_string(slot));
  }
  void showSessionScreen() override { record("showSessionScreen"); }
  void setTeamResourcePoints(int32_t team, int32_t points) override {
    record("setTeamResourcePoints " + std::to_string(team) + " " + std::to_string(points));
  }
  void setTeamTechBase(int32_t team, int32_t value) override {
    record("setTeamTechBase " + std::to_string(team) + " " + std::to_string(value));
  }
  void someoneCheckedIn(int32_t playerNumber) override {
    record("someoneCheckedIn " + std::to_string(playerNumber));
  }
  void showPlayerLeftDialog(const char* shortName, bool lobby) override {
    record(std::string("showPlayerLeftDialog ") + (shortName != nullptr ? shortName : "") + " " +
           (lobby ? "1" : "0"));
  }
  void showLostConnectionDialog() override { record("showLostConnectionDialog"); }

  // Weapon hits and world state: the scripted clock, and one line per record applied ("hit
  // <word>", "world <kind>"), followed by " end=<result>" while `endSeen` points at a
  // machine's end result. Words in `missingHits` and `missingWorld` name what this world lacks.
  float clock = 0.0f;
  std::set<uint32_t> missingHits, missingWorld;
  const uint32_t* endSeen = nullptr;
  float scenarioTime() override { return clock; }
  bool applyWeaponHit(uint32_t word) override {
    record("hit " + std::to_string(word) + endNote());
    return missingHits.count(word) == 0;
  }
  bool applyWorldState(const WorldStateChunk& chunk) override {
    record("world " + std::to_string(chunk.kind) + endNote());
    return missingWorld.count(chunk.word) == 0;
  }
  std::string endNote() const {
    return endSeen != nullptr ? " end=" + std::to_string(*endSeen) : std::string();
  }
};

// Everything of an object's game state, as text: two objects (or one before and after a
// dropped message) are in the same state when their texts are equal.
inline std::string describeState(const MultiPlayer& p) {
  std::string text;
  auto add = [&text](const char* name, auto value) {
    text += name;
    text += '=';
    text += std::to_string(value);
    text += ' ';
  };
  add("all", p.allPlayersGroup);
  add("aurel", p.aurelPactGroup);
  add("kesh", p.keshGroup);
  add("home", p.homeGroup);
  add("enemy", p.enemyGroup);
  add("serverId", p.serverId);
  add("hostId", p.hostId);
  add("localDelivery", p.localDelivery);
  add("server", p.server);
  add("host", p.host);
  add("hostLeft", p.hostLeft);
  add("checkInId", p.checkInId);
  add("homeTeam", p.homeTeam);
  text += "session=" + p.sessionName + " player=" + p.playerName + " ";
  for (size_t i = 0; i < 6; ++i) {
    add("checkIn", p.checkInTable[i]);
    add("ready", p.readyFlags[i]);
    add("pairPlayer", p.teamPairs[i].first);
    add("pairGroup", p.teamPairs[i].second);
  }
  add("planning", p.planningStarted);
  add("started", p.scenarioStarted);
  add("preparing", p.preparing);
  add("end", p.endResult);
  add("locals", p.numLocalMovers);
  add("movers", p.numMovers);
  add("turrets", p.numTurrets);
  for (const auto& table : p.playerMovers) {
    for (const Mover* unit : table) {
      add("slot", reinterpret_cast<uintptr_t>(unit));
    }
  }
  add("moverInterval", p.intervals.mover);
  add("turretInterval", p.intervals.turret);
  add("worldStateInterval", p.intervals.worldState);
  add("hits", p.numWeaponHits);
  add("worldStates", p.numWorldStates);
  add("refusedHits", p.refusedWeaponHits);
  add("refusedWorldStates", p.refusedWorldStates);
  add("lanPlayers", p.numLANPlayers);
  add("lobby", p.lobbyGame);
  add("badSessions", p.badSessionCounter);
  add("lostPending", p.sessionLostPending);
  add("refusedControl", p.refusedComputerControl);
  add("setupRefused", p.setupRefused);
  add("leavePending", p.leavePending);
  return text;
}

class MultiPlayerPeers {
public:
  explicit MultiPlayerPeers(uint32_t seed = 7) : net(seed) {}
  ~MultiPlayerPeers() {
    // The objects let go of their managers before the managers go.
    players.clear();
  }
  MultiPlayerPeers(const MultiPlayerPeers&) = delete;
  MultiPlayerPeers& operator=(const MultiPlayerPeers&) = delete;

  static constexpr const char* sessionName = "Test session";

  // A new machine: a manager on the fake network, a recording game and an object attached to
  // the manager. Its prefs.cfg is `prefsPath` (none by default: the defaults apply).
  MultiPlayer& add() {
    SessionManager& manager = net.add();
    games.push_back(std::make_unique<RecordingGame>());
    players.push_back(std::make_unique<MultiPlayer>(
        sharedGame != nullptr ? *sharedGame : static_cast<MultiPlayerGame&>(*games.back())));
    MultiPlayer& player = *players.back();
    player.init();
    player.attach(manager);
    player.prefsPath = prefsPath;
    return player;
  }

  // Instance 0 creates the session on home team 0; `count` - 1 others join it, instance i on
  // home team i % 2 (even player numbers on one side, odd on the other). True when every
  // step answered 0.
  bool start(int count) {
    MultiPlayer& first = add();
    first.homeTeam = 0;
    first.connectInternet("");
    if (first.createSession(sessionName, "Host", 6) != 0) {
      return false;
    }
    for (int i = 1; i < count; ++i) {
      MultiPlayer& joining = add();
      joining.homeTeam = i % 2;
      if (join(joining, "Player " + std::to_string(i)) != 0) {
        return false;
      }
    }
    run(500);
    return true;
  }

  // Finds the session by broadcast and joins it: joinSession's answer.
  int32_t join(MultiPlayer& joining, const std::string& name) {
    SessionManager& manager = *joining.sessionManager();
    if (manager.connectionType() != kzConnectionTCP) {
      joining.connectInternet("");
    }
    manager.network()->setIdleHook([this, &manager] {
      for (auto& other : net.peers) {
        if (other.get() != &manager) {
          other->ProcessMessages();
        }
      }
      net.pollRaw();
    });
    for (int i = 0; i < 20; ++i) {
      std::vector<std::unique_ptr<KzDPSession>>* sessions = manager.GetSessions();
      if (sessions != nullptr && !sessions->empty()) {
        break;
      }
      pass();
    }
    return joining.joinSession(sessionNameToJoin.c_str(), name.c_str());
  }

  // The host's player setup (16) as each joined machine applies it.
  PlayerSetupMessage setupOf(const MultiPlayer& from) const {
    PlayerSetupMessage setup;
    setup.allPlayersGroup = from.allPlayersGroup;
    setup.aurelPactGroup = from.aurelPactGroup;
    setup.keshGroup = from.keshGroup;
    return setup;
  }
  // Every joined machine applies the host's setup, then the memberships spread.
  void formGroups() {
    const PlayerSetupMessage setup = setupOf(*players[0]);
    for (size_t i = 1; i < players.size(); ++i) {
      players[i]->handleAppPlayerSetup(players[0]->localId(), setup);
    }
    run(300);
  }

  // Every object runs one receive pass, then the clock moves on.
  void pass(int64_t step = 10) {
    for (auto& player : players) {
      player->processReceiveList();
    }
    net.pollRaw();
    net.clock.advanceMilliseconds(step);
  }
  void run(int64_t milliseconds, int64_t step = 10) {
    for (int64_t t = 0; t < milliseconds; t += step) {
      pass(step);
    }
  }

  MultiPlayer& host() { return *players[0]; }
  RecordingGame& game(size_t i) { return *games[i]; }

  // When set, machines added from then on reach this game (the real one, over one world)
  // instead of their recording fakes.
  MultiPlayerGame* sharedGame = nullptr;
  std::string prefsPath = "no-such-folder/prefs.cfg";
  std::string sessionNameToJoin = sessionName;
  NetTestPeers net;
  std::vector<std::unique_ptr<RecordingGame>> games;
  std::vector<std::unique_ptr<MultiPlayer>> players;
};
