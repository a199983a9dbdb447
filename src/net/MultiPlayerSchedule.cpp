// The server's schedule: every frame of a started scenario it sends the updates that are due
// on the scenario's clock. The world-state group carries what happened (world changes, weapon
// fire, hits, critical hits) and goes out in one order so that a client replays fire before
// the hits it caused; unit and turret updates follow on their own intervals.

#include "net/MultiPlayer.h"
#include "net/MultiPlayerGame.h"

void MultiPlayer::sendWorldStateGroup() {
  sendWorldStateUpdate();
  sendMoverWeaponFireUpdate();
  sendTurretWeaponFireUpdate();
  sendWeaponHitUpdate();
  sendMoverCriticalHitUpdate();
}

void MultiPlayer::sendDueUpdates(bool worldStateDue, bool moverDue, bool turretDue) {
  if (worldStateDue) {
    sendWorldStateGroup();
  }
  if (moverDue) {
    sendMoverUpdate();
  }
  if (turretDue) {
    sendTurretUpdate();
  }
}

void MultiPlayer::updateClients() {
  if (!server || !scenarioStarted) {
    return;
  }
  const float now = game_.scenarioTime();
  // The first frame this machine serves (or the first of a new scenario, whose clock starts
  // again): the times start here and everything goes out now, the clients having heard
  // nothing since the previous server's last frame.
  if (!scheduleServing_ || now < scheduleLastFrame_) {
    scheduleServing_ = true;
    scheduleLastFrame_ = now;
    nextWorldStateUpdate = now + intervals.worldState;
    nextMoverUpdate = now + intervals.mover;
    nextTurretUpdate = now + intervals.turret;
    sendDueUpdates(true, true, true);
    return;
  }
  scheduleLastFrame_ = now;
  // One interval a frame at most: a slow frame is caught up over the following frames.
  const bool worldStateDue = nextWorldStateUpdate < now;
  const bool moverDue = nextMoverUpdate < now;
  const bool turretDue = nextTurretUpdate < now;
  if (worldStateDue) {
    nextWorldStateUpdate += intervals.worldState;
  }
  if (moverDue) {
    nextMoverUpdate += intervals.mover;
  }
  if (turretDue) {
    nextTurretUpdate += intervals.turret;
  }
  sendDueUpdates(worldStateDue, moverDue, turretDue);
}

int32_t MultiPlayer::sendEndOfScenario(uint32_t result) {
  if (server && scenarioStarted) {
    sendWorldStateGroup();
  }
  return sendEndScenario(result);
}
