// A client's orders on a started multiplayer battle (the sample mpbattle), three machines over
// one fake network sharing the one world of this process: the host is the server, machine 1
// the client giving orders (commander 1, four units), machine 2 another client. The client's
// command path packs an order, lance or strike; the server orders its units (never the order's
// target), spreads jump goals over the units and the lances' members and calls the strike;
// every machine forms the lance. Requests the world cannot carry out are dropped, counted and
// change nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "ai/VornRider.h"
#include "campaign/GameHookTables.h"
#include "campaign/MultiPlayerLink.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/MultiPlayerPeers.h"
#include "net/OrderMessages.h"
#include "units/BattleVorn.h"
#include "world/ArtilleryChunk.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ScenarioMap.h"
#include "world/TacticalOrder.h"
#include "world/WorldState.h"

namespace {

// One number serves as the client's row in playerMovers, its commander's id and the commander
// named in its messages.
constexpr int32_t clientPlayer = 1;

// Encodes into a buffer of full capacity, then cuts it to the length encode() returns, so the
// dispatcher gets the exact message size.
template <class M> std::vector<uint8_t> bytesOf(const M& message) {
  std::vector<uint8_t> out(kzMessageCapacity, 0);
  out.resize(message.encode(out.data(), kzMessageCapacity));
  return out;
}

// Null for a null unit, for a unit without a pilot and for a pilot of another class, so loops over
// a roster need no checks of their own.
VornRider* riderOf(Mover* unit) {
  return unit != nullptr ? dynamic_cast<VornRider*>(unit->getPilot()) : nullptr;
}

// Searches by id because a commander's place in the table need not be its id; empty entries are
// skipped.
Commander* commanderOf(int32_t id) {
  for (Commander* commander : CommanderTable)
    if (commander != nullptr && commander->getId() == id)
      return commander;
  return nullptr;
}

// Tests send a request in one of two ways. fromClient() runs the mission hooks as the client and
// lets the network deliver, which covers the sender's own filtering; dispatchToHost() hands an
// encoded message straight to the server, which covers what the sender would have held back.
// Effects are read from the riders' pending orders and the commanders' lances and strikes. As all
// machines share that world, only the dispatchers' counters tell which machine handled a message.
class MultiPlayerOrdersTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Saved before the install, so that the restore in TearDown brings back the entries from
    // before the test.
    hooks_.save();
    installMultiplayerHooks();
    multiPlayerLink().clearCommanderPlayers();
    peers.sharedGame = &multiPlayerLink();
    ASSERT_TRUE(peers.start(3));
    peers.formGroups();
    ASSERT_TRUE(peers.host().server);
    // The battle is loaded with the server as MPlayer, since the installed hooks answer from that
    // pointer.
    MPlayer = &peers.host();

    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    ScenarioOptions options;
    options.folder = folder.path.string();
    // A fixed frame length and seed keep the battle the same from run to run.
    options.fixedFrameLength = 1.0f / 15.0f;
    options.seed = 5;
    ASSERT_EQ(scenario.init("mpbattle", nullptr, options), 0);
    // Set only once init() has succeeded: a failed assertion leaves SetUp early, but TearDown
    // still runs and must not destroy a scenario that never loaded.
    started = true;
    // Every machine numbers the same units in the same order.
    for (size_t i = 1; i < peers.players.size(); ++i) {
      MultiPlayer& other = *peers.players[i];
      // The rosters hold pointers, so the copies name the very units of the host's world.
      other.moverRoster = peers.host().moverRoster;
      other.numMovers = peers.host().numMovers;
      other.playerMovers = peers.host().playerMovers;
    }
    // The client's own units carry their local indexes, as its own start gives them.
    for (Mover* unit : peers.host().playerMovers[clientPlayer]) {
      if (unit != nullptr) {
        ASSERT_EQ(client().addToLocalMovers(unit), 0);
      }
    }
    for (int32_t i = 0; i < 4; ++i) {
      units[i] = peers.host().playerMovers[clientPlayer][static_cast<size_t>(i)];
      ASSERT_NE(units[i], nullptr);
      ASSERT_NE(riderOf(units[i]), nullptr);
    }
    // The tests with empty slots count on the client owning exactly the four units in slots 0 to
    // 3.
    ASSERT_EQ(peers.host().playerMovers[clientPlayer][4], nullptr);
    commander = commanderOf(clientPlayer);
    ASSERT_NE(commander, nullptr);
    // Pending flags left by the start of the battle would otherwise pass for orders given by a
    // test.
    clearOrders();
  }

  void TearDown() override {
    // The scenario ends while MPlayer and the hooks it was loaded with are still in place; they
    // are taken away afterwards.
    if (started)
      scenario.destroy();
    MPlayer = nullptr;
    multiPlayerLink().clearCommanderPlayers();
    hooks_.restore();
  }

  MultiPlayer& client() { return *peers.players[1]; }

  // The client's command path runs with the client as MPlayer; then every machine reads.
  template <class Call> void fromClient(Call call) {
    // The hooks act for whichever machine MPlayer names, so this makes the call the client's own.
    MPlayer = &client();
    call();
    // Back to the server before the messages are delivered, so that handlers consulting MPlayer do
    // not find the client there.
    MPlayer = &peers.host();
    peers.run(300);
  }

  // Goes through the host's whole roster, so units of the other players and of no test are cleared
  // too.
  void clearOrders() {
    for (int32_t i = 0; i < peers.host().numMovers; ++i)
      if (VornRider* rider = riderOf(peers.host().moverRoster[static_cast<size_t>(i)]))
        rider->playerOrderPending = 0;
  }

  // What the orders can change: pending player orders, every commander's lances and strikes.
  std::string worldState() {
    // One digit for each unit of the roster, then one group for each commander: id, small strikes,
    // large strikes and the sizes of its four lances. Commander 1 with two small strikes and empty
    // lances gives " c1:2,0,0,0,0,0". Comparing two such strings shows a change to any of these
    // values, but not which units a lance holds.
    std::string text;
    for (int32_t i = 0; i < peers.host().numMovers; ++i) {
      const VornRider* rider = riderOf(peers.host().moverRoster[static_cast<size_t>(i)]);
      text += rider != nullptr && rider->playerOrderPending != 0 ? '1' : '0';
    }
    for (Commander* each : CommanderTable) {
      if (each == nullptr)
        continue;
      text += " c" + std::to_string(each->getId()) + ":" + std::to_string(each->smallStrikes) +
              "," + std::to_string(each->largeStrikes);
      for (int32_t lance = 0; lance < 4; ++lance)
        text += "," + std::to_string(each->getGroup(lance)->count);
    }
    return text;
  }

  // Needs a unit with a VornRider; SetUp checks this for the client's four.
  bool ordered(Mover* unit) { return riderOf(unit)->playerOrderPending != 0; }

  std::vector<int32_t> partIds(std::initializer_list<int32_t> which) {
    std::vector<int32_t> ids;
    for (int32_t i : which)
      ids.push_back(units[i]->partId);
    return ids;
  }

  // A raw order message of the client's (as a client whose sender left nothing out would).
  PlayerOrderMessage raw(TacticalOrder order, uint8_t flags = 0) {
    // Packs the by-value copy, so the caller's order stays as it was. Values that an order would
    // not hold by itself have to be patched into word0 or word1 of the returned message.
    order.pack(nullptr, nullptr);
    PlayerOrderMessage m;
    m.commander = clientPlayer;
    m.flags = flags;
    m.word0 = order.word0;
    m.word1 = order.word1;
    return m;
  }

  // Skips the hooks and the network: the server handles the message at once under the client's
  // sender id, and the result says whether it was accepted. No run of the peers is needed
  // afterwards.
  template <class M> bool dispatchToHost(const M& message) {
    const std::vector<uint8_t> bytes = bytesOf(message);
    return peers.host().dispatcher().dispatch(client().localId(), bytes.data(),
                                              static_cast<uint32_t>(bytes.size()));
  }

  MultiPlayerPeers peers;
  testsupport::TempFolder folder;
  Scenario scenario;
  bool started = false;
  // Owned by the scenario, like the commander below, and valid only until it is destroyed.
  Mover* units[4] = {};
  Commander* commander = nullptr;

