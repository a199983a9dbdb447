/*
 * Builds the script debugger's window and joins it to the console. Opening reads the stored
 * placement, fits it to the screen, creates the window with its two panes, publishes them in three
 * globals and installs the modal loop for stopped scripts. A line typed in the command line then
 * passes through the event routine to the console, while printed text reaches the output pane
 * through the print callback. Closing undoes this in an order that leaves no global pointing at a
 * freed window. Nothing opens through the subsystem hooks until installDebuggerWindowHooks has set
 * them.
 */
#include "app/DebuggerWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GameSystemWindow.h"
#include "app/ScrollingTextWindow.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/VarEzaFile.h"
#include "gui/aObject.h"
#include "gui/aTextObject.h"
#include "qel/QelDebugger.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelEngine.h"

DebuggerWindow* QelDebuggerWindow = nullptr;
ScrollingTextWindow* QelDebuggerOut = nullptr;
aTextObject* QelDebuggerIn = nullptr;

namespace {

constexpr int32_t commandLineWidth = 260;
constexpr int32_t commandLineHeight = 36;
constexpr int32_t paneGap = 40; // the command line's room below the output pane
constexpr int32_t screenWidth = 640;
constexpr int32_t screenHeight = 480;
constexpr int32_t titleHeight = 13;
constexpr int32_t windowBackColour = 10;
// Above the root screen's full-screen samplers, which are made after it.
constexpr int32_t windowDepth = 100;
constexpr const char* noMemory = "Not enough memory to make debugger windows";

// The sample interface settings' placement, used when the block cannot be read.
constexpr DebuggerWindowPlace defaultPlace{0, 400, 260, 125};

bool firstEventSeen = false;

// Each value falls back on its own: a missing file, block or key leaves the matching default in
// place.
DebuggerWindowPlace readPlace() {
  DebuggerWindowPlace place = defaultPlace;
  VarEzaFile file;
  std::string name = interfacePath + "iface.ovt";
  if (file.open(name.c_str()) != 0)
    return place;
  if (file.seekBlock("Qel Window") == 0) {
    auto read = [&](const char* key, int32_t& value) {
      uint32_t stored = 0;
      // The cap keeps a large unsigned value from turning negative: 0xFFFFFFFF becomes 2147483647,
      // which fitDebuggerWindow then pulls back to the screen's limit.
      if (file.readIdULong(key, stored) == 0)
        value = static_cast<int32_t>(std::min<uint32_t>(stored, 0x7FFFFFFFu));
    };
    read("X", place.x);
    read("Y", place.y);
    read("Width", place.width);
    read("Height", place.height);
  }
  file.close();
  return place;
}

} // namespace

// closeDebuggerWindow calls destroy before deleting, so it runs again here; the panes are null by
// then and are skipped.
DebuggerWindow::~DebuggerWindow() { DebuggerWindow::destroy(); }

int32_t DebuggerWindow::init(int32_t x, int32_t y, int32_t width, int32_t height,
                             const char* name) {
  int32_t status = aTitleWindow::init(x, y, width, height, name);
  if (status != 0)
    return status;
  setBackColor(windowBackColour);
  out = new ScrollingTextWindow;
  // With a height of 125 the pane is 85 high and the command line starts at 89, which leaves 4
  // pixels between them.
  if (!out || out->init(0, 0, width, height - paneGap, "Qel Out") != 0) {
    Fatal(0, noMemory);
    return aObjectNoMemory;
  }
  addChild(out);
  in = new aTextObject;
  if (!in || in->init(0, height - commandLineHeight, commandLineWidth, commandLineHeight,
                      "\"?\" for help") != 0) {
    Fatal(0, noMemory);
    return aObjectNoMemory;
  }
  addChild(in);
  draw();
  return 0;
}

void DebuggerWindow::destroy() {
  if (in) {
    removeChild(in);
    in->destroy();
    delete in;
    in = nullptr;
  }
  if (out) {
    removeChild(out);
    out->destroy();
    delete out;
    out = nullptr;
  }
  aTitleWindow::destroy();
}

