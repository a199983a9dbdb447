// Random event streams through the command interface over the first sample mission: keys with
// any modifiers, pointer moves, clicks and drag boxes in one view pane where the player's and
// the enemy's units are drawn, and some frames of the battle between them. The mission starts
// once (a private copy of the generator's data folder named by IRONVALE_SAMPLE_DATA; without
// one the target does nothing); each input starts from an empty selection with no mode, drag
// or held key. Findings: any crash, leak or sanitizer report, more than 12 units or 4 lances
// selected, and an order subject of the parser that is not selected.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

#include "core/Failure.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/Parser.h"
#include "mission/Scenario.h"
#include "render/Appearance.h"
#include "render/viewWindow.h"
#include "support/FuzzSampleData.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

namespace fs = std::filesystem;

struct FailureThrown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwFailure(uint32_t, const char* line) { throw FailureThrown(line); }

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

constexpr int32_t screenWidth = 640;
constexpr int32_t screenHeight = 480;
constexpr int32_t paneHeight = 400;
constexpr int32_t framesPerInput = 8;

// The copy of the sample data; empty without sample data.
const std::string& dataFolder() { return fuzzSampleDataCopy("iface-events-fuzz"); }

// Left running at exit: the world's statics go before any destructor here could run.
struct Stage {
  std::vector<uint8_t> pixels;
  aPort* screen = nullptr;
  Scenario* scenario = nullptr;
  viewWindow* pane = nullptr;
};
Stage* stage = nullptr;

bool startStage() {
  if (dataFolder().empty())
    return false;
  stage = new Stage;
  stage->pixels.assign(static_cast<size_t>(screenWidth * screenHeight), 0);
  stage->screen = new aPort;
  screenPort = stage->screen;
  if (stage->screen->init(screenWidth, screenHeight) != 0)
    finding("no screen");
  stage->screen->bitmap()->buffer = stage->pixels.data();
  guiDisplayWidth = screenWidth;
  guiDisplayHeight = screenHeight;
  screenWindow = new aObject;
  screenWindow->init(0, 0, screenWidth, screenHeight);
  screenWindow->setDepth(-100);

  // The unit bar's icons read their diagrams and pictures from the copy's art folder.
  std::snprintf(artPath, sizeof artPath, "%s/data/art/", dataFolder().c_str());
  theInterface = new InterfaceObject;
  theInterface->init();
  installInterfaceHooks();
  stage->scenario = new Scenario;
  ScenarioOptions options;
  options.folder = dataFolder();
  options.fixedFrameLength = 1.0f / 15.0f;
  options.seed = 5;
  try {
    if (stage->scenario->init("sample1", nullptr, options) != 0)
      finding("the first sample mission does not start");
    if (theInterface->StartScenario() != 0)
      finding("the interface does not attach to the first sample mission");
  } catch (const FailureThrown& failure) {
    std::fprintf(stderr, "the first sample mission does not start: %s\n", failure.what());
    std::abort();
  }
  stage->pane = new viewWindow;
  stage->pane->init(0, 0, screenWidth, paneHeight);
  return true;
}

