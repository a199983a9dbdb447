#pragma once
// The in-mission interface over the first sample mission, headless: the sample data written to
// a temporary folder (its art path set), the interface made and hooked in, the scenario started
// at 15 frames a second on a fixed seed, and everything ended again afterwards.

#include <gtest/gtest.h>

#include <optional>

#include "../support/GuiFixture.h"
#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "SampleArtPath.h"
#include "mission/InterfaceObject.h"
#include "mission/Scenario.h"

class SampleInterfaceFixture : public guitest::GuiFixture {
protected:
  // For a test's SetUp, after GuiFixture::SetUp: fails the test when the mission cannot start.
  void startSampleInterface() {
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    art.emplace(folder.path);
    theInterface = new InterfaceObject;
    theInterface->init();
    installInterfaceHooks();
    ScenarioOptions options;
    options.folder = folder.path.string();
    options.fixedFrameLength = 1.0f / 15.0f;
    options.seed = 5;
    ASSERT_EQ(scenario.init("sample1", nullptr, options), 0);
    ASSERT_EQ(theInterface->StartScenario(), 0);
  }

  // Ends what startSampleInterface started (also after a failed start).
  void endSampleInterface() {
    if (theInterface == nullptr)
      return;
    theInterface->EndScenario();
    scenario.destroy();
    removeInterfaceHooks();
    theInterface->destroy();
    delete theInterface;
    theInterface = nullptr;
  }

  testsupport::TempFolder folder;
  std::optional<SampleArtPath> art;
  Scenario scenario;
};
