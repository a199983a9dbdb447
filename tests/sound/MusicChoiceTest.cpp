// The choice of tune during a mission, on the sample skirmish: its pilots decide whether the
// battle is a fight (a pilot with a live target), and the world's flags tell of contact and
// losses. A table of single choices, then the sequences of several frames: the end of a fight,
// two losses in quick succession, and a script's tune holding the choice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../mission/SampleScenarioOptions.h"
#include "MusicFixture.h"
#include "ai/VornRider.h"
#include "core/Random.h"
#include "mission/Mission.h"
#include "mission/Scenario.h"
#include "sound/SoundRandom.h"
#include "support/SampleData.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

// Every tune the choice can ask for, and one for the script.
constexpr int32_t scriptTuneNumber = 3;
const std::vector<int32_t> chosenTunes = {5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19, 21};

class MusicChoiceTest : public MusicFixture {
protected:
  void SetUp() override {
    MusicFixture::SetUp();
    ASSERT_EQ(testsupport::writeSampleData(data.path), 0);
    ASSERT_EQ(battle.init("skirmish", nullptr, sampleScenarioOptions(data.path.string())), 0);
    started = true;
    savedDemo = InDemo;
    // The start delay is over: the opening tune has started. Frames of a second, as before.
    startMusic = 0;
    frameLength = 1.0f;
    inContact = enemyDestroyed = friendlyDestroyed = 0;
    seedSoundRandom(7);

    Tunes tunes{{scriptTuneNumber, "script"}};
    for (int32_t tune : chosenTunes)
      tunes[tune] = "tune" + std::to_string(tune);
    loadTunes(tunes);
    findFighters();
  }

  void TearDown() override {
    InDemo = savedDemo;
    inContact = enemyDestroyed = friendlyDestroyed = 0;
    if (started)
      battle.destroy();
    MusicFixture::TearDown();
  }

  // A pilot of the battle and a unit of the other side it can aim at.
  void findFighters() {
    for (uint32_t w = 1; w <= battle.numWarriors && pilot == nullptr; ++w) {
      VornRider* candidate = battle.warriors[w];
      if (candidate != nullptr && candidate->getStatus() == 0 && candidate->getVehicle() != nullptr)
        pilot = candidate;
    }
    ASSERT_NE(pilot, nullptr);
    for (BaseObject* entry : MoverRoster) {
      auto* unit = dynamic_cast<Mover*>(entry);
      if (unit != nullptr && enemy == nullptr && unit->isDestroyed() == 0 &&
          unit->getAlignment() != pilot->getVehicle()->getAlignment())
        enemy = unit;
    }
    ASSERT_NE(enemy, nullptr);
  }

  // The battle is a fight while some pilot has a live target.
  void fight(bool on) {
    for (uint32_t w = 1; w <= battle.numWarriors; ++w)
      if (VornRider* other = battle.warriors[w])
        other->setLastTarget(nullptr);
    if (on)
      pilot->setLastTarget(enemy);
  }

  // The chosen tune current and streaming on the slot that fades in (or plays alone), or -1.
  int32_t playingTune() {
    if (sound->currentTune < 0)
      return -1;
    const int32_t channel = sound->streamB.active && sound->streamB.fade >= 0.0f &&
                                    (!sound->streamA.active || sound->streamA.fade < 0.0f)
                                ? musicChannelB
                                : musicChannelA;
    return streaming(channel) == tunePath("tune" + std::to_string(sound->currentTune))
               ? sound->currentTune
               : -1;
  }

  // Lets the fades finish without choosing anew (no scenario for those frames).
  void settle() {
    Scenario* const running = scenario;
    scenario = nullptr;
    for (int32_t i = 0; i < 3; ++i)
      sound->updateMusic();
    scenario = running;
  }

  // The flags of the kinds of tune, in the order of SoundSystem's fields.
  std::vector<bool> kinds() const {
    return {sound->contactTune,      sound->combatTune, sound->enemyKillTune,
            sound->friendlyKillTune, sound->scriptTune, sound->ambientTune};
  }

  testsupport::TempFolder data;
  Scenario battle;
  bool started = false;
  int32_t savedDemo = 0;
  VornRider* pilot = nullptr;
  Mover* enemy = nullptr;
};

enum Kind { contact, combat, enemyKill, friendlyKill, script, ambient, none };

