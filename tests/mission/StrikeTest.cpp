// Support strikes on the sample skirmish: the strike each object type makes for each calling
// side, the sight a damage strike needs, a network client's message, the second side's call
// refused in a network game, the time in whole seconds, and the scripts' strikes reaching the
// same rules through the scenario.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "core/ByteFlag.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "mission/SupportStrike.h"
#include "qel/QelFacets.h"
#include "qel/QelMission.h"
#include "render/Terrain.h"
#include "world/Artillery.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// One call of the sendPlayerArtillery hook, its four arguments in the hook's own order, so that a
// test can check what a client would have sent.
struct SentStrike {
  int32_t player, strikeType;
  vector_3d point;
  int32_t seconds;
};
// The hook lambdas capture nothing, so what they record goes to these two lists. SetUp empties
// both, which keeps one test's strikes and sounds out of the next.
std::vector<SentStrike> sentStrikes;
std::vector<int32_t> sounds;

// Which of a commander's counters a strike spends.
enum Counter { small, large, sensor, camera };

// Starts the sample skirmish afresh for each test, with both commanders stocked and one place that
// both sides can see. A test therefore takes away the one condition it wants to see fail.
class StrikeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The scenario reads its data from this folder, so the files have to be written before init.
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    ScenarioOptions options;
    options.folder = folder.path.string();
    options.fixedFrameLength = 1.0f / 15.0f;
    options.seed = 5;
    ASSERT_EQ(scenario.init("skirmish", nullptr, options), 0);
    // Set only once init has succeeded, because gtest runs TearDown even after a failed assertion
    // here and destroy is meant for a scenario that started.
    started = true;
    savedHooks = missionHooks;
    savedInterface = theInterface;
    // Strikes are called without an interface unless a test attaches one, as the script test does.
    theInterface = nullptr;
    sentStrikes.clear();
    sounds.clear();
    missionHooks.playEffect = [](int32_t effect) { sounds.push_back(effect); };

    first = commander(0);
    second = commander(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The tests pass -1 as the home commander and then look at commander 0's counters, which only
    // works while the two are the same.
    ASSERT_EQ(HomeCommander, first);
    ASSERT_EQ(first->getTeam(), aurelPactTeam);
    ASSERT_EQ(second->getTeam(), keshTeam);
    // Five of each is more than any one test spends from a counter, so no call fails for want of
    // strikes, and the later checks against 5 and 3 count down from here.
    for (Commander* c : {first, second}) {
      c->smallStrikes = 5;
      c->largeStrikes = 5;
      c->sensorStrikes = 5;
      c->cameraDrones = 5;
    }
    // Takes the first mover in the roster; the null test on target keeps later ones from replacing
    // it.
    for (BaseObject* entry : MoverRoster)
      if (auto* unit = dynamic_cast<Mover*>(entry); unit != nullptr && target == nullptr)
        target = unit;
    ASSERT_NE(target, nullptr);
    point = target->getPosition();
    // The offset makes the point's x differ from the target's, so a strike's position tells which
    // of the two it was placed by.
    point.x += 30.0f;
    seen(aurelPactTeam, point, true);
    seen(keshTeam, point, true);
  }

  void TearDown() override {
    missionHooks = savedHooks;
    // Put back before the scenario is destroyed, since theInterface may still point at the script
    // test's local object, which is gone by now.
    theInterface = savedInterface;
    if (started)
      scenario.destroy();
  }

  static Commander* commander(int32_t id) {
    for (Commander* c : CommanderTable)
      if (c != nullptr && c->getId() == id)
        return c;
    return nullptr;
  }

  // The enum value is the index into the array, so the array has to keep the order of Counter:
  // small, large, sensor, camera.
  static int32_t count(Commander* c, Counter kind) {
    const int32_t counts[] = {c->smallStrikes, c->largeStrikes, c->sensorStrikes, c->cameraDrones};
    return counts[kind];
  }

  // Whether the side sees the place: the four map vertices of its tile.
  static void seen(Team* side, const vector_3d& at, bool on) {
    // Each side has its own visibility flags, chosen by alignment: 1 takes the terrain's first
    // set, anything else the Kesh set.
    ByteFlag* bits = side->alignment == 1 ? Terrain::terrainVisibleBits : Terrain::KeshVisibleBits;
    ASSERT_NE(bits, nullptr);
    int32_t row = 0, column = 0;
    GameMap->worldToMapTilePos(at, row, column);
    // A tile at row 10, column 20 has its vertices at rows 10 and 11, columns 20 and 21, and all
    // four are set alike.
    for (int32_t r = 0; r < 2; ++r)
      for (int32_t c = 0; c < 2; ++c)
        bits->setFlag(row + r, column + c, on ? 1 : 0);
    // Confirms that the rules' own sight test agrees with the flags just written, so a later
    // refusal or success really comes from sight.
    ASSERT_EQ(side->lineOfSight(at), on ? 1 : 0);
  }

  // The strikes standing in the object lists.
  static std::vector<Artillery*> strikes() {
    std::vector<Artillery*> found;
    // The outer loop goes from list to list and the inner one through a list's entries; the cast
    // keeps only the artillery.
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* entry = list->head; entry != nullptr; entry = entry->next)
        if (auto* strike = dynamic_cast<Artillery*>(entry))
          found.push_back(strike);
    return found;
  }

  // The one strike made since `before`, or null.
  static Artillery* made(size_t before) {
    // With three strikes before, exactly four must stand now, and the last in list order is
    // returned. No new strike, or two at once, gives null, so a null check also catches a doubled
    // strike.
    std::vector<Artillery*> now = strikes();
    return now.size() == before + 1 ? now.back() : nullptr;
  }

  testsupport::TempFolder folder;
  Scenario scenario;
  bool started = false;
  MissionHooks savedHooks{};
  InterfaceObject* savedInterface = nullptr;
  Commander* first = nullptr;
  Commander* second = nullptr;
  Mover* target = nullptr;
  vector_3d point;
};

