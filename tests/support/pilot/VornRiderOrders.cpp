// Stand-in for src/ai/VornRiderOrders.cpp: order slots that take nothing and refuse every
// order.

#include "ai/VornRider.h"

// The three setters drop the order they are given, so curTacOrder keeps what it held before.
void VornRider::setGeneralTacOrder(const TacticalOrder&) {}
void VornRider::setPlayerTacOrder(const TacticalOrder&) {}
void VornRider::setAlarmTacOrder(const TacticalOrder&, int32_t) {}
// The one function here that changes the pilot: the code goes back to noOrder whatever the
// argument, while the order's other fields keep their old values.
void VornRider::clearCurTacOrder(int32_t) { curTacOrder.code = noOrder; }
void VornRider::clearGroupOrder() {}
int32_t VornRider::takePendingOrder() { return 0; }
// 1 is the refusal, given by each order function below as well; the arguments are not looked at
// and the current order stays as it was.
int32_t VornRider::orderMoveToPoint(int32_t, int32_t, int32_t, vector_3d, int32_t, uint32_t) {
  return 1;
}
int32_t VornRider::orderMoveToObject(int32_t, int32_t, int32_t, GameObject*, int32_t, uint32_t) {
  return 1;
}
int32_t VornRider::orderTraversePath(int32_t, int32_t, int32_t, _WayPath*, uint32_t) { return 1; }
int32_t VornRider::orderPatrolPath(int32_t, int32_t, int32_t, _WayPath*) { return 1; }
int32_t VornRider::orderPowerUp(int32_t, int32_t) { return 1; }
int32_t VornRider::orderPowerDown(int32_t, int32_t) { return 1; }
int32_t VornRider::orderAttackObject(int32_t, int32_t, GameObject*, int32_t, int32_t, int32_t,
                                     int32_t, uint32_t) {
  return 1;
}
int32_t VornRider::orderWithdraw(int32_t, int32_t, vector_3d) { return 1; }
int32_t VornRider::orderEject(int32_t, int32_t, int32_t) { return 1; }
