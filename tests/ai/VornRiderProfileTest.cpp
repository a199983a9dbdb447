// The pilot profile reader: what a good profile fills, what a broken one answers, and the
// rank the skills give.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "PilotFixture.h"
#include "core/Random.h"
#include "support/SampleData.h"
#include "world/MoverRules.h"

using namespace pilottest;

namespace {

class VornRiderProfileTest : public PilotTest {};

TEST_F(VornRiderProfileTest, AFullProfileFillsTheRecord) {
  ProfileText p;
  p.block("General")
      .line("st Name=\"Ada Grane\"")
      .line("st Callsign=\"Kite\"")
      .line("l DescIndex=7")
      .line("b NotMineYet=TRUE")
      .line("uc OldPilot=3")
      .line("l PaintScheme=2")
      .block("PersonalityTraits")
      .line("c Professionalism=61")
      .line("c Decorum=42")
      .line("c Aggressiveness=70")
      .line("c Courage=55")
      .block("Skills")
      .line("c Piloting=80")
      .line("c Jumping=70")
      .line("c Sensors=60")
      .line("c Gunnery=90")
      .block("OriginalSkills")
      .line("c Piloting=40")
      .block("SkillPoints")
      .line("f Gunnery=12.5")
      .block("Status")
      .line("c Wounds=2");
  TestRider pilot;
  ASSERT_EQ(readProfile(pilot, p.finish()), 0);
  EXPECT_STREQ(pilot.name, "Ada Grane");
  EXPECT_STREQ(pilot.callsign, "Kite");
  // Neither a picture nor a name index stands in the profile, so both fields show the defaults:
  // the stock picture and -1.
  EXPECT_STREQ(pilot.picture, "pilotx.gif");
  EXPECT_EQ(pilot.descIndex, 7);
  EXPECT_EQ(pilot.nameIndex, -1);
  EXPECT_EQ(pilot.notMineYet, 1);
  EXPECT_EQ(pilot.oldPilot, 3);
  EXPECT_EQ(pilot.paintScheme, 2);
  EXPECT_EQ(pilot.aggressiveness, 70);
  EXPECT_EQ(pilot.currentCourage, 55);
  EXPECT_FLOAT_EQ(pilot.getSkill(gunnerySkill), 90.0f);
  // Original skills: the key given, else the skill; latest skills: the block is missing.
  const int8_t original[4] = {40, 70, 60, 90};
  const int8_t latest[4] = {80, 70, 60, 90};
  EXPECT_EQ(std::memcmp(pilot.originalSkills, original, 4), 0);
  EXPECT_EQ(std::memcmp(pilot.latestSkills, latest, 4), 0);
  EXPECT_FLOAT_EQ(pilot.skillPoints[gunnerySkill], 12.5f);
  EXPECT_FLOAT_EQ(pilot.skillPoints[pilotingSkill], 0.0f);
  EXPECT_FLOAT_EQ(pilot.getWounds(), 2.0f);
  // Mean 75: veteran.
  EXPECT_EQ(pilot.getRank(), 2);
  EXPECT_EQ(pilot.radio, nullptr);
}

// Each required key or block taken out of a good profile stops the read with the file's code.
TEST_F(VornRiderProfileTest, BrokenProfilesAnswerTheFilesCode) {
  // Built once and copied for each case, so exactly one piece is missing at a time.
  const std::string good = fullProfile().finish();
  struct Case {
    const char* cut;
    int32_t code;
  } cases[] = {
      {"[General]\r\n", ovtNoBlock},          {"st Name=\"Ada Grane\"\r\n", ovtNoKey},
      {"st Callsign=\"Kite\"\r\n", ovtNoKey}, {"[PersonalityTraits]\r\n", ovtNoBlock},
      {"c Courage=55\r\n", ovtNoKey},         {"[Skills]\r\n", ovtNoBlock},
      {"c Sensors=50\r\n", ovtNoKey},         {"[Status]\r\n", ovtNoBlock},
      {"c Wounds=0\r\n", ovtNoKey},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.cut);
    // Without this check a cut that matches nothing would leave the profile whole, and the case
    // would test nothing. The cuts include the line ending, so the entire line goes.
    ASSERT_NE(at, std::string::npos) << c.cut;
    text.erase(at, std::strlen(c.cut));
    TestRider pilot;
    EXPECT_EQ(readProfile(pilot, text), c.code) << c.cut;
  }
}