// Walks a table of calls and checks the made type, its side, its place and both commanders'
// counters. An object type of the other side is turned into the caller's own: 508 called for the
// first side makes a 249, and 249 called for the second makes a 508, while 516 stays 516 for both.
TEST_F(StrikeTest, EachObjectTypeMakesItsSidesStrikeAndSpendsThatCommandersCounter) {
  struct Case {
    int32_t objectType;
    int32_t homeCommander, enemySide;
    int32_t madeType;
    int32_t commanderId;
    Counter counter;
  };
  const Case cases[] = {
      // The home commander (the first side here), and a script speaking for the first side.
      {249, -1, 0, 249, 0, small},
      {248, -1, 0, 248, 0, large},
      {250, -1, 0, 250, 0, sensor},
      {516, -1, 0, 516, 0, camera},
      {508, 0, 0, 249, 0, small},
      {507, 0, 0, 248, 0, large},
      {509, 0, 0, 250, 0, sensor},
      {516, 0, 0, 516, 0, camera},
      // A script speaking for the second side.
      {249, 0, 1, 508, 1, small},
      {248, 0, 1, 507, 1, large},
      {250, 0, 1, 509, 1, sensor},
      {508, 0, 1, 508, 1, small},
      {507, 0, 1, 507, 1, large},
      {509, 0, 1, 509, 1, sensor},
      {516, 0, 1, 516, 1, camera},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.objectType << " home " << c.homeCommander << " enemy " << c.enemySide);
    Commander* caller = commander(c.commanderId);
    Commander* other = caller == first ? second : first;
    // Read anew for each row because the rows share counters: 249 and 508 both spend the first
    // commander's small strikes, taking them from 5 to 3.
    const int32_t spentBefore = count(caller, c.counter);
    const int32_t otherBefore = count(other, c.counter);
    // Strikes of earlier rows still stand in the lists, so the count is taken just before each
    // call.
    const size_t before = strikes().size();
    EXPECT_EQ(callSupportStrike(c.objectType, &point, nullptr, c.homeCommander, c.enemySide, 5.0f),
              strikeCalled);
    Artillery* strike = made(before);
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->getObjectType()->typeId, c.madeType);
    EXPECT_EQ(strike->getAlignment(), caller->getTeam()->alignment);
    EXPECT_EQ(strike->getPosition().x, point.x);
    EXPECT_EQ(count(caller, c.counter), spentBefore - 1);
    EXPECT_EQ(count(other, c.counter), otherBefore);
  }
  // The damage strikes were all in sight, and a successful call plays no effect.
  EXPECT_TRUE(sounds.empty());
}