TEST_F(MusicChoiceTest, OneChoiceFollowsTheStateOfTheBattle) {
  struct Case {
    const char* what;
    Kind playing; // the kind of tune current before the frame (none: no tune)
    bool combat, contactFlag, enemyLoss, friendlyLoss, demo;
    int32_t low, high; // the tune chosen, within these; -1: no new tune
    bool loops;
    Kind chosen;
    bool contactAfter, enemyLossAfter, friendlyLossAfter;
  };
  const std::vector<Case> cases = {
      {"quiet", none, false, false, false, false, false, 21, 21, true, ambient, false, false,
       false},
      {"contact", none, false, true, false, false, false, 5, 7, false, contact, false, false,
       false},
      {"combat", none, true, false, false, false, false, 14, 19, true, combat, false, false, false},
      {"combat before contact", none, true, true, false, false, false, 14, 19, true, combat, true,
       false, false},
      {"losses wait for a tune", none, false, false, true, true, false, 21, 21, true, ambient,
       false, true, true},
      {"an enemy lost", ambient, false, false, true, false, false, 12, 12, false, enemyKill, false,
       false, false},
      {"a friend lost", ambient, false, false, false, true, false, 13, 13, false, friendlyKill,
       false, false, false},
      {"both lost: the enemy first", ambient, false, false, true, true, false, 12, 12, false,
       enemyKill, false, false, true},
      {"a fight begins", ambient, true, false, false, false, false, 14, 19, true, combat, false,
       false, false},
      {"a fight goes on", combat, true, false, false, false, false, -1, -1, false, combat, false,
       false, false},
      {"a loss in a fight", combat, true, false, true, false, false, 12, 12, false, enemyKill,
       false, false, false},
      {"a fight after a loss", enemyKill, true, false, false, false, false, -1, -1, false,
       enemyKill, false, false, false},
      {"a fight ends", combat, false, true, false, false, false, 5, 7, false, contact, false, false,
       false},
      {"a fight ends in the demo", combat, false, false, false, false, true, 21, 21, true, ambient,
       false, false, false},
      {"a script tune holds", script, true, false, true, false, false, -1, -1, false, script, false,
       true, false},
      {"contact while a tune plays", ambient, false, true, false, false, false, -1, -1, false,
       ambient, true, false, false},
  };
  const int32_t kindTune[] = {5, 14, 12, 13, scriptTuneNumber, 21};
  bool SoundSystem::*kindFlag[] = {&SoundSystem::contactTune,   &SoundSystem::combatTune,
                                   &SoundSystem::enemyKillTune, &SoundSystem::friendlyKillTune,
                                   &SoundSystem::scriptTune,    &SoundSystem::ambientTune};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sound->purgeMusic();
    if (c.playing != none) {
      ASSERT_EQ(sound->playDigitalMusic(kindTune[c.playing], true), 0);
      settle();
      (*sound).*kindFlag[c.playing] = true;
    }
    const int32_t before = sound->currentTune;
    const int32_t made = output.made;
    fight(c.combat);
    inContact = c.contactFlag;
    enemyDestroyed = c.enemyLoss;
    friendlyDestroyed = c.friendlyLoss;
    InDemo = c.demo;

    sound->updateMusic();

    EXPECT_EQ(inCombat, c.combat ? 1 : 0);
    if (c.low < 0) {
      EXPECT_EQ(output.made, made);
      EXPECT_EQ(sound->currentTune, before);
    } else {
      EXPECT_EQ(output.made, made + 1);
      EXPECT_GE(sound->currentTune, c.low);
      EXPECT_LE(sound->currentTune, c.high);
      EXPECT_EQ(playingTune(), sound->currentTune);
      const int32_t channel = c.playing == none ? musicChannelA : musicChannelB;
      EXPECT_EQ(output.at(channel)->looping, c.loops);
    }
    std::vector<bool> expected(6, false);
    expected[c.chosen] = true;
    EXPECT_EQ(kinds(), expected);
    EXPECT_EQ(inContact, c.contactAfter ? 1 : 0);
    EXPECT_EQ(enemyDestroyed, c.enemyLossAfter ? 1 : 0);
    EXPECT_EQ(friendlyDestroyed, c.friendlyLossAfter ? 1 : 0);
  }
}

TEST_F(MusicChoiceTest, TheRandomTunesComeFromTheSoundsOwnGenerator) {
  // Whether and when a tune is chosen depends on playback: the game's generator stays where
  // it was, so a run with sound plays the same battle as one without.
  struct Case {
    bool combat;
    int32_t first, count;
  };
  for (const Case& c : {Case{true, 14, 6}, Case{false, 5, 3}}) {
    for (uint32_t seed : {1u, 2u, 3u, 40u}) {
      SCOPED_TRACE(seed);
      sound->purgeMusic();
      seedSoundRandom(seed);
      const int32_t expected = c.first + soundRandomNumber(c.count);
      seedSoundRandom(seed);
      fight(c.combat);
      inContact = 1;
      const uint32_t gameState = randomState();
      sound->updateMusic();
      EXPECT_EQ(sound->currentTune, expected);
      EXPECT_EQ(randomState(), gameState);
    }
  }
}