TEST_F(VornRiderProfileTest, AVoiceThatCannotOpenLeavesAVoicelessPilot) {
  // Read before an opener is installed, so the voice named in the profile cannot open. The read
  // still answers 0 and keeps the audio name; only the radio is missing.
  TestRider silent;
  ASSERT_EQ(readProfile(silent, fullProfile(50, true).finish()), 0);
  EXPECT_STREQ(silent.audioName, "kite.pak");
  EXPECT_STREQ(silent.videoName, "");
  EXPECT_EQ(silent.radio, nullptr);

  setRadioVoiceOpener(RecordingVoice::open);
  TestRider voiced;
  ASSERT_EQ(readProfile(voiced, fullProfile(50, true).finish()), 0);
  ASSERT_NE(voiced.radio, nullptr);
  EXPECT_EQ(voiced.radio->getOwner(), &voiced);
}

TEST_F(VornRiderProfileTest, RankFollowsTheMeanOfTheSkills) {
  // The rank steps up at a mean of 60, 75 and 85. The mean is not rounded up: 74, 74, 74 and 75
  // give 74.25 and stay at rank 1. Nor does a single weak skill hold the pilot back: 90, 90, 0 and
  // 60 average 60 and reach rank 1.
  struct Case {
    int32_t piloting, jumping, sensors, gunnery;
    int32_t rank;
  } cases[] = {
      {59, 59, 59, 59, 0}, {60, 60, 60, 60, 1},   {74, 74, 74, 75, 1}, {75, 75, 75, 75, 2},
      {85, 85, 85, 85, 3}, {100, 100, 70, 70, 3}, {0, 0, 0, 0, 0},     {90, 90, 0, 60, 1},
  };
  for (const Case& c : cases) {
    TestRider pilot;
    const int32_t values[4] = {c.piloting, c.jumping, c.sensors, c.gunnery};
    for (int32_t i = 0; i < 4; ++i)
      pilot.skillValues[i] = static_cast<float>(values[i]);
    // The skills were written straight into the record without reading a profile, so the rank has
    // to be worked out by hand.
    pilot.calcRank();
    EXPECT_EQ(pilot.getRank(), c.rank) << c.piloting << " " << c.gunnery;
  }
}

// Whether the pilot will eject is rolled once, from the seeded generator: a piloting skill
// of 70 or more ejects on every roll below 95.
TEST_F(VornRiderProfileTest, TheEjectRollFollowsPilotingAndTheSeed) {
  int32_t ejecting[2] = {0, 0};
  for (uint32_t n = 1; n <= 40; ++n) {
    // Unsigned multiplication wraps at 32 bits, which spreads the small n widely: n = 2 gives
    // 1013904226.
    const uint32_t seed = n * 2654435761u;
    for (int32_t i = 0; i < 2; ++i) {
      seedRandom(seed);
      TestRider pilot;
      ASSERT_EQ(readProfile(pilot, fullProfile(i == 0 ? 100 : -30).finish()), 0);
      ejecting[i] += pilot.willEject;
      // Seeding again replays the roll the reader made. This works only while the eject roll is
      // the first number drawn after the seed; an earlier draw in the pilot's set-up or in the
      // reader would make the two differ.
      seedRandom(seed);
      const int32_t roll = RandomNumber(100);
      // With a piloting skill of 100 the pilot ejects on rolls 0 to 94, with -30 on a roll of 0
      // alone.
      EXPECT_EQ(pilot.willEject, i == 0 ? roll < 95 : roll == 0) << seed;
    }
  }
  // About 38 of 40 and fewer than one of 40 are to be expected, so these bounds leave room for
  // chance while still showing that the skill matters.
  EXPECT_GT(ejecting[0], 30);
  EXPECT_LT(ejecting[1], 5);
}

} // namespace

namespace {

// The generator's pilots all read, and they span the ranks.
TEST_F(VornRiderProfileTest, TheSamplePilotsReadAndSpanTheRanks) {
  const std::filesystem::path warriors = testsupport::sampleDataFolder() / "data/missions/warriors";
  bool ranks[4] = {};
  for (const std::string& base : {std::string("pilot"), std::string("benchpilot")}) {
    // Files are numbered from 1 in both series, and these counts must match what the sample data
    // holds: a missing file fails the open below.
    const int32_t count = base == "pilot" ? 8 : 48;
    for (int32_t i = 1; i <= count; ++i) {
      const std::filesystem::path path = warriors / (base + std::to_string(i) + ".ovt");
      VarEzaFile file;
      ASSERT_EQ(file.open(path.c_str()), 0) << path;
      TestRider pilot;
      ASSERT_EQ(pilot.init(&file), 0) << path;
      EXPECT_NE(pilot.callsign, nullptr);
      // The rank is used as an index, so it has to lie between 0 and 3.
      ranks[pilot.getRank()] = true;
    }
  }
  EXPECT_TRUE(ranks[0] && ranks[1] && ranks[2] && ranks[3]);
}

} // namespace
