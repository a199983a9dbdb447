#pragma once
// A lance: up to 12 movers with a point unit. It hands group orders to its members' pilots,
// spreads jump destinations over free map cells and relays group events to the members'
// pilots as alarms. A member's own group pointer is set and cleared together with its place.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
class Mover;
class Pilot;
class TacticalOrder;
struct _WayPath;

inline constexpr int32_t maxGroupMovers = 12;

// Destination x at or below this marks a mover for which no free cell was found.
inline constexpr float noJumpGoal = -99000.0f;

class MoverGroup {
public:
  MoverGroup() = default;
  MoverGroup(const MoverGroup&) = delete;
  MoverGroup& operator=(const MoverGroup&) = delete;
  // The members still in it forget the group, so none keeps a pointer to it once it is gone.
  virtual ~MoverGroup();

  virtual void init();
  virtual void destroy() {}
  virtual int32_t getId() { return id; }
  virtual void setId(int32_t value) { id = value; }
  // 1, or 0 (after the failure report) when the group already holds 12.
  virtual int32_t add(Mover* mover);
  virtual int32_t remove(Mover* mover);
  // A member that is being deleted leaves without a word to the others: its slot empties and,
  // when it was the point, the group has none until another is chosen.
  void forget(Mover* mover);
  virtual int32_t isMember(Mover* mover);
  virtual void disband();
  virtual int32_t setPoint(Mover* mover);
  virtual Mover* getPoint() { return point; }
  virtual void setDisbandOnNoPoint(int32_t value) { disbandOnNoPoint = value; }
  virtual int32_t getDisbandOnNoPoint() { return disbandOnNoPoint; }
  virtual int32_t getMovers(Mover** out);

  // Whether a group order may carry this order code: 0 and 20 and codes from 25 on are no
  // group orders (a peer's bad order is dropped and the group answers 1).
  static bool orderCodeAccepted(int32_t code) { return code >= 1 && code <= 24 && code != 20; }

  Mover* selectPoint(int32_t skipCurrent);
  Pilot* getPointPilot();
  void statusCount(int32_t* counters);
  void addToGUI(int32_t flag);
  // Destinations for every member around the goal; returns how many were found.
  int32_t calcJumpGoals(vector_3d goal, vector_3d* out, GameObject* leaveOut);

  // Group orders: every member's pilot gets the order as a unit order (setOrder and origin
  // as given); the result of the last pilot's call.
  int32_t orderMoveToPoint(int32_t setOrder, int32_t origin, vector_3d point, uint32_t params);
  int32_t orderMoveToObject(int32_t setOrder, int32_t origin, GameObject* target, uint32_t params);
  int32_t orderTraversePath(int32_t origin, _WayPath* path, uint32_t params);
  int32_t orderPatrolPath(int32_t origin, _WayPath* path);
  int32_t orderPowerDown(int32_t origin);
  int32_t orderPowerUp(int32_t origin);
  int32_t orderAttackObject(int32_t origin, GameObject* target, int32_t kind, int32_t method,
                            int32_t range, int32_t aim, uint32_t params);
  int32_t orderWithdraw(int32_t origin, vector_3d point);
  int32_t orderEject(int32_t origin);
  // The order as it stands (the player's orders from the parser): every member's unit takes
  // it with that priority, except a member that is the order's own target. With goals, a jump
  // to a point lands member i at goals[i]. The result of the last member's call.
  int32_t handleTacticalOrder(const TacticalOrder& order, int32_t priority, const vector_3d* goals);

  void triggerAlarm(int32_t alarm, uint32_t value);
  void handleMateDestroyed(uint32_t partId);
  void handleMateFiredWeapon(uint32_t partId);
  int32_t handleMateEjected(uint32_t) { return 0; }
  void handleMateCrippled(uint32_t partId);
  void handleMateDisabled(uint32_t) {}

  int32_t id = -1;
  int32_t count = 0;
  Mover* movers[maxGroupMovers] = {};
  Mover* point = nullptr;
  int32_t disbandOnNoPoint = 0;
};

// Destinations for `count` movers around the goal over the free cells of the 3 x 3 tiles
// around it, the object `leaveOut` not counting as standing anywhere. Movers without a free
// cell get (-99999, -99999, -99999). Returns the number found.
int32_t CalcJumpGoals(vector_3d goal, int32_t count, vector_3d* out, GameObject* leaveOut);
