/*
 * Extends the base fixture so that machines can be stepped frame by frame without sprites. SetUp
 * swaps two globals, the frame length and the appearance heap, and TearDown puts both back. A test
 * calls walker first, then pointAt to place goals relative to that body, and layPath to hand the
 * pilot its steps.
 */
#include "VornMoveFixture.h"

#include <cmath>

#include "app/MainLoop.h"
#include "render/AppearanceTypeList.h"

namespace unitstest {

void VornMoveTest::SetUp() {
  VornTest::SetUp();
  savedFrameLength = frameLength;
  frameLength = 0.1f;
  savedHeap = AppearanceTypeList::appearanceHeap;
  heap = std::make_unique<UserHeap>();
  ASSERT_EQ(heap->init(1 << 16, "VornMoveTest"), 0);
  AppearanceTypeList::appearanceHeap = heap.get();
}

void VornMoveTest::TearDown() {
  // The base deletes the machines first, while this test's appearance heap is still installed;
  // only then are the paths and the heap released.
  VornTest::TearDown();
  paths.clear();
  AppearanceTypeList::appearanceHeap = savedHeap;
  heap.reset();
  frameLength = savedFrameLength;
}

BattleVorn* VornMoveTest::walker(worldtest::FakePilot& pilot, int32_t typeId) {
  BattleVorn* unit = bareMachine(sampleType(typeId));
  if (unit == nullptr)
    return nullptr;
  unit->dynamics = unit->getDynamicsType()->createInstance();
  unit->dynamics->init(unit->getDynamicsType(), unit);
  EXPECT_EQ(unit->setControl(2, 1, 0), 0);
  auto* body = new VornActor;
  EXPECT_NE(body, nullptr);
  if (body != nullptr) {
    body->owner = unit;
    body->currentState = 1;
    body->currentGesture = 1;
  }
  unit->appearance = body;
  unit->frame = NULL_frame_of_ref;
  unit->pilot = &pilot;
  pilot.vehicle = unit;
  return unit;
}

vector_3d VornMoveTest::pointAt(BattleVorn* unit, float degrees, float distance) {
  // Try both turning senses from the body's facing; keep the one relFacingTo agrees with.
  const vector_3d ahead = (unit->frame.j * 0.70710678f - unit->frame.i * 0.70710678f) * -1.0f;
  for (float sense : {1.0f, -1.0f}) {
    const float a = sense * degrees * 0.0174532925f;
    const vector_3d turned(ahead.x * std::cos(a) - ahead.y * std::sin(a),
                           ahead.x * std::sin(a) + ahead.y * std::cos(a), 0.0f);
    const vector_3d point = unit->position + turned * distance;
    // The comparison is signed: for 90 degrees one sense reads 90 and the other -90, which is 180
    // off and rejected.
    if (std::fabs(unit->Mover::relFacingTo(point, -1) - degrees) < 0.05f)
      return point;
  }
  ADD_FAILURE() << "no point at " << degrees << " degrees";
  return unit->position;
}

MovePath* VornMoveTest::layPath(worldtest::FakePilot& pilot,
                                std::initializer_list<vector_3d> points) {
  // The fixture owns every path until TearDown, so laying a new one leaves earlier pointers valid.
  paths.push_back(std::make_unique<MovePath>());
  MovePath* path = paths.back().get();
  path->init(static_cast<int32_t>(points.size()));
  int32_t i = 0;
  for (const vector_3d& point : points) {
    path->setDestination(i, point);
    // Direction 0 makes an ordinary walking step; the jump tests overwrite it with 20.
    path->stepList[i].direction = 0;
    ++i;
  }
  path->curStep = 0;
  pilot.movePath = path;
  return path;
}

} // namespace unitstest