TEST_F(StrikeTest, OtherTypesAndCallsWithoutAPlaceAreNoStrikesAndATargetGivesThePlace) {
  const size_t before = strikes().size();
  // Apart from 0, these are the direct neighbours of the valid types: 247 and 251 around 248 to
  // 250, 506 and 510 around 507 to 509, 515 and 517 around 516.
  for (int32_t type : {0, 247, 251, 506, 510, 515, 517})
    EXPECT_EQ(callSupportStrike(type, &point, nullptr, -1, 0, 5.0f), strikeNotAStrike) << type;
  // A valid type with neither point nor target is a different refusal from an unknown type.
  EXPECT_EQ(callSupportStrike(248, nullptr, nullptr, -1, 0, 5.0f), strikeNoPlace);
  EXPECT_EQ(strikes().size(), before);
  EXPECT_EQ(count(first, large), 5);

  // SetUp lit only the tile of the offset point, which need not be the target's tile, and 248 is
  // refused without sight.
  seen(aurelPactTeam, target->getPosition(), true);
  EXPECT_EQ(callSupportStrike(248, nullptr, target, -1, 0, 5.0f), strikeCalled);
  Artillery* strike = made(before);
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ(strike->getPosition().x, target->getPosition().x);
  EXPECT_EQ(strike->getPosition().y, target->getPosition().y);
  // A point given with the target wins.
  EXPECT_EQ(callSupportStrike(248, &point, target, -1, 0, 5.0f), strikeCalled);
  // One strike has been made since the count was taken, so the second is looked for from before +
  // 1.
  ASSERT_NE(made(before + 1), nullptr);
  EXPECT_EQ(made(before + 1)->getPosition().x, point.x);
}

TEST_F(StrikeTest, DamageStrikesNeedTheCallingSidesSightAndOthersDoNot) {
  // Only the first side loses sight; the Kesh flags from SetUp stay on for the second side's call
  // below.
  seen(aurelPactTeam, point, false);
  const size_t before = strikes().size();
  for (int32_t type : {249, 248, 508, 507}) {
    EXPECT_EQ(callSupportStrike(type, &point, nullptr, -1, 0, 5.0f), strikeOutOfSight) << type;
    // Each refusal for want of sight plays effect 51 once, which gives four sounds for the four
    // types.
    EXPECT_EQ(sounds.back(), 51);
  }
  EXPECT_EQ(sounds.size(), 4u);
  EXPECT_EQ(strikes().size(), before);
  EXPECT_EQ(count(first, small), 5);
  EXPECT_EQ(count(first, large), 5);
  // Sensor and camera strikes are how a side looks where it cannot see.
  EXPECT_EQ(callSupportStrike(250, &point, nullptr, -1, 0, 5.0f), strikeCalled);
  EXPECT_EQ(callSupportStrike(516, &point, nullptr, -1, 0, 5.0f), strikeCalled);
  // The second side's sight counts for its own strike, not the first side's.
  EXPECT_EQ(callSupportStrike(249, &point, nullptr, 0, 1, 5.0f), strikeCalled);
  // The reverse case: now the second side is blind and refused, while the first side's call at the
  // same point goes through.
  seen(aurelPactTeam, point, true);
  seen(keshTeam, point, false);
  EXPECT_EQ(callSupportStrike(249, &point, nullptr, 0, 1, 5.0f), strikeOutOfSight);
  EXPECT_EQ(callSupportStrike(249, &point, nullptr, -1, 0, 5.0f), strikeCalled);
}

TEST_F(StrikeTest, ANetworkClientSendsItsStrikeAndTheSecondSidesCallIsRefusedInAnyNetworkGame) {
  // Static so that the captureless isServer hook can read it, and set again on the next line
  // because the initialiser runs only once even if the test is repeated.
  static bool server = false;
  server = false;
  missionHooks.multiplayer = [] { return true; };
  missionHooks.isServer = [] { return server; };
  missionHooks.localCheckInId = [] { return 3; };
  missionHooks.sendPlayerArtillery = [](int32_t player, int32_t type, const vector_3d& at,
                                        int32_t seconds) {
    sentStrikes.push_back(SentStrike{player, type, at, seconds});
  };
  const size_t before = strikes().size();
  // A client sends the strike instead of making it: nothing is added to the lists and no counter
  // is spent. The message carries strike type 1 rather than object type 248, and 4.6 seconds
  // rounded to 5.
  EXPECT_EQ(callSupportStrike(248, &point, nullptr, -1, 0, 4.6f), strikeSent);
  ASSERT_EQ(sentStrikes.size(), 1u);
  EXPECT_EQ(sentStrikes[0].player, 3);
  EXPECT_EQ(sentStrikes[0].strikeType, 1);
  EXPECT_EQ(sentStrikes[0].point.x, point.x);
  EXPECT_EQ(sentStrikes[0].seconds, 5);
  EXPECT_EQ(strikes().size(), before);
  EXPECT_EQ(count(first, large), 5);

  // A script's second-side strike names no player: refused on a client and on the server.
  for (bool onServer : {false, true}) {
    // The refusal comes before any sending or making, so the message count stays at one and the
    // second commander keeps all five.
    server = onServer;
    EXPECT_EQ(callSupportStrike(248, &point, nullptr, 0, 1, 4.0f), strikeKeshInNetwork);
  }
  EXPECT_EQ(sentStrikes.size(), 1u);
  EXPECT_EQ(strikes().size(), before);
  EXPECT_EQ(count(second, large), 5);
}

