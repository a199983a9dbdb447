/*
 * Picks the cursor from the gathered facts and works out the frame for the cursors that turn.
 * chooseCursor settles the cases that do not depend on the target, then hands over to one helper
 * per group of kinds. The helpers test modes in order of precedence, so moving a test changes
 * which cursor wins. cursorDirectionFor stands apart and uses only two points.
 */
#include "mission/CursorRules.h"

#include <cmath>

#include "mission/InterfaceModes.h"

namespace {

// The tangents of 5.625 to 84.375 degrees in steps of 11.25: the borders between the
// directional cursor's frames within a quarter turn.
inline constexpr float slopeTest[8] = {0.0984914f, 0.3033467f, 0.53451115f, 0.8206788f,
                                       1.2185035f, 1.8708684f, 3.2965581f,  10.153171f};

bool isRangedAttack(int32_t mode) {
  return mode >= modeAttackLong && mode <= modeAttackFromPosition;
}

// Modes 7-10: attack at long, medium, short range or from position.
int32_t rangedAttack(const CursorFacts& facts) {
  // The cursor numbers from cursorAttackLong must run in the order of the modes: mode 8 gives the
  // one after it, mode 10 the third after it.
  return facts.armed ? cursorAttackLong + (facts.mode - modeAttackLong) : cursorNoCommand;
}

int32_t aimedShot(const CursorFacts& facts) {
  if (!facts.armed)
    return cursorNoCommand;
  // The from-position cursor is used only where a location can be aimed at; other targets show the
  // ordinary attack.
  return facts.targetIsWalkingMachine ? cursorAttackFromPosition : cursorAttack;
}

// Callers test capturePossible first; on its own this would show a capture cursor for anything.
int32_t capture(const CursorFacts& facts) {
  return facts.captureBlocked ? cursorCaptureBlocked : cursorCapture;
}

int32_t moveOr(const CursorFacts& facts, bool possible) {
  if (!possible)
    return cursorNoCommand;
  return facts.mode == modeFullSpeed ? cursorFullSpeed : cursorMove;
}

int32_t ownUnit(const CursorFacts& f) {
  if (f.mode == modeFullSpeed)
    return cursorFullSpeed;
  if (f.mode == modeRefit)
    return cursorRepair;
  // Takes modes 6 to 10 in one step, so the five attack cursors must be consecutive from
  // cursorAttack, with cursorAttackLong second.
  if (f.mode >= modeAttackOptimal && f.mode <= modeAttackFromPosition)
    return f.armed ? cursorAttack + (f.mode - modeAttackOptimal) : cursorNoCommand;
  if (f.mode == modeJump)
    return f.jumpOK ? cursorJump : cursorNoCommand;
  if (f.mode == modeGuard)
    return cursorGuard;
  if (isAimMode(f.mode))
    return aimedShot(f);
  return cursorNormal;
}

int32_t enemy(const CursorFacts& f) {
  if (f.mode == modeFullSpeed)
    return cursorFullSpeed;
  if (isRangedAttack(f.mode))
    return rangedAttack(f);
  if (f.mode == modeJump) {
    if (f.targetIsUnit)
      return cursorAttack;
    return f.jumpOK ? cursorJump : cursorNoCommand;
  }
  if (f.mode == modeGuard)
    return cursorGuard;
  if (isAimMode(f.mode))
    return aimedShot(f);
  // Comes after the explicit range and aim modes, which keep their attack cursors, and before the
  // armed test, so an unarmed selection can still be shown a capture.
  if (f.capturePossible)
    return capture(f);
  return f.armed ? cursorAttack : cursorNoCommand;
}

// A disabled enemy can be finished off but never captured: the capture flags are not read.
int32_t disabledEnemy(const CursorFacts& f) {
  if (f.mode == modeFullSpeed)
    return cursorFullSpeed;
  if (f.mode == modeAttackOptimal)
    return f.armed ? cursorAttack : cursorNoCommand;
  if (isRangedAttack(f.mode))
    return rangedAttack(f);
  if (isAimMode(f.mode))
    return aimedShot(f);
  return cursorNoCommand;
}

int32_t structure(const CursorFacts& f) {
  if (f.mode == modeGetFixed)
    return cursorRepair;
  // An unrevealed structure answers like open ground, so no attack or capture cursor gives it
  // away.
  if (!f.revealed)
    return f.mode == modeFullSpeed ? cursorFullSpeed : cursorMove;
  int32_t cursor = cursorNormal;
  if (f.mode == modeFullSpeed)
    cursor = cursorFullSpeed;
  else if (isRangedAttack(f.mode))
    cursor = rangedAttack(f);
  else if (f.mode == modeJump)
    cursor = f.jumpOK ? cursorJump : cursorNoCommand;
  else if (f.mode == modeGuard)
    cursor = cursorGuard;
  else
    cursor = f.hostileStructure ? cursorAttack : cursorMove;
  // Capture overrides whatever was chosen above, full speed and guard included, where enemy() lets
  // those modes win.
  return f.capturePossible ? capture(f) : cursor;
}

int32_t groundOrFriend(const CursorFacts& f) {
  if (f.kind == targetGround && f.mode == modeGetFixed)
    return cursorRepair;
  if (f.mode == modeAttackOptimal)
    return f.armed ? cursorAttack : cursorNoCommand;
  if (isRangedAttack(f.mode))
    return rangedAttack(f);
  if (f.mode == modeJump)
    return f.jumpOK ? cursorJump : cursorNoCommand;
  if (f.mode == modeGuard)
    return cursorGuard;
  if (isAimMode(f.mode))
    return aimedShot(f);
  if (f.capturePossible)
    return capture(f);
  // Passability is asked last, so it limits only moves; attack, guard and capture cursors show
  // over impassable cells too.
  return moveOr(f, f.passable);
}

} // namespace