class Bytes {
public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  bool done() const { return at_ >= size_; }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void send(int32_t type, int32_t x, int32_t y, int32_t shift, int32_t left) {
  aEvent event;
  event.eventType = type;
  event.eventTarget = stage->pane;
  event.x = x;
  event.y = y;
  event.shiftKey = shift;
  event.leftButton = left;
  theInterface->handleEvent(&event);
}

void key(int32_t type, uint32_t scan, uint8_t modifiers) {
  aEvent event;
  event.eventType = type;
  event.scanCode = scan;
  event.shiftKey = modifiers & 1;
  event.ctrlKey = (modifiers >> 1) & 1;
  event.altKey = (modifiers >> 2) & 1;
  theInterface->handleEvent(&event);
}

// The units of the battle still in it are drawn at points of the pane the input chooses (a
// crowd when several land on one point), this frame: two bytes for each of a fixed number of
// places, so that the events after them start at the same byte whatever the battle holds.
constexpr int32_t drawnPlaces = 24;

void drawUnits(Bytes& in) {
  int32_t place = 0;
  for (ObjectQueueNode* list : {aurelPactVornList, keshVornList})
    for (BaseObject* at = list != nullptr ? list->head : nullptr;
         at != nullptr && place < drawnPlaces; at = at->next) {
      auto* unit = dynamic_cast<Mover*>(at);
      if (unit == nullptr || unit->leaving || unit->appearance == nullptr)
        continue;
      ++place;
      // One byte after the other: the order of a call's arguments is not fixed.
      const float x = static_cast<float>(in.next() * screenWidth / 256);
      const float y = static_cast<float>(in.next() * paneHeight / 256);
      unit->appearance->screenPos = vector_2d(x, y);
      unit->appearance->onScreen = 1;
      unit->lastVisibleFrame = turn;
    }
  for (; place < drawnPlaces; ++place) {
    in.next();
    in.next();
  }
}

void checkSelection() {
  InterfaceObject& iface = *theInterface;
  if (iface.numSelected < 0 || iface.numSelected > maxSelectedUnits ||
      iface.numSelectedLances < 0 || iface.numSelectedLances > maxSelectedLances)
    finding("more units or lances selected than the interface holds");
  if (iface.parser == nullptr)
    return;
  const int32_t* subjects = iface.parser->units();
  for (int16_t i = 0; i < iface.parser->unitCount(); ++i)
    if (!iface.vornSelected(subjects[i]))
      finding("an order subject that is not selected");
  MoverGroup* const* lances = iface.parser->lances();
  for (int16_t i = 0; i < iface.parser->lanceCount(); ++i)
    if (!iface.lanceSelected(lances[i]))
      finding("an order lance that is not selected");
}

// Every input starts with nothing selected, no mode, no drag and no held key.
void resetInterface() {
  InterfaceObject& iface = *theInterface;
  if (iface.dragOwner != nullptr)
    send(aEventLeftUp, 0, 0, 1, 0);
  iface.leftPressed = 0;
  iface.ClearVornSelection();
  iface.setMode(modeNone);
  iface.scrollDirection = -1;
  iface.tacScrollDirection = -1;
  iface.lanceCursorHeld = 0;
  cursorLocked = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(throwFailure);
  if (stage == nullptr && !startStage())
    return 0;
  resetInterface();
  Bytes in(data, size);
  int32_t frames = 0;
  try {
    drawUnits(in);
    while (!in.done()) {
      const uint8_t op = in.next();
      const int32_t x = in.next() * screenWidth / 256;
      const int32_t y = in.next() * paneHeight / 256;
      switch (op % 8) {
      case 0:
      case 1: {
        const uint32_t scan = in.next() | ((op & 0x80) != 0 ? 0x100u : 0u);
        const uint8_t modifiers = in.next();
        key(op % 2 == 0 ? aEventKeyDown : aEventKeyUp, scan, modifiers);
      } break;
      case 2:
        send(aEventMouseMove, x, y, op >> 7, (op >> 6) & 1);
        break;
      case 3:
        send(aEventLeftDown, x, y, op >> 7, 1);
        break;
      case 4:
        send(aEventLeftUp, x, y, op >> 7, 0);
        break;
      case 5: {
        // A drag box from the point to another.
        const int32_t toX = in.next() * screenWidth / 256;
        const int32_t toY = in.next() * paneHeight / 256;
        send(aEventMouseMove, x, y, op >> 7, 0);
        send(aEventLeftDown, x, y, op >> 7, 1);
        send(aEventMouseMove, toX, toY, op >> 7, 1);
        send(aEventLeftUp, toX, toY, op >> 7, 0);
        break;
      }
      case 6:
        send(aEventRightUp, x, y, 0, 0);
        break;
      default:
        if (frames < framesPerInput) {
          ++frames;
          stage->scenario->run();
          drawUnits(in);
        }
        break;
      }
      checkSelection();
    }
  } catch (const FailureThrown&) {
    // A refusal the interface reports is an answer, not a finding.
  }
  return 0;
}
