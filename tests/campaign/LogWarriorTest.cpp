/*
 * Checks how pilot records are read, ranked, wounded, healed, listed and replaced. Apart from the
 * ranking table, each test writes profiles to disk or into a packet file, reads them through a
 * LogWarriorList and compares the resulting records, return codes and error texts. Pilot ids come
 * from the counter nextPilotId in the fixture's log, so the order in which a test adds pilots
 * fixes the ids it expects. The roster and the assigned list hold the same kind of record, and a
 * pilot extracted from one can be added to the other.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "campaign/LogWarriorRank.h"
#include "campaign/LogisticsError.h"
#include "campaign/PurchaseOfferFixture.h"
#include "core/PacketFile.h"

namespace {

using offertest::LogisticsFixture;
using offertest::pilotProfile;

// The rank is the index of the first threshold above the weighted average. Skills 50, 60, 70 and
// 80 with equal weights average 65, which is under 75 but not under 60, so the rank is 1. An
// average equal to a threshold passes it: 85 gives 3, not 2.
TEST(LogWarriorRank, WeightedAverageAgainstTheThresholds) {
  // The last value is more than an int8_t skill can reach, so with non-negative weights an average
  // finds a rank. The other scale ends at 90 to let 95 run past its end.
  const float defaults[4] = {60, 75, 85, 999};
  const float low[4] = {60, 75, 85, 90};
  struct Case {
    int8_t skills[4]; // piloting, jumping, sensors, gunnery
    float weights[4];
    const float* scale;
    // Rank passed in, which must come back unchanged when the skills decide none.
    int32_t before;
    int32_t rank;
  } const cases[] = {
      {{50, 60, 70, 80}, {1, 1, 1, 1}, defaults, 0, 1},
      {{85, 85, 85, 85}, {1, 1, 1, 1}, defaults, 0, 3},
      {{10, 10, 10, 80}, {0, 0, 0, 1}, defaults, 0, 2},
      {{59, 59, 59, 59}, {1, 1, 1, 1}, defaults, 3, 0},
      // Above every threshold the rank is kept: a new record's 0, a known pilot's own.
      {{95, 95, 95, 95}, {1, 1, 1, 1}, low, 0, 0},
      {{95, 95, 95, 95}, {1, 1, 1, 1}, low, 2, 2},
      // Weights summing to 0 give no average: the rank is kept.
      {{80, 80, 80, 80}, {1, -1, 0, 0}, defaults, 1, 1},
      {{80, 80, 80, 80}, {0, 0, 0, 0}, defaults, 2, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rankFromSkills(c.skills, c.weights, c.scale, c.before), c.rank)
        << int(c.skills[0]) << " weights " << c.weights[0] << c.weights[1];
}

class LogWarriorTest : public LogisticsFixture {
protected:
  // Writes the profile under the given name and reads it back through the roster, so the name
  // becomes the file name while the callsign comes from the profile text. A failed read is
  // recorded without stopping the test, so callers that use the pointer assert it first.
  LogWarrior* add(const std::string& name, const offertest::OvtText& profile, int32_t sorted = 1) {
    writePilot(name, profile);
    LogWarrior* pilot = nullptr;
    EXPECT_EQ(log.roster->addWarrior(name.c_str(), sorted, &pilot), 0) << logisticsErrorText();
    return pilot;
  }
  // Joins the callsigns from the head on with single spaces, so one comparison covers both
  // membership and order. An empty list gives an empty string.
  std::string callsigns(const LogWarriorList& list) const {
    std::string out;
    for (const LogWarrior* p = list.head; p != nullptr; p = p->next)
      out += std::string(out.empty() ? "" : " ") + p->callsign;
    return out;
  }
};

TEST_F(LogWarriorTest, ProfileReadsEveryField) {
  offertest::OvtText profile = pilotProfile("Ace", 70, 2);
  profile.block("Affinities",
                {"c VornClass=1", "c VornType=2", "c WeaponClass=3", "uc[2] WeaponTypes=4,5"});
  profile.block("SkillPoints", {"f Gunnery=2.5"});
  profile.block("OriginalSkills", {"c Piloting=40"});
  profile.set("General", "Sold", "b Sold=TRUE");
  LogWarrior* pilot = add("lp01", profile);
  ASSERT_NE(pilot, nullptr);
  EXPECT_STREQ(pilot->profileFileName, "lp01");
  EXPECT_STREQ(pilot->name, "Ace Name");
  EXPECT_STREQ(pilot->callsign, "Ace");
  EXPECT_STREQ(pilot->brainFile, "brain");
  EXPECT_EQ(pilot->nameIndex, 2);
  EXPECT_EQ(pilot->paintScheme, 1);
  EXPECT_EQ(pilot->rank, 1);
  EXPECT_EQ(pilot->courage, 20);
  EXPECT_EQ(pilot->originalSkills[0], 40);
  EXPECT_EQ(pilot->originalSkills[3], 70); // a key the block lacks takes the current skill
  EXPECT_EQ(pilot->startingSkills[1], 70);
  // Gunnery is the fourth skill, after piloting, jumping and sensors, so its points land at index
  // 3.
  EXPECT_FLOAT_EQ(pilot->skillPoints[3], 2.5f);
  EXPECT_EQ(pilot->weaponTypes[1], 5);
  EXPECT_EQ(pilot->sold, 1);
  // Health is 6 less the wounds, here 6 - 2 = 4.
  EXPECT_FLOAT_EQ(pilot->health, 4.0f);
  EXPECT_EQ(pilot->unused1, -1);
  EXPECT_EQ(pilot->pilotId, 1);
  EXPECT_EQ(log.nextPilotId, 2);
}

// Wounds are held between 0 and 6 and health is what remains of 6: 5 wounds leave 1, 9 are cut to
// 6 and leave 0, and -3 counts as 0 and leaves 6. Health 0 also sets the status to 4 and marks the
// pilot sold.
TEST_F(LogWarriorTest, WoundsClampAndDecideDeath) {
  struct Case {
    int32_t wounds;
    float health;
    int32_t status;
    int32_t sold;
  } const cases[] = {{0, 6, 0, 0}, {5, 1, 0, 0}, {6, 0, 4, 1}, {9, 0, 4, 1}, {-3, 6, 0, 0}};
  int32_t n = 0;
  for (const Case& c : cases) {
    const std::string name = "w" + std::to_string(n++);
    LogWarrior* pilot = add(name, pilotProfile(name, 50, c.wounds));
    ASSERT_NE(pilot, nullptr);
    EXPECT_FLOAT_EQ(pilot->health, c.health) << c.wounds;
    // Health could come out right while the stored wounds stayed out of range, so the wounds are
    // checked on their own.
    EXPECT_GE(pilot->wounds, 0.0f);
    EXPECT_LE(pilot->wounds, 6.0f);
    EXPECT_EQ(pilot->status, c.status) << c.wounds;
    EXPECT_EQ(pilot->sold, c.sold) << c.wounds;
  }
}

// Points come off the wounds down to 0, and health rises to match: 3 wounds less 2 points leave 1
// and health 5, while 5 points leave 0 and not -2. A pilot with 6 wounds is dead and keeps them
// even against 9 points, and a sold one keeps its 2.
TEST_F(LogWarriorTest, HealSparesTheDeadAndTheSold) {
  struct Case {
    int32_t wounds;
    bool sold;
    float points;
    float wounded;
    float health;
  } const cases[] = {{3, false, 2, 1, 5},
                     {3, false, 5, 0, 6},
                     {3, false, 3, 0, 6},
                     {6, false, 9, 6, 0},
                     {2, true, 5, 2, 4}};
  int32_t n = 0;
  for (const Case& c : cases) {
    // Healing works on the whole list, so the roster is cleared before each case. Pilot pointers
    // from the case before must not be used after this.
    log.roster->destroy();
    offertest::OvtText profile = pilotProfile("p", 50, c.wounds);
    if (c.sold)
      profile.set("General", "Sold", "b Sold=TRUE");
    LogWarrior* pilot = add("h" + std::to_string(n++), profile);
    ASSERT_NE(pilot, nullptr);
    log.roster->heal(c.points);
    // The counter has already moved on, so a failure in the first case prints 1.
    EXPECT_FLOAT_EQ(pilot->wounds, c.wounded) << n;
    EXPECT_FLOAT_EQ(pilot->health, c.health) << n;
  }
}

// Lower ranks come first, so Green with skills of 40 leads the pilots with 70, and equal ranks go
// by callsign.
TEST_F(LogWarriorTest, SortedListsGoByRankThenCallsign) {
  add("a", pilotProfile("Bravo", 70));
  add("b", pilotProfile("Alpha", 70));
  add("c", pilotProfile("Green", 40));
  add("d", pilotProfile("Alpha", 70)); // an equal pilot goes before its twin
  EXPECT_EQ(callsigns(*log.roster), "Green Alpha Alpha Bravo");
  // Both Alphas look the same in the joined text, so the id tells them apart: 4 is the one added
  // last.
  EXPECT_EQ(log.roster->head->next->pilotId, 4);
  add("e", pilotProfile("Zulu", 10), 0); // unsorted: at the front
  EXPECT_EQ(callsigns(*log.roster), "Zulu Green Alpha Alpha Bravo");
}

// Some calls take a pilot id and others a position from 0. With ids 1 to 3 at positions 0 to 2,
// the numbers are chosen so that mixing the two up gives a different answer.
TEST_F(LogWarriorTest, LookupsAndRemovals) {
  add("lp01", pilotProfile("One", 50));
  add("lp02", pilotProfile("Two", 60));
  add("lp03", pilotProfile("Three", 70));
  LogWarriorList& roster = *log.roster;
  char buffer[16];
  // Id 2 is the second pilot; read as a position, 2 would give lp03.
  EXPECT_EQ(roster.getWarriorProfile(2, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "lp02");
  EXPECT_EQ(roster.getWarriorBrain(3, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "brain");
  EXPECT_EQ(roster.getWarriorProfile(9, buffer, sizeof buffer), -1);
  EXPECT_EQ(roster.exists("Two"), 1);
  EXPECT_EQ(roster.exists("two"), 0);
  EXPECT_EQ(roster.getID(0), 1);
  EXPECT_EQ(roster.getID(3), -1);
  LogWarrior* out = nullptr;
  // A position out of range has to leave the caller's pointer null as well as return -1.
  EXPECT_EQ(roster.getWarriorInfo(-1, &out), -1);
  EXPECT_EQ(out, nullptr);
  roster.setDeployed(1, 1);
  ASSERT_EQ(roster.getWarriorInfo(1, &out), 0);
  EXPECT_EQ(out->deployed, 1);
  EXPECT_EQ(roster.getWarriorIndex(out), 1);

  // Removal goes by id: Two has id 2, while position 2 is held by Three. A second try finds no
  // such id.
  EXPECT_EQ(roster.removeWarrior(2), 0);
  EXPECT_EQ(roster.removeWarrior(2), -1);
  EXPECT_EQ(callsigns(roster), "One Three");
  LogWarrior* taken = nullptr;
  // Extraction goes by position and unlinks the record without destroying it, so the same record
  // can be linked into the assigned list below.
  EXPECT_EQ(roster.extractWarrior(1, &taken), 0);
  EXPECT_EQ(callsigns(roster), "One");
  LogWarrior* none = nullptr;
  EXPECT_EQ(roster.extractWarrior(1, &none), -1);
  EXPECT_EQ(none, nullptr);
  ASSERT_EQ(roster.extractWarrior(0, &out), 0);
  EXPECT_EQ(roster.getWarriorCount(), 0);
  log.assignedWarriors->addWarrior(taken, 1);
  log.assignedWarriors->addWarrior(out, 1);
  EXPECT_EQ(callsigns(*log.assignedWarriors), "One Three");
  // Three stands behind One here, so null is not its true predecessor and the list has to look for
  // it.
  EXPECT_EQ(log.assignedWarriors->deleteWarrior(taken, nullptr), 0); // previous corrected
  EXPECT_EQ(log.assignedWarriors->removeWarriorAtIndex(0), 0);
  EXPECT_EQ(log.assignedWarriors->removeWarriorAtIndex(0), -1);
}

TEST_F(LogWarriorTest, EachMissingBlockOrKeyIsRefusedWithItsText) {
  struct Case {
    const char* block;
    // An empty key takes the whole block out of the profile.
    const char* key;
    const char* text;
  } const cases[] = {
      {"General", "", "General"},
      {"General", "Name", " Could not find Name in General Block "},
      {"General", "NameIndex", " Could not find NameIndex in Pilot General Block "},
      {"General", "Callsign", " Could not find Callsign in Pilot General Block "},
      {"General", "Picture", " Could not find Picture in Pilot General Block "},
      {"General", "pilotVideo", " Could not find Pilotvideo in Pilot General Block "},
      {"General", "pilotAudio", " Could not find Pilotaudio in Pilot General Block "},
      {"General", "Brain", " Could not find Brain in Pilot General Block "},
      {"General", "paintScheme", " Could not find paintScheme in General Block "},
      {"PersonalityTraits", "", " Could not find PersonalityTraits Block "},
      {"PersonalityTraits", "Courage", " Could not find courage in PersonalityTraits Block "},
      {"Skills", "", " Could not find Skills Block "},
      {"Skills", "Sensors", " Could not find Sensors in Skills Block "},
      {"Status", "", " Could not find Status Block "},
      {"Status", "Wounds", " Could not find Wounds in Skills Block "},
  };
  // A good pilot stays in the roster throughout, so a refused record that was linked anyway would
  // show up beside it.
  add("keep", pilotProfile("Kept", 50));
  for (const Case& c : cases) {
    writePilot("bad", offertest::OvtText(pilotProfile("Bad", 50)).without(c.block, c.key));
    // The text of the case before is wiped, so it cannot satisfy the search below.
    clearLogisticsError();
    EXPECT_EQ(log.roster->addWarrior("bad", 1), logisticsBadFile) << c.block << "/" << c.key;
    EXPECT_NE(std::string(logisticsErrorText()).find(c.text), std::string::npos)
        << c.block << "/" << c.key << ": " << logisticsErrorText();
    EXPECT_EQ(callsigns(*log.roster), "Kept");
  }
  // An Affinities block must be whole; a name that is no plain base name opens nothing.
  offertest::OvtText partial = pilotProfile("Bad", 50);
  partial.block("Affinities", {"c VornClass=1"});
  writePilot("bad", partial);
  EXPECT_EQ(log.roster->addWarrior("bad", 1), logisticsBadFile);
  EXPECT_NE(log.roster->addWarrior("../warriors/keep", 1), 0);
  EXPECT_EQ(log.roster->addWarrior("absent", 1), logisticsNoFile);
  EXPECT_EQ(log.roster->getWarriorCount(), 1);
  // Refused profiles take no pilot id.
  EXPECT_EQ(log.nextPilotId, 2);
}

// A packet is matched to a roster pilot by callsign. The three packets stand for a match, a
// callsign the roster lacks and a profile missing a key; position 7 is past the last packet.
TEST_F(LogWarriorTest, ReplaceTakesTheResultsOfTheSameCallsign) {
  add("lp01", pilotProfile("Ace", 50));
  add("lp02", pilotProfile("Bee", 50));
  offertest::OvtText result = pilotProfile("Ace", 80, 6);
  result.set("General", "Ejected", "b Ejected=TRUE");
  offertest::OvtText stranger = pilotProfile("Nobody", 80);
  offertest::OvtText damaged = pilotProfile("Bee", 90);
  damaged.without("Skills", "Gunnery");
  const std::string path = writePackets("results.pak", {result, stranger, damaged});
  PacketFile file;
  ASSERT_EQ(file.open(path.c_str()), 0);
  // Deployed is set beforehand so that the 0 expected after the replacement shows it was cleared.
  log.roster->setDeployed(0, 1);

  EXPECT_EQ(log.roster->replaceWarrior(&file, 0), 0);
  LogWarrior* ace = log.roster->head;
  EXPECT_STREQ(ace->callsign, "Ace");
  // The replaced pilot takes the next free id, 3, after the two handed out above.
  EXPECT_EQ(ace->pilotId, 3);
  EXPECT_EQ(ace->skills[3], 80);
  EXPECT_EQ(ace->rank, 2);
  EXPECT_EQ(ace->status, warriorDeadStatus);
  EXPECT_EQ(ace->sold, 1);
  EXPECT_EQ(ace->ejected, 1);
  EXPECT_EQ(ace->deployed, 0);
  EXPECT_STREQ(ace->profileFileName, "lp01"); // names and files are kept

  EXPECT_EQ(log.roster->replaceWarrior(&file, 1), 5);
  EXPECT_EQ(log.roster->replaceWarrior(&file, 2), logisticsBadFile);
  EXPECT_EQ(log.roster->replaceWarrior(&file, 7), logisticsNoFile);
  LogWarrior* bee = ace->next;
  // The damaged packet carried skills of 90 for this callsign, so 50 shows that the refusal came
  // before the record was touched.
  EXPECT_EQ(bee->skills[0], 50);
  EXPECT_EQ(bee->pilotId, 2);

  // Packets read as new pilots keep no file name.
  LogWarrior* fromPacket = nullptr;
  // Adding needs no matching callsign, so the packet that could not replace anyone is accepted
  // here.
  ASSERT_EQ(log.assignedWarriors->addWarrior(&file, 1, 1, &fromPacket), 0);
  EXPECT_STREQ(fromPacket->profileFileName, "");
  EXPECT_EQ(log.assignedWarriors->addWarrior(&file, 2, 1), logisticsBadFile);
  file.close();
}

} // namespace