private:
  testsupport::GameHookTables hooks_;
};

TEST_F(MultiPlayerOrdersTest, AnOrderReachesTheServersUnitsButNotItsTarget) {
  TacticalOrder order;
  order.init(playerOrigin, moveToObjectOrder, 1);
  order.setTarget(units[1]);
  // The target, units[1], is deliberately among the ordered units.
  const std::vector<int32_t> ids = partIds({0, 1, 2});
  fromClient([&] {
    missionHooks.sendPlayerOrder(0, order, 0, static_cast<int32_t>(ids.size()), ids.data(), 0,
                                 nullptr);
  });
  EXPECT_EQ(peers.host().dispatcher().handled(gmPlayerOrder), 1u);
  // An order goes to the server alone; machine 2 gets no copy, unlike with a lance.
  EXPECT_EQ(peers.players[2]->dispatcher().handled(gmPlayerOrder), 0u);
  EXPECT_TRUE(ordered(units[0]));
  EXPECT_FALSE(ordered(units[1]));
  EXPECT_TRUE(ordered(units[2]));
  EXPECT_FALSE(ordered(units[3]));
  EXPECT_EQ(riderOf(units[0])->playerTacOrder.code, moveToObjectOrder);
  EXPECT_EQ(riderOf(units[0])->playerTacOrder.getTarget(), units[1]);

  // A message naming the target among its units (a sender that did not leave it out): the
  // server still does not order it.
  clearOrders();
  // Flags 0 to 2 include slot 1, the target's own. Sent raw, this reaches the server without the
  // client's command path, so the server's own check is what keeps units[1] out.
  TacticalOrder named = order;
  for (int32_t i = 0; i < 3; ++i)
    named.setGroupFlag(i, 1);
  EXPECT_TRUE(dispatchToHost(raw(named)));
  EXPECT_TRUE(ordered(units[0]));
  EXPECT_FALSE(ordered(units[1]));
  EXPECT_TRUE(ordered(units[2]));
}

