#pragma once
// Infantry on the sample data: the walking machines' set-up (object system on the sample
// package, unit type classes registered, component list and rules loaded) with the infantry
// rules read from the sample game-system file too.

#include <cstdint>
#include <string>

#include "VornFixture.h"
#include "units/Zozazudid.h"
#include "units/ZozazudidType.h"

namespace unitstest {

// The sample types: the jump squad and the marines every crew is made of.
inline constexpr int32_t sampleJumpSquadType = 120;
inline constexpr int32_t sampleMarineType = 653;

class ZozazudidTest : public VornTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A sample type loaded through the object system, or null.
  ZozazudidType* squadType(int32_t id);
  // The type packet's text, as the package holds it.
  static std::string typeText(int32_t id);
  // A squad of the type without its sprite (the tests need no sprite system): health, side
  // and jump ability as the type gives them. Deleted at the end of the test.
  Zozazudid* bareSquad(ZozazudidType* type);
  int32_t readProfile(Zozazudid* unit, const std::string& text);

  Zozazudid* squads[8] = {};
  int32_t numSquads = 0;
};

} // namespace unitstest
