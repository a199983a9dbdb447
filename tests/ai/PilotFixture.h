#pragma once
// What the pilot tests share: a pilot whose order, target and movement operations (kept
// elsewhere in the pilot layer) only record what they are told, a unit to bind it to, a
// profile writer and a radio whose voice records what it says.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ai/Radio.h"
#include "ai/VornRider.h"
#include "core/VarEzaFile.h"
#include "support/TestFiles.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace pilottest {

// The operations of other subjects answer neutrally and record the calls the record and the
// alarms make. No `override` here: the fake stays a fake whatever the declarations become.
class TestRider : public VornRider {
public:
  GameObject* getLastTarget() { return lastTarget; }
  int32_t mainDecisionTree() { return 0; }
  int32_t getCurOrderCode() { return curTacOrder.code; }
  void clearCurTacOrder(int32_t resume) {
    curOrderClears.push_back(resume);
    curTacOrder = TacticalOrder();
  }
  void clearGroupOrder() {}
  int32_t orderMoveToPoint(int32_t, int32_t, int32_t, vector_3d, int32_t, uint32_t) { return 0; }
  int32_t orderMoveToObject(int32_t, int32_t, int32_t, GameObject*, int32_t, uint32_t) { return 0; }
  int32_t orderTraversePath(int32_t, int32_t, int32_t, _WayPath*, uint32_t) { return 0; }
  int32_t orderPatrolPath(int32_t, int32_t, int32_t, _WayPath*) { return 0; }
  int32_t orderPowerDown(int32_t, int32_t) { return 0; }
  int32_t orderPowerUp(int32_t a, int32_t b) {
    powerUps.emplace_back(a, b);
    return 0;
  }
  int32_t orderAttackObject(int32_t, int32_t, GameObject*, int32_t, int32_t, int32_t, int32_t,
                            uint32_t) {
    return 0;
  }
  int32_t orderWithdraw(int32_t, int32_t, vector_3d) { return 0; }
  GameObject* getCurrentTarget() { return attackOrders.target; }
  void setLastTarget(GameObject* target) {
    lastTarget = target;
    ++lastTargetSets;
  }
  float getLastTargetTime() { return lastTargetTime; }
  int32_t getAimedShotLocation() { return -1; }
  vector_3d getCurOrderPoint() { return vector_3d(); }
  void updateAttackerStatus(int32_t, float) {}
  MovePath* getMovePath() { return nullptr; }
  void pausePath() {}
  int32_t getMoveGoal(vector_3d&) { return 0; }
  float getYieldTime() { return -1.0f; }
  int32_t getAttackRangeCode() { return -5; }
  float getAttackDistance() { return -1.0f; }
  int32_t getMoveRun() { return 0; }
  int32_t calcMovePath(int32_t, uint32_t) { return 0; }
  void setPlayerTacOrder(const TacticalOrder&) {}
  void setGeneralTacOrder(const TacticalOrder&) {}
  void setAlarmTacOrder(const TacticalOrder& order, int32_t priority) {
    alarmOrders.emplace_back(order.code, priority);
  }
  void resumePath() {}
  void requestMovePath(int32_t, uint32_t) {}
  int32_t getNextWayPoint(vector_3d&, int32_t) { return 0; }
  void clearMoveOrders() {}
  int32_t setMoveGoal(int32_t, vector_3d*, GameObject*) { return 0; }
  void rethinkPath(uint32_t) {}

  std::vector<int32_t> curOrderClears;
  std::vector<std::pair<int32_t, int32_t>> powerUps;
  std::vector<std::pair<int32_t, int32_t>> alarmOrders;
  int32_t lastTargetSets = 0;
};

// A unit of a chosen class whose ejection answers what the test says.
class RiderUnit : public Mover {
public:
  explicit RiderUnit(int32_t kind = BattleVornClass, int32_t weight = 0) : weight(weight) {
    objectClass = kind;
  }
  int32_t handleEjection() override {
    ++ejections;
    if (ejects && pilot != nullptr)
      pilot->eject();
    return ejects;
  }
  int32_t getVornClass() override { return weight; }
  int32_t getAwake() override { return awake; }

  int32_t weight;
  int32_t ejects = 0;
  int32_t ejections = 0;
  int32_t awake = 1;
};

// Records every message it is asked to say; answers the count so far as the handle.
class RecordingVoice : public RadioVoice {
public:
  int32_t play(int32_t type) override {
    said().push_back(type);
    return static_cast<int32_t>(said().size());
  }
  static std::vector<int32_t>& said() {
    static std::vector<int32_t> messages;
    return messages;
  }
  static RadioVoice* open(const char*, int32_t, const char*) { return new RecordingVoice; }
};

// A profile in the settings format: blocks of "type key=value" lines.
struct ProfileText {
  std::string text = "VAReza \r\n";
  ProfileText& block(const std::string& name) {
    text += "[" + name + "]\r\n";
    return *this;
  }
  ProfileText& line(const std::string& typedKey) {
    text += typedKey + "\r\n";
    return *this;
  }
  std::string finish() const { return text + "OVTend \r\n"; }
};

// A complete profile: skills all `skill`, with or without a voice.
inline ProfileText fullProfile(int32_t skill = 50, bool voice = false) {
  ProfileText p;
  p.block("General").line("st Name=\"Ada Grane\"").line("st Callsign=\"Kite\"");
  if (voice)
    p.line("st pilotAudio=\"kite.pak\"");
  p.block("PersonalityTraits")
      .line("c Professionalism=61")
      .line("c Decorum=42")
      .line("c Aggressiveness=70")
      .line("c Courage=55");
  p.block("Skills");
  for (const char* key : {"Piloting", "Jumping", "Sensors", "Gunnery"})
    p.line(std::string("c ") + key + "=" + std::to_string(skill));
  p.block("Status").line("c Wounds=0");
  return p;
}

// Fresh pilot counts, frame values and hooks for each test.
class PilotTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetWorldState();
    turn = 1;
    scenarioTime = 100.0f;
    RecordingVoice::said().clear();
    previousOpener_ = setRadioVoiceOpener(nullptr);
    const float scale[4] = {60.0f, 75.0f, 85.0f, 999.0f};
    std::copy(scale, scale + 4, WarriorRankScale);
  }
  void TearDown() override {
    setRadioVoiceOpener(previousOpener_);
    resetWorldState();
  }

  // Reads a profile text into the pilot: the reader's result.
  int32_t readProfile(VornRider& pilot, const std::string& text) {
    const auto path = folder_.writeText("pilot.ovt", text);
    VarEzaFile file;
    const int32_t opened = file.open(path.c_str());
    if (opened != 0)
      return opened;
    return pilot.init(&file);
  }

  // A pilot with a recording voice, bound to a unit driven on this machine.
  void giveVoice(TestRider& pilot, RiderUnit& unit, int32_t skill = 50) {
    setRadioVoiceOpener(RecordingVoice::open);
    ASSERT_EQ(readProfile(pilot, fullProfile(skill, true).finish()), 0);
    ASSERT_NE(pilot.radio, nullptr);
    unit.setLocalMoverIndex(0);
    bind(pilot, unit);
  }

  static void bind(TestRider& pilot, RiderUnit& unit) {
    pilot.setVehicle(&unit);
    unit.pilot = &pilot;
  }

  testsupport::TempFolder folder_{"ironvale-pilot-"};

private:
  RadioVoiceOpener previousOpener_ = nullptr;
};

} // namespace pilottest
