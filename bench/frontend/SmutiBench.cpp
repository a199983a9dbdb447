// The formatted text renderer measuring and then drawing a 4 KB briefing with colour, size,
// centre and new-line codes into a briefing-width port, and a scroll pane displaying the
// middle of a 2,000-row display port onto the screen (goal: under 0.2 ms each). The fonts are
// the sample data's, written by the generator first.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "campaign/LogisticsHeap.h"
#include "draw/KitPane.h"
#include "frontend/PortFill.h"
#include "frontend/ScrollPane.h"
#include "frontend/Smuti.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/aPort.h"
#include "support/BenchSampleData.h"

namespace {

constexpr int32_t briefingWidth = 162;

std::string briefing() {
  std::string text;
  for (int32_t part = 0; text.size() < 4096; ++part) {
    text += "%c%fc6%flOPERATION " + std::to_string(part) + "%n%fs%fc3";
    text += "Kesh machines have crossed the river south of the wall. Your lance holds the ridge "
            "to the north; %fc1an allied tank%fc3 covers the west road. Destroy the Kesh lance "
            "and its vehicles before the ten minutes are up.%n%n";
  }
  text.resize(4096);
  return text;
}

// The sample data's fonts, a logistics heap and a screen port, made once.
bool readyOnce() {
  static const bool ready = [] {
    const std::string data = writeBenchSampleData("frontend");
    if (data.empty())
      return false;
    const std::string fonts = data + "/data/fonts/";
    if (fonts.size() >= guiPathSize)
      return false;
    const std::string art = data + "/data/art/";
    if (art.size() >= guiPathSize)
      return false;
    std::strcpy(fontPath, fonts.c_str());
    std::strcpy(artPath, art.c_str());
    // The fonts are the same in every sample folder: loaded once for all benchmarks.
    if ((::fonts[0][0] == nullptr && !loadFonts()) || !createLogisticsHeap(16u << 20))
      return false;
    // The screen port never owns its pixels: the display lends them, here a buffer of ours.
    static std::vector<uint8_t> screen(640 * 480, 0);
    screenPort = new aPort;
    if (screenPort->init(640, 480) != 0)
      return false;
    screenPort->bitmap()->buffer = screen.data();
    return true;
  }();
  return ready;
}

// Measuring alone: what the drawing adds is the glyphs' pixels.
void BM_SmutiMeasureBriefing(benchmark::State& state) {
  if (!readyOnce()) {
    state.SkipWithError("no sample data");
    return;
  }
  const std::string text = briefing();
  for (auto _ : state)
    benchmark::DoNotOptimize(smuti.process(text.c_str(), nullptr, briefingWidth, 0));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SmutiMeasureBriefing)->Unit(benchmark::kMicrosecond);

void BM_SmutiMeasureThenDrawBriefing(benchmark::State& state) {
  if (!readyOnce()) {
    state.SkipWithError("no sample data");
    return;
  }
  const std::string text = briefing();
  const int32_t height = smuti.process(text.c_str(), nullptr, briefingWidth, 0);
  aPort port;
  port.init(briefingWidth, height);
  for (auto _ : state) {
    const int32_t measured = smuti.process(text.c_str(), nullptr, briefingWidth, 0);
    VFX_pane_wipe(port.frame(), 255);
    benchmark::DoNotOptimize(smuti.process(text.c_str(), &port, 0, 0) + measured);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SmutiMeasureThenDrawBriefing)->Unit(benchmark::kMicrosecond);

void BM_ScrollPaneDisplay2000Rows(benchmark::State& state) {
  if (!readyOnce()) {
    state.SkipWithError("no sample data");
    return;
  }
  auto* pane = new ScrollPane;
  if (pane == nullptr || pane->init(100, 60, 240, 300) != 0) {
    state.SkipWithError("no scroll pane");
    return;
  }
  pane->ShowGUIWindow(1);
  lPort* content = makeFilledPort(240 - scrollBarWidth, 2000, 16);
  for (int32_t y = 0; y < 2000; ++y)
    std::memset(content->bits() + size_t(y) * size_t(content->width()), 40 + y % 60,
                size_t(content->width()));
  pane->setDisplayPort(content, true, true);
  pane->setScrollPos(50.0);
  if (pane->getScrollOffset() == 0 || !pane->IsShowing() || pane->frame() == nullptr) {
    state.SkipWithError("the pane shows nothing");
    return;
  }
  for (auto _ : state) {
    pane->display();
    benchmark::ClobberMemory();
  }
  delete pane;
}
BENCHMARK(BM_ScrollPaneDisplay2000Rows)->Unit(benchmark::kMicrosecond);

} // namespace
