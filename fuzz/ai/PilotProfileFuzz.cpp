// A pilot profile of arbitrary bytes read into a pilot: a non-zero result is the file's coded
// error; a crash, leak or read out of bounds is a finding.

#include "../world/WorldFuzz.h"
#include "ai/VornRider.h"

namespace {

// The pilot's order, target and movement operations are not reached by the profile reader;
// they answer neutrally (no `override`: the fuzz pilot builds whatever those become).
class FuzzRider : public VornRider {
public:
  GameObject* getLastTarget() { return nullptr; }
  int32_t mainDecisionTree() { return 0; }
  int32_t getCurOrderCode() { return 0; }
  void clearCurTacOrder(int32_t) {}
  void clearGroupOrder() {}
  int32_t orderMoveToPoint(int32_t, int32_t, int32_t, vector_3d, int32_t, uint32_t) { return 0; }
  int32_t orderMoveToObject(int32_t, int32_t, int32_t, GameObject*, int32_t, uint32_t) { return 0; }
  int32_t orderTraversePath(int32_t, int32_t, int32_t, _WayPath*, uint32_t) { return 0; }
  int32_t orderPatrolPath(int32_t, int32_t, int32_t, _WayPath*) { return 0; }
  int32_t orderPowerDown(int32_t, int32_t) { return 0; }
  int32_t orderPowerUp(int32_t, int32_t) { return 0; }
  int32_t orderAttackObject(int32_t, int32_t, GameObject*, int32_t, int32_t, int32_t, int32_t,
                            uint32_t) {
    return 0;
  }
  int32_t orderWithdraw(int32_t, int32_t, vector_3d) { return 0; }
  GameObject* getCurrentTarget() { return nullptr; }
  void setLastTarget(GameObject*) {}
  float getLastTargetTime() { return -1.0f; }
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
  void setAlarmTacOrder(const TacticalOrder&, int32_t) {}
  void resumePath() {}
  void requestMovePath(int32_t, uint32_t) {}
  int32_t getNextWayPoint(vector_3d&, int32_t) { return 0; }
  void clearMoveOrders() {}
  int32_t setMoveGoal(int32_t, vector_3d*, GameObject*) { return 0; }
  void rethinkPath(uint32_t) {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("pilot.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  auto* pilot = new FuzzRider;
  if (pilot == nullptr)
    return 0;
  try {
    pilot->init(&file);
    pilot->calcRank();
  } catch (const world_fuzz::Raised&) {
  }
  pilot->destroy();
  delete pilot;
  return 0;
}
