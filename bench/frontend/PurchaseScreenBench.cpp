// One frame of the purchase screen while an offer is dragged over the walking-machine offer
// pane of the sample campaign (every offer row there, more than the pane shows): the mouse
// moves the drag icon, the window tree is composed and the frame presented to the capture
// display. Goal: under 2 ms a frame. The controller, its art and the campaign are the sample
// data's, written by the generator first.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PurchaseOffers.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "mission/Mission.h"
#include "mission/ScenarioFolders.h"
#include "platform/DisplayCapture.h"
#include "support/BenchSampleData.h"
#include "world/MasterComponent.h"

namespace {

POINT benchPointer{320, 240};
POINT pointerAt() { return benchPointer; }
void fixedWallClock(char* text, int32_t size) { std::snprintf(text, size_t(size), "12:34:56"); }

aEvent mouseEvent(int32_t type, int32_t x, int32_t y) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  event.leftButton = type == aEventLeftDown || type == aEventMouseMove ? 1 : 0;
  return event;
}

// The sample data's folders, fonts and strings, set once for the program.
bool sampleReady(std::string& folder) {
  static std::string written;
  static const bool ready = [] {
    written = writeBenchSampleData("purchase");
    if (written.empty())
      return false;
    const std::string fonts = written + "/data/fonts/";
    const std::string art = written + "/data/art/";
    if (fonts.size() >= guiPathSize || art.size() >= guiPathSize)
      return false;
    std::strcpy(fontPath, fonts.c_str());
    std::strcpy(artPath, art.c_str());
    // The fonts are the same in every sample folder: loaded once for all benchmarks.
    if (::fonts[0][0] == nullptr && !loadFonts())
      return false;
    useDataFolder(written);
    savePath = written + "/data/save/";
    saveTempPath = savePath + "temp/";
    LogisticsHeapSize = 16777215;
    LoadStringTable((written + "/data/strings.txt").c_str());
    return true;
  }();
  folder = written;
  return ready;
}

// The sample campaign offers few models: the offer is filled up with copies of its first
// model until its rows run past the pane's height.
bool fillVornOffer(Logistics& log) {
  PurVornList* offer = log.vornOffer;
  if (offer == nullptr || offer->head == nullptr)
    return false;
  constexpr int32_t fullOffer = 8;
  std::string files[3];
  for (int32_t slot = 0; slot < 3; ++slot)
    if (const PurVornData* variant = offer->head->variants[slot]; variant != nullptr)
      files[slot] = variant->profileName;
  auto file = [&](int32_t slot) { return files[slot].empty() ? nullptr : files[slot].c_str(); };
  // Slots are A, W, J; the list takes its files as A, J, W.
  while (offer->getVornCount() < fullOffer)
    if (offer->addVorn(file(0), -1, file(2), -1, file(1), -1) != 0)
      return false;
  return true;
}

void BM_PurchaseScreenDragFrame(benchmark::State& state) {
  std::string folder;
  if (!sampleReady(folder)) {
    state.SkipWithError("no sample data");
    return;
  }
  screenPort = new aPort;
  screenPort->init(640, 480);
  guiDisplayWidth = 640;
  guiDisplayHeight = 480;
  gFullScreen = 0;
  DisplaySettings settings;
  settings.backend = DisplayBackend::Capture;
  if (startupDisplay(640, 480, 8, settings) != 0) {
    state.SkipWithError("no capture display");
    return;
  }
  screenHooks = aScreenHooks{};
  screenHooks.pointerPosition = pointerAt;
  screenWindow = new aObject;
  screenWindow->init(0, 0, 640, 480);
  screenWindow->setDepth(-100);
  logClockSource = fixedWallClock;

  Mission play;
  play.scenarioNames = {"sample1", "sample2", "sample3"};
  play.scenarioId = 0;
  mission = &play;
  play.loadComponentMasterList();
  installLogisticsViewHooks();
  ResourcePoints = 10000000;

  Logistics log;
  bool started = log.init() == 0;
  aObject* row = nullptr;
  if (started) {
    log.currentMissionIndex = 0;
    if (log.loadCampaign("start0", ".pkk", 0, 0) == 0 && fillVornOffer(log) &&
        setUpPurchaseScreen(0) == 0)
      row = dynamic_cast<aObject*>(log.vornOffer->head->row);
  }
  PurchaseScreen* screen = logView.purchaseScreen;
  const int32_t rows = log.vornOffer != nullptr ? log.vornOffer->getVornCount() : 0;
  if (row == nullptr || screen == nullptr || screen->offerPane == nullptr) {
    state.SkipWithError("the purchase screen did not open on the sample campaign");
  } else {
    // Picked up on the first offer and carried over the offer pane, frame after frame.
    aEvent press = mouseEvent(aEventLeftDown, row->globalX() + 30, row->globalY() + 30);
    aDeliverEvent(row, &press);
    aObject* holder = guiInput.grab != nullptr ? guiInput.grab : row;
    if (logView.dragIcon == nullptr)
      state.SkipWithError("the offer was not picked up");
    ScrollPane* pane = screen->offerPane;
    const int32_t left = pane->globalX() + 20, top = pane->globalY() + 20;
    const int32_t width = pane->width() - 60, height = pane->height() - 60;
    int32_t step = 0;
    for (auto _ : state) {
      benchPointer = POINT{left + (step * 7) % width, top + (step * 13) % height};
      ++step;
      aEvent move = mouseEvent(aEventMouseMove, benchPointer.x, benchPointer.y);
      aDeliverEvent(holder, &move);
      UpdateDisplay(0, 0, 0, 0, 0);
    }
    // Let go over the offer pane: nothing is bought.
    aEvent release = mouseEvent(aEventLeftUp, left, top);
    release.leftButton = 0;
    aDeliverEvent(holder, &release);
    benchmark::DoNotOptimize(static_cast<CaptureDisplay*>(screenDisplay())->shown().data());
  }
  state.counters["offerRows"] = static_cast<double>(rows);
  state.counters["paneRows"] = screen != nullptr && screen->offerPane != nullptr
                                   ? static_cast<double>(screen->offerPane->height()) / 112.0
                                   : 0.0;

  if (started)
    log.destroy();
  logisticsScreenHooks = LogisticsScreenHooks{};
  logClockSource = nullptr;
  freeMasterComponentList();
  mission = nullptr;
  delete screenWindow;
  screenWindow = nullptr;
  shutdownDisplay();
  screenHooks = aScreenHooks{};
  delete screenPort;
  screenPort = nullptr;
}
BENCHMARK(BM_PurchaseScreenDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
