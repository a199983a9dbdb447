#include "TestMover.h"

#include "FakePilot.h"
#include "world/Mover.h"

namespace worldtest {
namespace {

TEST_F(MoverTest, PartIdsEnterTheRoster) {
  TestMover* unit = makeMover();
  ASSERT_NE(unit, nullptr);
  unit->setPartId(512);
  EXPECT_EQ(getMoverFromPartId(512), unit);
}

} // namespace
} // namespace worldtest
