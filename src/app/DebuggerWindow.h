#pragma once
// The script debugger's window: an output pane above a command line on which the developer
// types console commands. Opened at start-up when system.cfg enables the debugger, placed by
// block "Qel Window" of the interface settings. While a script is stopped, the modal loop
// (debugModeLoop) keeps this window and the screen working. Main thread only.

#include <cstdint>

#include "app/GameLayerHooks.h"
#include "gui/aTitleWindow.h"

class Debugger;
class ScrollingTextWindow;
class aTextObject;

class DebuggerWindow : public aTitleWindow {
public:
  DebuggerWindow() = default;
  ~DebuggerWindow() override;
  // The output pane "Qel Out" (width by height - 40) and the command line (260 by 36 at the
  // bottom, with its help hint); back colour 10.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  int32_t resize(int32_t width, int32_t height) override;

  ScrollingTextWindow* output() const { return out; }
  aTextObject* commandLine() const { return in; }

private:
  ScrollingTextWindow* out = nullptr;
  aTextObject* in = nullptr;
};

extern DebuggerWindow* QelDebuggerWindow;
extern ScrollingTextWindow* QelDebuggerOut;
extern aTextObject* QelDebuggerIn;

// The command line's event routine: Enter runs the typed line as a console command.
void QelDebuggerEventRoutine(aObject* object, aEvent* event);

// The window's placement: the size is enlarged to hold its panes and the window kept inside
// the 640 x 480 screen.
struct DebuggerWindowPlace {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};
DebuggerWindowPlace fitDebuggerWindow(DebuggerWindowPlace place);

// Opens the window (when the debugger is enabled and it is not open) and installs the modal
// loop; closes it. Installed as subsystemHooks.openDebugWindows / closeDebugWindows.
void openDebuggerWindow();
void closeDebuggerWindow();

// The modal loop run while a script is stopped: each pass dispatches the waiting messages, and
// while the application is active updates the display, runs the receive pass and polls the
// mouse. A quit ends the stop, clears tracing and stepping, and is posted again for the main
// loop; an inactive application waits for messages instead of spinning.
void debugModeLoop(Debugger& debugger);
// The network's receive pass during a stop (none until the game protocol exists).
extern void (*debugModeReceivePass)();