TEST_F(MultiPlayerOrdersTest, TheSenderLeavesOutUnitsWithoutALocalIndex) {
  // Another player's unit has no local index here: the server cannot be told of it.
  Mover* foreign = peers.host().playerMovers[2][0];
  ASSERT_NE(foreign, nullptr);
  // SetUp gave local indexes to the client's units only, so this one still has -1.
  ASSERT_EQ(foreign->getLocalMoverIndex(), -1);
  TacticalOrder order;
  order.init(playerOrigin, stopOrder, 1);
  // The foreign unit comes first, so leaving it out must not stop the rest of the list.
  const std::vector<int32_t> ids = {foreign->partId, units[3]->partId};
  fromClient([&] {
    missionHooks.sendPlayerOrder(0, order, 0, static_cast<int32_t>(ids.size()), ids.data(), 0,
                                 nullptr);
  });
  EXPECT_EQ(peers.host().dispatcher().handled(gmPlayerOrder), 1u);
  EXPECT_TRUE(ordered(units[3]));
  EXPECT_FALSE(ordered(foreign));
  // The foreign unit sits in slot 0 of its own player's row; had that slot been sent for it, the
  // client's unit 0 would have been ordered.
  EXPECT_FALSE(ordered(units[0]));
}

TEST_F(MultiPlayerOrdersTest, ASortedOrderGivesDelayIndexesByDistance) {
  TacticalOrder order;
  order.init(playerOrigin, moveToPointOrder, 1);
  // The goal is where units[2] stands, so its distance is zero and it must come first although it
  // is last but not least in the list of ids.
  order.setWayPoint(0, units[2]->getPosition());
  order.wayPath.numPoints = 1;
  const std::vector<int32_t> ids = partIds({0, 1, 2});
  fromClient([&] {
    missionHooks.sendPlayerOrder(0, order, 1, static_cast<int32_t>(ids.size()), ids.data(), 0,
                                 nullptr);
  });
  ASSERT_TRUE(ordered(units[0]) && ordered(units[1]) && ordered(units[2]));
  // The unit standing on the goal starts first; the others later.
  EXPECT_EQ(units[2]->selectionNumber, 0);
  std::set<int32_t> places;
  for (int32_t i = 0; i < 3; ++i)
    places.insert(units[i]->selectionNumber);
  // Each place is given exactly once; which of the other two units is nearer is left open.
  EXPECT_EQ(places, (std::set<int32_t>{0, 1, 2}));
  EXPECT_GT(riderOf(units[0])->playerTacOrder.delayTime,
            riderOf(units[2])->playerTacOrder.delayTime);

  // The next order, unsorted, starts them all at once.
  clearOrders();
  // The same order without sorting has to overwrite the places 0 to 2 left by the first one: -1
  // stands for no place and no delay.
  fromClient([&] {
    missionHooks.sendPlayerOrder(0, order, 0, static_cast<int32_t>(ids.size()), ids.data(), 0,
                                 nullptr);
  });
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(ordered(units[i])) << i;
    EXPECT_EQ(units[i]->selectionNumber, -1) << i;
    EXPECT_EQ(riderOf(units[i])->playerTacOrder.delayTime, -1.0f) << i;
  }
}

