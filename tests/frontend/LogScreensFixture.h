#pragma once
// The logistics controller with its screens on a copy of the generator's sample data: the
// dialogs' fixture (sample fonts, timers, sounds), the controller's data folders in the copy, the
// screens' hooks in place, a platform clock that moves a fixed step at every reading (so a
// transition ends) and a fixed wall clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "FrontendFixture.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairScreen.h"
#include "frontend/lPort.h"
#include "mission/Mission.h"
#include "mission/ScenarioFolders.h"
#include "platform/Clock.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "world/MasterComponent.h"

namespace screentest {

inline void fixedClock(char* text, int32_t size) { std::snprintf(text, size_t(size), "12:34:56"); }

// A shape table of one shape: what the controller checks before it keeps a shape file.
inline std::vector<uint8_t> smallShape() {
  std::vector<uint8_t> bytes = {'1', '.', '1', '0', 1, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0};
  bytes.resize(32, 0);
  return bytes;
}

// Two hex digits a pixel, every `step`-th pixel of every `step`-th row of the rectangle.
inline std::string hexImage(const lPort* port, int32_t x0, int32_t y0, int32_t w, int32_t h,
                            int32_t step = 1) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  const uint8_t* bits = port->bits();
  for (int32_t y = y0; y < y0 + h; y += step) {
    for (int32_t x = x0; x < x0 + w; x += step) {
      const uint8_t p = bits[size_t(y) * size_t(port->width()) + size_t(x)];
      text += digits[p >> 4];
      text += digits[p & 15];
    }
    text += '\n';
  }
  return text;
}

class LogScreens : public dialogtest::DialogFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DialogFixture::SetUp());
    // The controller makes its own heap.
    destroyLogisticsHeap();
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    fillMissingArt();
    savedFolders = useDataFolder(folder.path.string());
    std::snprintf(artPath, sizeof artPath, "%s/data/art/", folder.path.c_str());
    savedSave = savePath;
    savedTemp = saveTempPath;
    savePath = folder.path.string() + "/data/save/";
    saveTempPath = savePath + "temp/";
    savedHeapSize = LogisticsHeapSize;
    LogisticsHeapSize = 16777215;
    LoadStringTable((folder.path.string() + "/data/strings.txt").c_str());
    play.scenarioNames = {"sample1", "sample2", "sample3"};
    play.scenarioId = 0;
    savedMission = mission;
    mission = &play;
    play.loadComponentMasterList();
    clock.setStepPerReading(clock.frequency() / 100);
    savedClock = setClockSource(&clock);
    savedWallClock = logClockSource;
    logClockSource = fixedClock;
    installLogisticsViewHooks();
  }

  void TearDown() override {
    if (started) {
      log.destroy();
      EXPECT_EQ(log.heapFreeAtRelease, log.heapFreeAtStart);
    }
    transitionFrameHook = nullptr;
    logisticsScreenHooks = LogisticsScreenHooks{};
    logClockSource = savedWallClock;
    setClockSource(savedClock);
    freeMasterComponentList();
    mission = savedMission;
    LogisticsHeapSize = savedHeapSize;
    savePath = savedSave;
    saveTempPath = savedTemp;
    restoreFolders(savedFolders);
    UnloadStringTable();
    DialogFixture::TearDown();
  }

  void start() {
    ASSERT_EQ(log.init(), 0) << logisticsErrorText();
    started = true;
  }
  // The sample campaign's start file, loaded into a started controller.
  void startSampleCampaign() {
    ASSERT_NO_FATAL_FAILURE(start());
    log.currentMissionIndex = 0;
    ASSERT_EQ(log.loadCampaign("start0", ".pkk", 0, 0), 0) << logisticsErrorText();
  }

  std::string art(const std::string& name) const {
    return folder.path.string() + "/data/art/" + name;
  }
  void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Art the sample data does not (yet) have stands in as plain pictures and small shapes.
  void fillMissingArt() const {
    namespace fs = std::filesystem;
    for (int32_t n = 0; n < vornDiagramCount; ++n)
      for (const char* format : {"vornrep%02d.shp", "mi%02d.shp"}) {
        char name[32];
        std::snprintf(name, sizeof name, format, n);
        if (!fs::exists(art(name)))
          writeFile(art(name), smallShape());
      }
    const char* const pictures[] = {"invblock", "lsrupm00", "lsrupm01", "lsrupm02", "lsrupm03",
                                    "lsrupm04", "lsrupm05", "lsrupm06", "lsrupm07", "lspbim00",
                                    "lspbip00", "lspbic00", "lspbiv00"};
    for (const char* name : pictures) {
      const std::string path = art(std::string("logart/") + name + ".tga");
      if (!fs::exists(path))
        writeFile(path, fronttest::tgaFilled(8, 8, 40));
    }
  }

  testsupport::TempFolder folder{"ironvale-screens-"};
  Logistics log;
  Mission play;
  FakeClock clock;
  bool started = false;

private:
  std::vector<std::string> savedFolders;
  std::string savedSave, savedTemp;
  uint32_t savedHeapSize = 0;
  Mission* savedMission = nullptr;
  ClockSource* savedClock = nullptr;
  LogClockSource savedWallClock = nullptr;
};

} // namespace screentest