int32_t DebuggerWindow::resize(int32_t width, int32_t height) {
  if (out)
    out->resize(width, height - paneGap);
  if (in) {
    // A resize stretches the command line to the window's full width, whereas init makes it 260
    // wide.
    in->resize(width, commandLineHeight);
    in->moveTo(0, height - commandLineHeight, 0);
  }
  int32_t status = aTitleWindow::resize(width, height);
  draw();
  return status;
}

DebuggerWindowPlace fitDebuggerWindow(DebuggerWindowPlace place) {
  // The output pane needs one row above the command line's room, and the command line its width.
  place.width = std::clamp(place.width, commandLineWidth, screenWidth);
  place.height = std::clamp(place.height, paneGap + ScrollingTextWindow::rowHeight,
                            screenHeight - titleHeight);
  // The size must be settled first, since the position limits depend on it and std::clamp needs an
  // upper limit not below 0. The default y of 400 with height 125 becomes 480 - 13 - 125 = 342.
  place.x = std::clamp(place.x, 0, screenWidth - place.width);
  place.y = std::clamp(place.y, 0, screenHeight - titleHeight - place.height);
  return place;
}

void QelDebuggerEventRoutine(aObject* object, aEvent* event) {
  Debugger* debugger = QELi_getDebugger();
  if (!debugger || !event)
    return;
  // The first event of any type after opening selects the scenario module, before the test for
  // Enter.
  if (!firstEventSeen) {
    firstEventSeen = true;
    selectQelScenarioModule(*debugger);
  }
  if (event->eventType != aEventChar || event->keyCode != 13)
    return;
  auto* field = static_cast<aTextObject*>(object);
  if (!field || !aObject::isLive(field))
    return;
  char line[textObjectLimit + 2];
  // The text is copied out because the field is emptied before the command runs.
  std::snprintf(line, sizeof line, "%s", field->getText());
  field->setText("");
  field->draw();
  runQelConsoleLine(*debugger, line);
}

void QelDebuggerPrintCallback(const char* text) {
  if (QelDebuggerOut && aObject::isLive(QelDebuggerOut))
    QelDebuggerOut->print(text);
}

void openDebuggerWindow() {
  if (QelDebuggerEnabled != 1 || QelDebuggerWindow)
    return;
  DebuggerWindowPlace place = fitDebuggerWindow(readPlace());
  auto* window = new DebuggerWindow;
  if (!window) {
    Fatal(0, noMemory);
    return;
  }
  if (window->init(place.x, place.y, place.width, place.height, "Qel Developer Studio (tm)") != 0) {
    delete window;
    return;
  }
  // The globals are set only after init succeeds, so a failed opening leaves them null and a later
  // call can try again.
  QelDebuggerWindow = window;
  QelDebuggerOut = window->output();
  QelDebuggerIn = window->commandLine();
  QelDebuggerIn->setEventRoutine(QelDebuggerEventRoutine);
  window->setDepth(windowDepth);
  if (screenWindow)
    screenWindow->addChild(window);
  firstEventSeen = false;
  setQelDebugLoop(debugModeLoop);
}

void closeDebuggerWindow() {
  if (!QelDebuggerWindow)
    return;
  // The loop and the globals go first, so text printed during the teardown is dropped instead of
  // reaching a dying pane.
  setQelDebugLoop(nullptr);
  DebuggerWindow* window = QelDebuggerWindow;
  QelDebuggerWindow = nullptr;
  QelDebuggerOut = nullptr;
  QelDebuggerIn = nullptr;
  if (window->parent())
    window->parent()->removeChild(window);
  window->destroy();
  delete window;
}

namespace {

// The debug windows system.cfg asks for: the game-system window and the script debugger's.
void openDebugWindows() {
  openGameSystemWindow();
  openDebuggerWindow();
}

void closeDebugWindows() {
  closeDebuggerWindow();
  closeGameSystemWindow();
}

} // namespace

void installDebuggerWindowHooks() {
  subsystemHooks.openDebugWindows = openDebugWindows;
  subsystemHooks.closeDebugWindows = closeDebugWindows;
}