TEST_F(MultiPlayerOrdersTest, AJumpSpreadsGoalsOverTheUnitsAndTheLancesMembers) {
  // Lance 0 holds the fourth unit; the jump names three units and that lance.
  Mover* member = units[3];
  // units[3] is reached only through the lance, as its id is not in the list sent below.
  ASSERT_EQ(commander->setGroup(0, 1, &member, 0), 0);
  // Jets are given to all four beforehand, so that none fails to jump for want of them.
  for (Mover* unit : units)
    if (auto* walker = dynamic_cast<BattleVorn*>(unit))
      walker->numJumpJets = 6;
  TacticalOrder order;
  order.init(playerOrigin, jumpToPointOrder, 1);
  order.setWayPoint(0, units[0]->getPosition());
  order.wayPath.numPoints = 1;
  const std::vector<int32_t> ids = partIds({0, 1, 2});
  MoverGroup* lances[1] = {commander->getGroup(0)};
  fromClient([&] {
    missionHooks.sendPlayerOrder(0, order, 0, static_cast<int32_t>(ids.size()), ids.data(), 1,
                                 lances);
  });
  // Equal goals would fall together in the set, so a size of four proves that the three named
  // units and the lance's member each got a point of their own, although the order carries a
  // single goal.
  std::set<std::pair<float, float>> goals;
  for (Mover* unit : units) {
    ASSERT_TRUE(ordered(unit)) << unit->partId;
    const TacticalOrder& taken = riderOf(unit)->playerTacOrder;
    EXPECT_EQ(taken.code, jumpToPointOrder);
    const vector_3d goal = taken.getWayPoint(0);
    // noJumpGoal marks a unit that was given no goal; a real one lies above it.
    EXPECT_GT(goal.x, noJumpGoal);
    goals.insert({goal.x, goal.y});
  }
  EXPECT_EQ(goals.size(), 4u);
}

TEST_F(MultiPlayerOrdersTest, OnlyTheSendersLancesAreOrdered) {
  // The host's lance 0 and the client's lance 0: the client's flag names its own.
  Mover* hostUnit = peers.host().playerMovers[0][0];
  Mover* clientUnit = units[3];
  ASSERT_EQ(commanderOf(0)->setGroup(0, 1, &hostUnit, 0), 0);
  ASSERT_EQ(commander->setGroup(0, 1, &clientUnit, 0), 0);
  TacticalOrder order;
  order.init(playerOrigin, stopOrder, 1);
  // Bit 1 of the flags names lance 0. The order sets no unit flags, so a unit can be ordered only
  // through its lance, and the lance is looked up under the sending commander.
  EXPECT_TRUE(dispatchToHost(raw(order, 1u << 1)));
  EXPECT_TRUE(ordered(clientUnit));
  EXPECT_FALSE(ordered(hostUnit));
}

TEST_F(MultiPlayerOrdersTest, ALanceIsFormedOnEveryMachine) {
  Mover* members[3] = {units[1], units[2], units[3]};
  // Lance 2 gets three members, and the last argument is the point's index among them: members[1],
  // which is units[2].
  fromClient([&] { missionHooks.sendPlayerMoverGroup(2, 3, members, 1); });
  EXPECT_EQ(peers.host().dispatcher().handled(gmPlayerMoverGroup), 1u);
  EXPECT_EQ(peers.players[2]->dispatcher().handled(gmPlayerMoverGroup), 1u);
  // The sender does not handle its own message, so its counter stays at zero.
  EXPECT_EQ(client().dispatcher().handled(gmPlayerMoverGroup), 0u);
  MoverGroup* lance = commander->getGroup(2);
  ASSERT_EQ(lance->count, 3);
  EXPECT_EQ(lance->getPoint(), units[2]);
  for (Mover* unit : members)
    EXPECT_EQ(lance->isMember(unit), 1);
}

