// The interface over the sample skirmish, headless: the home force's units join the bar with
// their point marks, and the developer's typed words reach the bar's units and the developer
// strike key.

#include <gtest/gtest.h>

#include <optional>

#include <cstring>
#include <string>

#include "../support/FailureCapture.h"
#include "../support/GuiFixture.h"
#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "SampleArtPath.h"
#include "SampleScenarioOptions.h"
#include "ai/VornRider.h"
#include "app/SystemConfig.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "mission/InterfaceObject.h"
#include "mission/Scenario.h"
#include "mission/UnitBar.h"
#include "platform/Input.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/WorldState.h"

namespace {

// Runs the skirmish scenario with the interface attached and checks which bar icons carry the
// point mark, what typed words do to the bar's units, and when the B key starts the developer
// strike mode. Setup writes the sample data, creates the interface and its hooks, and only then
// starts the scenario and the interface's part in it. Typed words go straight to translateMessage
// as character messages, while the B key passes through the input queue first. The cheat state is
// global, so setup clears it before each test.
class InterfaceKeysSampleTest : public guitest::GuiFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    art.emplace(folder.path);
    savedPath = interfacePath;
    interfacePath = (folder.path / "data" / "iface").string() + "/";
    inputReset();
    applicationActive = -1;
    cheatsOn = 1;
    BunnyStrikesOn = 0;
    std::memset(CheatKey, 0, sizeof CheatKey);
    CheatPointer = 0;
    // The hook reports turn 5 while a scenario exists and -1 otherwise. The leading :: picks the
    // global pointer, because the fixture has a member of the same name.
    guiHooks.scenarioTurn = [] { return ::scenario != nullptr ? 5 : -1; };
    theInterface = new InterfaceObject;
    ASSERT_NE(theInterface, nullptr);
    theInterface->init();
    installInterfaceHooks();

    const ScenarioOptions options = sampleScenarioOptions(folder.path.string());
    ASSERT_EQ(scenario.init("skirmish", nullptr, options), 0);
    ASSERT_EQ(theInterface->StartScenario(), 0);
  }

  void TearDown() override {
    // An assertion in setup can fail before the interface exists, so the steps that need it are
    // skipped then.
    if (theInterface != nullptr) {
      theInterface->EndScenario();
      scenario.destroy();
      removeInterfaceHooks();
      theInterface->destroy();
      delete theInterface;
      theInterface = nullptr;
    }
    interfacePath = savedPath;
    cheatsOn = 0;
    BunnyStrikesOn = 0;
    inputReset();
    GuiFixture::TearDown();
  }

  static void type(const char* word) {
    for (const char* c = word; *c != '\0'; ++c)
      translateMessage(nullptr, msgChar, static_cast<uint8_t>(*c), 1);
  }

  aVornBar& bar() { return *theInterface->unitBar; }

  testsupport::TempFolder folder;
  std::optional<SampleArtPath> art;
  Scenario scenario;
  std::string savedPath;
};

TEST_F(InterfaceKeysSampleTest, TheHomeForceJoinsTheBarWithItsPointMarks) {
  ASSERT_GT(bar().count, 0);
  int32_t points = 0;
  for (int32_t i = 0; i < bar().count; ++i) {
    FriendlyVornIcon* icon = bar().buttons[i];
    Mover* unit = icon->unit();
    ASSERT_NE(unit, nullptr) << icon->unitId;
    MoverGroup* group = unit->getGroup();
    // A unit without a group cannot be a point. The icon's mark has to equal this value, so a
    // missing mark fails just as a stray one does.
    const bool point = group != nullptr && group->getPoint() == unit;
    EXPECT_EQ(icon->point != 0, point) << icon->unitId;
    points += point ? 1 : 0;
    if (group != nullptr) {
      EXPECT_EQ(icon->lanceNumber, group->getId()) << icon->unitId;
    }
  }
  EXPECT_GT(points, 0);
}

TEST_F(InterfaceKeysSampleTest, TypedWordsHealAndSharpenTheBarsUnits) {
  ASSERT_GT(bar().count, 0);
  Mover* unit = bar().buttons[0]->unit();
  ASSERT_NE(unit, nullptr);
  ASSERT_GT(unit->numArmorLocations, 0);
  ASSERT_GT(unit->numBodyLocations, 0);
  // Both values start from zero, so that finding them at their maximum afterwards proves the typed
  // word restored them.
  unit->armorLocations[0].armor = 0.0f;
  unit->bodyLocations[0].curInternalStructure = 0.0f;
  type("fieldmedic");
  EXPECT_EQ(unit->armorLocations[0].armor, unit->armorLocations[0].maxArmor);
  EXPECT_EQ(unit->bodyLocations[0].curInternalStructure,
            unit->bodyLocations[0].maxInternalStructure);

  auto* pilot = dynamic_cast<VornRider*>(unit->getPilot());
  ASSERT_NE(pilot, nullptr);
  type("truesight");
  EXPECT_EQ(pilot->skillValues[gunnerySkill], 120.0f);
}

TEST_F(InterfaceKeysSampleTest, TheDeveloperStrikeKeyWaitsForItsWord) {
  const auto pressB = [] {
    inputInjectKey("B", true);
    InputMessage m;
    while (inputNextMessage(&m))
      translateMessage(nullptr, m.message, m.wParam, m.lParam);
  };
  // The same press is made before and after the word; here it must leave the mode alone.
  pressB();
  EXPECT_EQ(theInterface->mode, modeNone);
  type("harebrain");
  ASSERT_EQ(BunnyStrikesOn, 1);
  // pressB sends no release, so the input state is reset before B is pressed a second time.
  inputReset();
  pressB();
  EXPECT_EQ(theInterface->mode, modeDeveloperStrike);
}

} // namespace