// Converting a float outside the integer's range, or NaN, is undefined in C++, so the limits have
// to be handled before the conversion.
TEST(StrikeSecondsTest, TimeIsRoundedToWholeSecondsSaturatingAndNotANumberIsNought) {
  struct Case {
    float time;
    int32_t seconds;
  };
  // 2147483648 is one above the largest int32_t and saturates, while 2147483520 is the largest
  // float below it and converts exactly. The lower limit is itself a float and is kept.
  const Case cases[] = {{4.4f, 4},
                        {4.5f, 5},
                        {-1.0f, -1},
                        {0.0f, 0},
                        {NAN, 0},
                        {-NAN, 0},
                        {1e10f, INT32_MAX},
                        {INFINITY, INT32_MAX},
                        {2147483648.0f, INT32_MAX},
                        {2147483520.0f, 2147483520},
                        {-2147483648.0f, INT32_MIN},
                        {-1e10f, INT32_MIN},
                        {-INFINITY, INT32_MIN}};
  for (const Case& c : cases)
    EXPECT_EQ(strikeSeconds(c.time), c.seconds) << c.time;
}

TEST_F(StrikeTest, TheStrikeCountsDownItsRoundedTimeOrItsOwnForNoNumber) {
  struct Case {
    float time;
    float timeToImpact;
  };
  // NaN becomes 0 whole seconds, yet the strike reads -1, the same as for a time of -1, so 0 is
  // not taken as its countdown. For 1e12 the seconds stop at 2147483647, which as a float rounds
  // to 2147483648 on both sides of the comparison.
  const Case cases[] = {{7.6f, 8.0f}, {NAN, -1.0f}, {1e12f, 2147483647.0f}, {-1.0f, -1.0f}};
  for (const Case& c : cases) {
    const size_t before = strikes().size();
    EXPECT_EQ(callSupportStrike(249, &point, nullptr, -1, 0, c.time), strikeCalled);
    Artillery* strike = made(before);
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->timeToImpact, c.timeToImpact) << c.time;
  }
}

TEST_F(StrikeTest, ScriptStrikesGoThroughTheSameRulesWithOrWithoutTheInterface) {
  InterfaceObject iface;
  // The same sequence runs once with no interface and once with one attached, and has to give the
  // same strikes.
  for (InterfaceObject* attached : {static_cast<InterfaceObject*>(nullptr), &iface}) {
    theInterface = attached;
    seen(keshTeam, target->getPosition(), false);
    size_t before = strikes().size();
    qelMission().callStrike(248, &point, nullptr, false, 6.0f);
    Artillery* strike = made(before);
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->getObjectType()->typeId, 248);
    EXPECT_EQ(strike->timeToImpact, 6.0f);
    // The flag speaks for the second side.
    before = strikes().size();
    // Refused because the second side's sight of the target was just taken away. The same call
    // after the sight is restored succeeds, and both are measured against one count.
    qelMission().callStrike(248, nullptr, target, true, -1.0f);
    seen(keshTeam, target->getPosition(), true);
    EXPECT_EQ(made(before), nullptr) << "the second side did not see the target";
    qelMission().callStrike(248, nullptr, target, true, -1.0f);
    strike = made(before);
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->getObjectType()->typeId, 507);
  }
  // Each of the two passes makes one strike for each side, so 5 falls to 3; the refused calls cost
  // nothing.
  EXPECT_EQ(count(first, large), 3);
  EXPECT_EQ(count(second, large), 3);
}

} // namespace