TEST_F(MultiPlayerOrdersTest, AStrikeIsCalledOnTheServerAndAnOffMapOneIsNotSent) {
  commander->smallStrikes = 2;
  const vector_3d at = units[0]->getPosition();
  fromClient([&] { missionHooks.sendPlayerArtillery(clientPlayer, 4, at, 10); });
  // The first strike takes one of the two small strikes, leaving one for the calls that must not
  // be sent.
  EXPECT_EQ(peers.host().dispatcher().handled(gmPlayerArtillery), 1u);
  EXPECT_EQ(commander->smallStrikes, 1);

  const vector_3d away(1.0e7f, at.y, 0.0f);
  fromClient([&] { missionHooks.sendPlayerArtillery(clientPlayer, 4, away, 10); });
  fromClient([&] { missionHooks.sendPlayerArtillery(clientPlayer, 4, at, 31); });
  // The far point and the 31 seconds are both stopped on the client: the server's handled count
  // stays at 1 and its drops at 0, so it never received them.
  EXPECT_EQ(peers.host().dispatcher().handled(gmPlayerArtillery), 1u);
  EXPECT_EQ(peers.host().dispatcher().totalDrops(), 0u);
  EXPECT_EQ(commander->smallStrikes, 1);
}

TEST_F(MultiPlayerOrdersTest, StrikeSecondsFromMinusOneToThirtyAreCalled) {
  commander->smallStrikes = 2;
  const vector_3d at = units[0]->getPosition();
  // Both ends of the accepted range, given to the server directly; each call uses up one small
  // strike, from 2 to 0.
  for (const int32_t seconds : {-1, 30}) {
    ArtilleryChunk chunk;
    chunk.build(clientPlayer, 4, at, seconds);
    chunk.pack();
    PlayerArtilleryMessage m;
    m.x = at.x;
    m.y = at.y;
    m.strike = chunk.data;
    EXPECT_TRUE(dispatchToHost(m)) << seconds;
  }
  EXPECT_EQ(commander->smallStrikes, 0);
}

// A request as encoded bytes, with the reason under which the server must count its drop.
struct WorldCase {
  const char* name;
  std::vector<uint8_t> bytes;
  GameDrop expected;
};

