// The cursor decision by table: mode by target kind with the selection armed or not and the
// capture flags, the jump and passability facts, and the directional cursor's frame round the
// selection's centre.
#include <gtest/gtest.h>

#include <string>

#include "mission/CursorRules.h"
#include "mission/InterfaceModes.h"

namespace {

// Each fact is its own bit, so a table row can combine them with |. For example, armed | unit |
// machine is 1 + 32 + 64 = 97, which is the number a failing row prints as its flags. A new fact
// needs the next free power of two and a matching line in facts().
enum Fact : uint32_t {
  armed = 1,
  capture = 2,
  blocked = 4,
  jump = 8,
  passable = 16,
  unit = 32,
  machine = 64,
  revealed = 128,
  infoMachine = 256,
  hostile = 512,
};

// Unpacks a row's flag word into the struct chooseCursor takes. A flag left out of the word makes
// its fact false, so a row names only what holds.
CursorFacts facts(int32_t mode, int32_t kind, uint32_t flags) {
  CursorFacts f;
  f.mode = mode;
  f.kind = kind;
  // Set for every row, because the table is about a selection that exists. The test for an empty
  // selection turns it off again after calling this.
  f.anySelected = true;
  f.armed = (flags & armed) != 0;
  f.capturePossible = (flags & capture) != 0;
  f.captureBlocked = (flags & blocked) != 0;
  f.jumpOK = (flags & jump) != 0;
  f.passable = (flags & passable) != 0;
  f.targetIsUnit = (flags & unit) != 0;
  // Separate from the unit fact: in the table, aiming with armed | unit | machine gives
  // cursorAttackFromPosition, while armed | unit without machine gives cursorAttack.
  f.targetIsWalkingMachine = (flags & machine) != 0;
  f.revealed = (flags & revealed) != 0;
  // A different field from revealed. In information mode an enemy unit with infoMachine gives
  // cursorInformation, while one with revealed alone gives cursorNoCommand.
  f.revealedMachine = (flags & infoMachine) != 0;
  f.hostileStructure = (flags & hostile) != 0;
  return f;
}

// One row: the first three members are the input to facts(), the last is the expected cursor. Rows
// are filled by position, so the member order must stay as it is.
struct Case {
  int32_t mode;
  int32_t kind;
  uint32_t flags;
  int32_t cursor;
};

// Each row builds its own CursorFacts, so no row depends on another and new rows can go anywhere
// in the table.
TEST(CursorRulesTest, ModeByKindByFacts) {
  // Many rows come in pairs that differ in one flag, to pin down what that flag decides. With
  // modeJump over an own unit, jump gives cursorJump and 0 gives cursorNoCommand. With modeNone
  // over an enemy unit, armed alone gives cursorAttack, and adding capture turns it into
  // cursorCapture. When changing a rule, look for both rows of such a pair.
  const Case cases[] = {
      // Nothing selected is handled below; camera tracking is always the plain pointer.
      {modeCameraTrack, targetEnemyUnit, armed, cursorNormal},
      {modeInformation, targetEnemyUnit, infoMachine, cursorInformation},
      {modeInformation, targetEnemyUnit, revealed, cursorNoCommand},
      // Own units.
      {modeNone, targetOwnUnit, armed, cursorNormal},
      {modeFullSpeed, targetOwnUnit, 0, cursorFullSpeed},
      {modeRefit, targetOwnUnit, 0, cursorRepair},
      {modeAttackOptimal, targetOwnUnit, armed, cursorAttack},
      {modeAttackLong, targetOwnUnit, armed, cursorAttackLong},
      {modeAttackFromPosition, targetOwnUnit, armed, cursorAttackFromPosition},
      {modeAttackShort, targetOwnUnit, 0, cursorNoCommand},
      {modeJump, targetOwnUnit, jump, cursorJump},
      {modeJump, targetOwnUnit, 0, cursorNoCommand},
      {modeGuard, targetOwnUnit, 0, cursorGuard},
      {modeAimFirst, targetOwnUnit, armed | unit | machine, cursorAttackFromPosition},
      {modeAimLast, targetOwnUnit, armed | unit, cursorAttack},
      {modeAimFirst, targetOwnUnit, unit | machine, cursorNoCommand},
      {modeLayMines, targetOwnUnit, armed, cursorNormal},
      // Enemy units and structures.
      {modeNone, targetEnemyUnit, armed, cursorAttack},
      {modeNone, targetEnemyUnit, 0, cursorNoCommand},
      {modeNone, targetEnemyUnit, armed | capture, cursorCapture},
      {modeNone, targetEnemyUnit, capture | blocked, cursorCaptureBlocked},
      {modeAttackOptimal, targetEnemyUnit, armed | capture, cursorCapture},
      {modeAttackMedium, targetEnemyUnit, armed | capture, cursorAttackMedium},
      {modeAttackMedium, targetEnemyUnit, capture, cursorNoCommand},
      {modeFullSpeed, targetEnemyUnit, armed, cursorFullSpeed},
      {modeJump, targetEnemyUnit, unit | jump, cursorAttack},
      {modeJump, targetEnemyStructure, jump, cursorJump},
      {modeJump, targetEnemyStructure, 0, cursorNoCommand},
      {modeGuard, targetEnemyStructure, armed, cursorGuard},
      {modeNone, targetEnemyStructure, armed, cursorAttack},
      // A disabled enemy never shows the capture shapes.
      {modeNone, targetDisabledEnemy, armed | capture, cursorNoCommand},
      {modeFullSpeed, targetDisabledEnemy, capture | blocked, cursorFullSpeed},
      {modeAttackOptimal, targetDisabledEnemy, armed | capture, cursorAttack},
      {modeAttackOptimal, targetDisabledEnemy, capture, cursorNoCommand},
      {modeAttackLong, targetDisabledEnemy, armed | capture, cursorAttackLong},
      {modeGuard, targetDisabledEnemy, armed | capture | blocked, cursorNoCommand},
      {modeAimFirst, targetDisabledEnemy, armed | unit | machine, cursorAttackFromPosition},
      // Sensor contacts: a move, where the ground allows it.
      {modeNone, targetSensorContact, passable, cursorMove},
      {modeFullSpeed, targetSensorContact, passable, cursorFullSpeed},
      {modeNone, targetSensorContact, armed, cursorNoCommand},
      // Friendly structures.
      {modeGetFixed, targetFriendlyStructure, 0, cursorRepair},
      {modeNone, targetFriendlyStructure, 0, cursorMove},
      {modeFullSpeed, targetFriendlyStructure, 0, cursorFullSpeed},
      {modeNone, targetFriendlyStructure, revealed, cursorMove},
      {modeNone, targetFriendlyStructure, revealed | hostile, cursorAttack},
      {modeNone, targetFriendlyStructure, revealed | capture, cursorCapture},
      {modeNone, targetFriendlyStructure, revealed | capture | blocked, cursorCaptureBlocked},
      {modeAttackShort, targetFriendlyStructure, revealed | armed, cursorAttackShort},
      {modeJump, targetFriendlyStructure, revealed | jump, cursorJump},
      {modeJump, targetFriendlyStructure, revealed, cursorNoCommand},
      {modeGuard, targetFriendlyStructure, revealed, cursorGuard},
      // Allied units and open ground.
      {modeNone, targetGround, passable, cursorMove},
      {modeNone, targetGround, 0, cursorNoCommand},
      {modeFullSpeed, targetGround, passable, cursorFullSpeed},
      {modeGetFixed, targetGround, passable, cursorRepair},
      {modeGetFixed, targetAlliedUnit, passable, cursorMove},
      {modeAttackOptimal, targetGround, armed, cursorAttack},
      {modeAttackOptimal, targetAlliedUnit, 0, cursorNoCommand},
      {modeAttackFromPosition, targetGround, armed, cursorAttackFromPosition},
      {modeJump, targetGround, jump | passable, cursorJump},
      // Jumping over ground that cannot be entered: no command.
      {modeJump, targetGround, passable, cursorNoCommand},
      {modeGuard, targetAlliedUnit, 0, cursorGuard},
      {modeNone, targetAlliedUnit, capture | passable, cursorCapture},
      {modeFullSpeed, targetAlliedUnit, capture | blocked, cursorCaptureBlocked},
      {modeLayMines, targetGround, passable, cursorMove},
      {modeAimLast, targetAlliedUnit, armed | unit, cursorAttack},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row. Rows have no
  // names; the printed mode, kind and flags are what identifies them.
  for (const Case& c : cases)
    EXPECT_EQ(chooseCursor(facts(c.mode, c.kind, c.flags)), c.cursor)
        << "mode " << c.mode << " kind " << c.kind << " flags " << c.flags;
}

TEST(CursorRulesTest, WithNothingSelectedThePointerIsPlain) {
  // Walks the kinds as plain integers, both ends included. A kind numbered above targetGround
  // would not be visited until the upper bound is moved.
  for (int32_t kind = targetNone; kind <= targetGround; ++kind) {
    // These facts would give a command if something were selected: the table has modeAttackOptimal
    // over armed ground as cursorAttack. A plain pointer here therefore comes from the missing
    // selection and not from a lack of facts.
    CursorFacts f = facts(modeAttackOptimal, kind, armed | capture | passable | jump);
    // Must follow the call to facts(), which sets this to true.
    f.anySelected = false;
    EXPECT_EQ(chooseCursor(f), cursorNormal) << kind;
  }
}

TEST(CursorRulesTest, OnlyMoveAndJumpCursorsAreDirectional) {
  // Covers the shapes from cursorNormal up to and including cursorJump. The expected side names
  // the three directional ones, so another shape in this range that turned directional would fail
  // here.
  for (int32_t cursor = cursorNormal; cursor <= cursorJump; ++cursor)
    EXPECT_EQ(cursorIsDirectional(cursor),
              cursor == cursorMove || cursor == cursorFullSpeed || cursor == cursorJump)
        << cursor;
}

// The circle has 32 frames of 360 / 32 = 11.25 degrees, counted clockwise from left. Each frame is
// centred on its direction, so frame 0 reaches 5.625 degrees to either side of left, and a quarter
// turn is 8 frames. The point (0, 110) lies 5.71 degrees below left, just outside frame 0, and so
// gets 31, while (50, 101) lies only 1.1 degrees below and wraps to 0.
TEST(CursorRulesTest, TheDirectionFrameGoesClockwiseFromLeftRoundTheCentre) {
  struct Point {
    float x, y;
    // The expected frame, from 0 to 31.
    int32_t frame;
  };
  // Centre (100, 100); screen y grows downwards.
  const Point points[] = {
      {100, 100, 0},  // on the centre
      {50, 100, 0},   // left
      {50, 99, 0},    // just above left
      {50, 60, 3},    // up-left at 38.7 degrees: past three borders (5.6, 16.9, 28.1)
      {50, 50, 4},    // exactly 45 degrees up-left
      {100, 50, 8},   // straight up
      {101, 0, 8},    // nearly straight up, to the right
      {150, 50, 12},  // up-right
      {150, 100, 16}, // right
      {150, 101, 16}, // just below right
      {150, 150, 20}, // down-right
      {100, 150, 24}, // straight down
      {50, 150, 28},  // down-left
      {50, 101, 0},   // just below left wraps to 0
      {0, 110, 31},   // a little below left
  };
  // The centre stays at (100, 100) for every point, so only the pointer's direction from it
  // varies. Distance plays no part in the expected frames: (50, 99) and (50, 100) are both 0, and
  // so is the centre itself, which has no direction.
  for (const Point& p : points)
    EXPECT_EQ(cursorDirectionFor(100, 100, p.x, p.y), p.frame) << p.x << ", " << p.y;
}

} // namespace
