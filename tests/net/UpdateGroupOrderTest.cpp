// The server's whole schedule with every sender in place: the world-state group leaves in one
// order (world state, unit fire, turret fire, weapon hits, critical hits) so that a client
// replays the fire before the hits it caused, and the unit and turret updates follow their own
// intervals, one interval a frame at most.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MultiPlayerPeers.h"

namespace {

// A world with one record of every family waiting on the server, and a client that writes one
// line per family as its records arrive.
class GroupWorld : public RecordingGame {
public:
  std::vector<std::string> arrived;
  // Records waiting on the server: one of unit fire, turret fire and critical hits each.
  int32_t unitFire = 0, turretFire = 0, criticalHits = 0;

  uint32_t buildMoveWord(Mover*) override { return 0; }
  uint32_t buildStatusWord(Mover*) override { return 0; }
  GameDrop checkMoveWord(Mover*, uint32_t) override { return GameDrop::None; }
  GameDrop checkStatusWord(Mover*, uint32_t) override { return GameDrop::None; }
  void applyMoveWord(Mover*, uint32_t) override { note("25"); }
  void applyStatusWord(Mover*, uint32_t, int32_t) override {}
  void setTurretTarget(GameObject*, Mover*) override { note("26"); }
  int32_t grabUnitFire(Mover* unit, uint32_t* words, int32_t max) override {
    return take(unit == fakeMover(0) ? unitFire : none, words, max);
  }
  int32_t grabTurretFire(GameObject* turret, uint32_t* words, int32_t max) override {
    return take(turret == fakeTurret(0) ? turretFire : none, words, max);
  }
  int32_t unitFireRoom(Mover*) override { return 100; }
  int32_t turretFireRoom(GameObject*) override { return 100; }
  GameDrop checkUnitFire(Mover*, uint32_t) override { return GameDrop::None; }
  GameDrop checkTurretFire(GameObject*, uint32_t) override { return GameDrop::None; }
  void addUnitFire(Mover*, const uint32_t*, int32_t) override { note("27"); }
  void addTurretFire(GameObject*, const uint32_t*, int32_t) override { note("28"); }
  int32_t grabCriticalHits(Mover* unit, uint8_t* out) override {
    if (criticalHits == 0 || unit != fakeMover(0)) {
      return 0;
    }
    out[0] = 3;
    criticalHits = 0;
    return 1;
  }
  int32_t criticalHitRoom(Mover*) override { return 128; }
  int32_t radioRoom(Mover*) override { return 7; }
  void addCriticalHits(Mover*, const uint8_t*, int32_t) override { note("29"); }
  bool applyWeaponHit(uint32_t) override {
    note("30");
    return true;
  }
  bool applyWorldState(const WorldStateChunk&) override {
    note("31");
    return true;
  }

private:
  int32_t none = 0;
  // The waiting record of a family, moved out.
  int32_t take(int32_t& waiting, uint32_t* words, int32_t max) {
    if (waiting == 0 || max < 1) {
      return 0;
    }
    words[0] = 0x10u;
    waiting = 0;
    return 1;
  }
  void note(const std::string& family) {
    if (arrived.empty() || arrived.back() != family) {
      arrived.push_back(family);
    }
  }
};

class UpdateGroupOrder : public ::testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      SessionManager& manager = peers.net.add();
      auto game = std::make_unique<GroupWorld>();
      worlds.push_back(game.get());
      peers.games.push_back(std::move(game));
      peers.players.push_back(std::make_unique<MultiPlayer>(*peers.games.back()));
      MultiPlayer& player = *peers.players.back();
      player.init();
      player.attach(manager);
      player.prefsPath = peers.prefsPath;
      player.homeTeam = i;
      if (i == 0) {
        player.connectInternet("");
        ASSERT_EQ(player.createSession(MultiPlayerPeers::sessionName, "Host", 6), 0);
      } else {
        ASSERT_EQ(peers.join(player, "Player"), 0);
      }
    }
    peers.run(500);
    peers.formGroups();
    for (size_t i = 0; i < 2; ++i) {
      MultiPlayer& p = *peers.players[i];
      p.scenarioStarted = true;
      worlds[i]->scenario = true;
      ASSERT_EQ(p.addToMoverRoster(fakeMover(0)), 0);
      ASSERT_EQ(p.addToTurretRoster(fakeTurret(0)), 0);
    }
    ASSERT_TRUE(server().server);
  }

  MultiPlayer& server() { return *peers.players[0]; }

  MultiPlayerPeers peers;
  std::vector<GroupWorld*> worlds;
};

TEST_F(UpdateGroupOrder, TheGroupLeavesInItsOrderBeforeTheUnitAndTurretUpdates) {
  worlds[0]->unitFire = worlds[0]->turretFire = worlds[0]->criticalHits = 1;
  ASSERT_EQ(server().addWeaponHitChunk(0x41u), 0);
  ASSERT_EQ(server().addMissionScriptMessageChunk(1, 2), 0);
  worlds[0]->clock = 0.5f;
  server().updateClients();
  peers.run(300);
  // The unit and turret updates travel unguaranteed and may overtake the group; the group's
  // guaranteed messages arrive in the order they left.
  std::vector<std::string> group, updates;
  for (const std::string& family : worlds[1]->arrived) {
    (family == "25" || family == "26" ? updates : group).push_back(family);
  }
  EXPECT_EQ(group, (std::vector<std::string>{"31", "27", "28", "30", "29"}));
  EXPECT_EQ(updates, (std::vector<std::string>{"25", "26"}));
}

TEST_F(UpdateGroupOrder, EachKindOfUpdateKeepsItsOwnInterval) {
  server().intervals = {0.25f, 0.5f, 1.0f}; // units, turrets, world state
  struct Sent {
    uint16_t units, turrets;
    uint64_t group;
  };
  std::vector<std::string> frames;
  for (float t = 0.125f; t <= 2.0f; t += 0.125f) {
    worlds[0]->clock = t;
    const Sent before{server().moverSequence, server().turretSequence,
                      server().worldStateMessagesSent};
    server().addMissionScriptMessageChunk(1, 0);
    server().updateClients();
    std::string line;
    line += server().moverSequence != before.units ? 'u' : '-';
    line += server().turretSequence != before.turrets ? 't' : '-';
    line += server().worldStateMessagesSent != before.group ? 'g' : '-';
    frames.push_back(line);
  }
  // Everything at the first frame (0.125); then each kind once the clock has passed its next
  // time: units every 0.25 s, turrets every 0.5 s, the group every second.
  EXPECT_EQ(frames,
            (std::vector<std::string>{"utg", "---", "---", "u--", "---", "ut-", "---", "u--", "---",
                                      "utg", "---", "u--", "---", "ut-", "---", "u--"}));
}

} // namespace