TEST_F(MultiPlayerOrdersTest, EachRequestTheWorldCannotTakeIsDroppedAndChangesNothing) {
  // With strikes in stock, no strike below can be refused merely because none is left.
  commander->smallStrikes = 2;
  const vector_3d at = units[0]->getPosition();
  TacticalOrder stop;
  stop.init(playerOrigin, stopOrder, 1);
  stop.setGroupFlag(0, 1);
  PlayerOrderMessage badCode = raw(stop);
  // The order code fills the low five bits of word0; they are cleared and set to 30, which is no
  // order code, while the rest of the message stays valid.
  badCode.word0 = (badCode.word0 & ~0x1Fu) | 30u;
  TacticalOrder general = stop;
  general.origin = generalOrigin;
  TacticalOrder jumpWithoutTarget;
  jumpWithoutTarget.init(playerOrigin, jumpToObjectOrder, 1);
  jumpWithoutTarget.setGroupFlag(0, 1);
  TacticalOrder jumpAttackWithoutTarget;
  jumpAttackWithoutTarget.init(playerOrigin, attackObjectOrder, 1);
  // Method 1 makes the attack a jump, which needs a target just as a jump to an object does.
  jumpAttackWithoutTarget.attackParams.method = 1;
  jumpAttackWithoutTarget.setGroupFlag(0, 1);
  TacticalOrder offMap;
  offMap.init(playerOrigin, moveToPointOrder, 1);
  offMap.setGroupFlag(0, 1);
  PlayerOrderMessage offMapCell = raw(offMap);
  // Sets all ten bits from bit 19 of word1, which puts the order's cell beyond the map.
  offMapCell.word1 |= 0x3FFu << 19;

  PlayerMoverGroupMessage emptyPoint;
  emptyPoint.commander = clientPlayer;
  emptyPoint.lance = 1;
  // Members are a mask above the low four bits, which hold the point's slot. Slots 0 and 5 give
  // 33, shifted by four 528, and with point 5 the word is 533. Slot 0 has a unit, but slot 5,
  // which is to lead, is empty.
  emptyPoint.units = static_cast<uint16_t>((1u << 0 | 1u << 5) << 4 | 5u);

  // Builds a chunk from valid values, then overwrites commander and seconds just before packing,
  // so the values under test enter the packed word without passing through build(). The position
  // travels beside it in the message.
  const auto strike = [&](float x, float y, int32_t commanderId, int32_t seconds) {
    ArtilleryChunk chunk;
    chunk.build(0, 4, at, 0);
    chunk.commander = static_cast<int8_t>(commanderId);
    chunk.seconds = static_cast<int8_t>(seconds);
    chunk.pack();
    PlayerArtilleryMessage m;
    m.x = x;
    m.y = y;
    m.strike = chunk.data;
    return bytesOf(m);
  };
  // Half the map's side: the map reaches from -edge to edge on both axes, so one unit more lies
  // just outside.
  const float edge = MetersMapSideDivTwo;
  const std::vector<WorldCase> rows = {
      {"order code 30", bytesOf(badCode), GameDrop::Range},
      {"a general's order", bytesOf(raw(general)), GameDrop::Range},
      {"order cell off the map", bytesOf(offMapCell), GameDrop::Range},
      {"jump to no object", bytesOf(raw(jumpWithoutTarget)), GameDrop::World},
      {"jump attack on nothing", bytesOf(raw(jumpAttackWithoutTarget)), GameDrop::World},
      {"lance led from an empty slot", bytesOf(emptyPoint), GameDrop::World},
      {"strike for another commander", strike(at.x, at.y, 0, 10), GameDrop::NotOwnSlot},
      {"strike in 31 seconds", strike(at.x, at.y, clientPlayer, 31), GameDrop::Range},
      {"strike in 62 seconds", strike(at.x, at.y, clientPlayer, 62), GameDrop::Range},
      {"strike west of the map", strike(-edge - 1.0f, at.y, clientPlayer, 10), GameDrop::World},
      {"strike north of the map", strike(at.x, edge + 1.0f, clientPlayer, 10), GameDrop::World},
      {"strike far east", strike(1.0e9f, at.y, clientPlayer, 10), GameDrop::World},
  };
  for (const WorldCase& row : rows) {
    SCOPED_TRACE(row.name);
    GameDispatcher& dispatcher = peers.host().dispatcher();
    // Counts start from zero for each row, so the checks below see this row's message alone.
    dispatcher.clearCounts();
    const std::string before = worldState();
    const std::string state = describeState(peers.host());
    // Drops are counted by message type, which is read back from the encoded bytes.
    const uint16_t type = kzType(row.bytes.data());
    EXPECT_FALSE(dispatcher.dispatch(client().localId(), row.bytes.data(),
                                     static_cast<uint32_t>(row.bytes.size())));
    EXPECT_EQ(dispatcher.drops(type, row.expected), 1u) << gameDropName(row.expected);
    // Together with the line above: one drop in total, so it was counted under the expected reason
    // and no other.
    EXPECT_EQ(dispatcher.totalDrops(), 1u);
    EXPECT_EQ(worldState(), before);
    EXPECT_EQ(describeState(peers.host()), state);
  }
}

// The order is accepted although eight of its nine flags name nobody, unlike a lance whose point
// is an empty slot, which is dropped whole. Units 1 to 3 exist but are not flagged, so they must
// stay without an order.
TEST_F(MultiPlayerOrdersTest, MaskBitsOfEmptySlotsAreSkipped) {
  // Slots 4 to 11 of the client are empty: an order naming them and unit 0 orders unit 0.
  TacticalOrder order;
  order.init(playerOrigin, stopOrder, 1);
  for (int32_t i = 0; i < 12; ++i)
    order.setGroupFlag(i, i == 0 || i >= 4);
  EXPECT_TRUE(dispatchToHost(raw(order)));
  EXPECT_TRUE(ordered(units[0]));
  for (int32_t i = 1; i < 4; ++i)
    EXPECT_FALSE(ordered(units[i])) << i;
}

} // namespace