TEST_F(MusicChoiceTest, NothingIsChosenBeforeTheOpeningTuneOrWithoutAScenario) {
  struct Case {
    const char* what;
    std::function<void()> hold;
  };
  Scenario* const running = scenario;
  const std::vector<Case> cases = {
      {"start delay", [] { startMusic = 1; }},
      {"no scenario", [] { scenario = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.hold();
    fight(true);
    for (int32_t i = 0; i < 3; ++i)
      sound->updateMusic();
    EXPECT_EQ(output.made, 0);
    EXPECT_EQ(sound->currentTune, -1);
    startMusic = 0;
    scenario = running;
  }
}

TEST_F(MusicChoiceTest, AFightThatEndsGivesAContactTuneOnceThenTheQuietTuneLoops) {
  fight(true);
  sound->updateMusic();
  const int32_t combatTune = sound->currentTune;
  ASSERT_GE(combatTune, 14);
  ASSERT_LE(combatTune, 19);
  for (int32_t i = 0; i < 3; ++i)
    sound->updateMusic();
  EXPECT_EQ(sound->currentTune, combatTune);
  EXPECT_EQ(output.made, 1);

  fight(false);
  sound->updateMusic();
  const int32_t contactTune = sound->currentTune;
  ASSERT_GE(contactTune, 5);
  ASSERT_LE(contactTune, 7);
  EXPECT_EQ(streaming(musicChannelB), tunePath("tune" + std::to_string(contactTune)));
  EXPECT_FALSE(output.at(musicChannelB)->looping);
  EXPECT_EQ(sound->streamA.fade, -2.0f);
  // The contact tune plays to its end; nothing else starts meanwhile.
  for (int32_t i = 0; i < 4; ++i)
    sound->updateMusic();
  EXPECT_FALSE(sound->streamA.active);
  EXPECT_EQ(sound->currentTune, contactTune);
  EXPECT_EQ(output.made, 2);

  output.finish(musicChannelB);
  sound->updateMusic();
  EXPECT_EQ(sound->currentTune, tuneQuiet);
  EXPECT_EQ(streaming(musicChannelA), tunePath("tune21"));
  EXPECT_TRUE(output.at(musicChannelA)->looping);
  EXPECT_TRUE(sound->ambientTune);
  for (int32_t i = 0; i < 4; ++i)
    sound->updateMusic();
  EXPECT_EQ(output.made, 3);
}

TEST_F(MusicChoiceTest, TwoEnemyLossesInQuickSuccessionGiveOneKillTune) {
  sound->updateMusic();
  ASSERT_EQ(sound->currentTune, tuneQuiet);
  settle();

  enemyDestroyed = 1;
  sound->updateMusic();
  EXPECT_EQ(sound->currentTune, tuneEnemyKill);
  EXPECT_EQ(enemyDestroyed, 0);
  sound->updateMusic();
  // The second loss while the kill tune plays is cleared unheard.
  enemyDestroyed = 1;
  sound->updateMusic();
  EXPECT_EQ(enemyDestroyed, 0);
  EXPECT_EQ(sound->currentTune, tuneEnemyKill);
  EXPECT_EQ(output.made, 2);

  settle();
  output.finish(musicChannelB);
  sound->updateMusic();
  EXPECT_EQ(sound->currentTune, tuneQuiet);
  EXPECT_EQ(output.made, 3);
}

TEST_F(MusicChoiceTest, AScriptTuneHoldsTheChoiceUntilItEnds) {
  sound->updateMusic();
  ASSERT_EQ(sound->currentTune, tuneQuiet);
  settle();

  sound->playQelDigitalMusic(scriptTuneNumber);
  ASSERT_EQ(sound->currentTune, scriptTuneNumber);
  settle();
  fight(true);
  enemyDestroyed = 1;
  for (int32_t i = 0; i < 3; ++i)
    sound->updateMusic();
  sound->playQelDigitalMusic(tuneQuiet);
  EXPECT_EQ(sound->currentTune, scriptTuneNumber);
  EXPECT_EQ(output.made, 2);

  // Its end frees the choice: the fight comes first when no tune plays.
  output.finish(musicChannelB);
  sound->updateMusic();
  EXPECT_FALSE(sound->scriptTune);
  EXPECT_GE(sound->currentTune, 14);
  EXPECT_LE(sound->currentTune, 19);
  EXPECT_TRUE(sound->combatTune);
  EXPECT_EQ(enemyDestroyed, 1);
}

} // namespace