int32_t chooseCursor(const CursorFacts& facts) {
  // Without a selection there is nobody to command, whatever the target.
  if (!facts.anySelected || facts.mode == modeCameraTrack)
    return cursorNormal;
  if (facts.mode == modeInformation)
    return facts.revealedMachine ? cursorInformation : cursorNoCommand;
  switch (facts.kind) {
  case targetOwnUnit:
    return ownUnit(facts);
  case targetEnemyUnit:
  case targetEnemyStructure:
    return enemy(facts);
  case targetDisabledEnemy:
    return disabledEnemy(facts);
  case targetSensorContact:
    return moveOr(facts, facts.passable);
  case targetFriendlyStructure:
    return structure(facts);
  case targetAlliedUnit:
  case targetGround:
    return groundOrFriend(facts);
  default:
    return cursorNormal;
  }
}

bool cursorIsDirectional(int32_t cursor) {
  return cursor == cursorMove || cursor == cursorFullSpeed || cursor == cursorJump;
}

int32_t cursorDirectionFor(float cx, float cy, float x, float y) {
  // Compared as |dy| > |dx| * slope, so a pointer straight above or below the centre (or on
  // it) never divides by zero.
  const float dx = std::fabs(x - cx);
  const float dy = std::fabs(y - cy);
  int32_t steps = 0;
  // Counts the borders the pointer lies beyond: 0 when level with the centre, 8 when straight
  // above or below. The absolute distances fold all four quarters into one, and the returns below
  // unfold them.
  for (float slope : slopeTest)
    if (dy > dx * slope)
      ++steps;
  // Upper half. A pointer 10 right and 10 up passes the four slopes below 1, so steps is 4 and the
  // frame 16 - 4 = 12, midway between up and right.
  if (y < cy)
    return x < cx ? steps : 16 - steps;
  // Lower half and the level line. Straight below gives 32 - 8 = 24. Level to the left, or on the
  // centre itself, gives 32, which wraps to frame 0.
  const int32_t direction = x > cx ? 16 + steps : 32 - steps;
  return direction == 32 ? 0 : direction;
}
