/*
 * Connects the lower layers to the application by filling their hook tables with small adapter
 * functions, most of which forward to a global object or service. Frame callbacks need more: each
 * plain function is wrapped in an aCallback, and a local table remembers the pair so that the
 * function alone is enough to remove it. Window events go to the screen code, which may answer
 * that the program should quit. The crash report receives its own hooks for giving up the devices
 * and the desktop, and part of that set stays in place after removal.
 */
#include "app/AppHooks.h"
#include "app/LineFontHooks.h"

#include <array>

#include "app/CrashReport.h"
#include "app/MainLoop.h"
#include "app/Strings.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "core/PacketFile.h"
#include "gui/CursorThread.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aCallback.h"
#include "gui/aMessageBox.h"
#include "gui/aMovieWindow.h"
#include "platform/Input.h"
#include "platform/ScreenSaver.h"
#include "render/PaletteDisplay.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"
#include "sound/renderer/SoundRenderer.h"
#include "sound/renderer/aIndeoWindow.h"

namespace {

// The callbacks the lower layers register by function (the timer manager's pass): each is an
// aCallback of the application's table, remembered here so that it can be found again.
struct FunctionCallback {
  // The key removeFrameCallback searches by.
  void (*function)() = nullptr;
  // Owned by this slot; null marks the slot as free.
  aCallback* callback = nullptr;
};
std::array<FunctionCallback, aMaxCallbacks> functionCallbacks;

// Wraps the function in an aCallback and registers that with the application. Duplicates are not
// looked for: a function added twice takes two slots, and each removal undoes one of them.
int32_t addFrameCallback(void (*function)()) {
  if (application == nullptr)
    return callbackNotRegistered;
  if (function == nullptr)
    return callbackNull;
  for (FunctionCallback& slot : functionCallbacks) {
    if (slot.callback != nullptr)
      continue;
    aCallback* callback = new aCallback;
    if (callback == nullptr)
      return callbackTableFull;
    callback->setExec(function);
    // The application's table can refuse the callback for reasons of its own; its code is then
    // passed on and the slot stays free.
    const int32_t result = application->addCallback(callback);
    if (result != callbackAdded) {
      delete callback;
      return result;
    }
    // Filled in only after the application has accepted the callback, so an occupied slot stands
    // for a registered one.
    slot = {function, callback};
    return callbackAdded;
  }
  return callbackTableFull;
}

// Removes the first slot that holds the function.
int32_t removeFrameCallback(void (*function)()) {
  if (function == nullptr)
    return callbackNull;
  for (FunctionCallback& slot : functionCallbacks) {
    if (slot.callback == nullptr || slot.function != function)
      continue;
    // The callback leaves the application's table before it is deleted, so that table is not left
    // with a dangling pointer. Without an application there is no table to leave.
    if (application != nullptr)
      application->removeCallback(slot.callback);
    slot.callback->destroy();
    delete slot.callback;
    slot = {};
    return callbackRemoved;
  }
  return callbackNotRegistered;
}

// Shifts the number by the language offset, so callers pass the plain number. An empty text and a
// missing one both give -1.
int32_t loadString(int32_t number, char* buffer, int32_t size) {
  const int32_t length = cLoadString(number + languageOffset, buffer, size);
  return length > 0 ? length : -1;
}

void userBreak() { reportUserBreak(); }

// Prefers the application's own palette step and falls back to the display palette while no
// application object exists.
void gammaStep() {
  if (application != nullptr)
    application->gammaCorrectCurrentPalette();
  else
    displayPalette.gammaCorrectCurrentPalette();
}

bool palettePending() { return displayPalette.palettePending(); }
void fadeForPendingPalette() { displayPalette.fadeForPendingPalette(); }
void setPendingPalette(bool sixteenBitDevice) {
  displayPalette.setPendingPalette(sixteenBitDevice);
}
float currentFrameRate() { return frameRate; }
float currentFrameLength() { return frameLength; }

// Passes the event to the screen code and turns a Quit answer into a posted msgQuit, so the
// program ends through its message queue and not inside the window callback.
void windowEvent(WindowEventKind kind, int32_t x = 0, int32_t y = 0) {
  if (screenWindowEvent(WindowEvent{kind, x, y}) == WindowNotice::Quit)
    inputPostMessage(msgQuit, 0, 0);
}

void windowClosed() { windowEvent(WindowEventKind::CloseAsked); }
void windowFocus(bool gained) {
  windowEvent(gained ? WindowEventKind::FocusGained : WindowEventKind::FocusLost);
}
void windowExposed() { windowEvent(WindowEventKind::Exposed); }
// The offsets are stored before the event is sent, so whatever handles the event already finds the
// new position.
void windowMoved(int32_t x, int32_t y) {
  if (application != nullptr) {
    application->setScreenOffsetX(x);
    application->setScreenOffsetY(y);
  }
  windowEvent(WindowEventKind::Moved, x, y);
}

// Does nothing when the game runs in a window or no display exists yet.
void leaveFullScreen() {
  if (gFullScreen != 0 && screenDisplay() != nullptr)
    InitWindowMode();
}

// Turns the screen saver back on if the flag says so, then clears the flag so that a repeated call
// does not do it again.
void restoreDesktop() {
  if (ScreenSaverActive != 0)
    setScreenSaverEnabled(true);
  ScreenSaverActive = 0;
  if (subsystemHooks.videoManagerShutDown != nullptr)
    subsystemHooks.videoManagerShutDown();
}

} // namespace

// Uses the subsystem hooks where they are set, so parts that were never started are passed over.
void releaseDevices() {
  if (subsystemHooks.destroyMultiplayer != nullptr)
    subsystemHooks.destroyMultiplayer();
  MouseTimerKill();
  if (subsystemHooks.soundRendererUninstall != nullptr)
    subsystemHooks.soundRendererUninstall();
  // The palette lets go of the display before the display is shut down.
  displayPalette.attach(nullptr);
  if (screenDisplay() != nullptr)
    shutdownDisplay();
  if (artFile != nullptr) {
    artFile->close();
    delete artFile;
    // Cleared so that a second call does not close and delete the package again.
    artFile = nullptr;
  }
}

void installApplicationHooks() {
  installLineFontHooks();
  guiHooks.addFrameCallback = addFrameCallback;
  guiHooks.removeFrameCallback = removeFrameCallback;
  guiHooks.loadString = loadString;
  guiHooks.userBreak = userBreak;
  guiHooks.gammaCorrectCurrentPalette = gammaStep;
  guiHooks.moviePlaying = moviePlaying;
  guiHooks.makeMessageBox = aMakeMessageBox;
  guiHooks.revealAll = RevealAll;
  renderHooks.frameLength = currentFrameLength;
  // The view windows answer the panes' frames, the title bars and the edge scrolling; the main
  // holder goes with the view windows at shutdown.
  installViewWindowHooks();
  subsystemHooks.destroyViewWindows = destroyMainHolder;

  screenHooks.palettePending = palettePending;
  screenHooks.fadeForPendingPalette = fadeForPendingPalette;
  screenHooks.setPendingPalette = setPendingPalette;
  screenHooks.frameRate = currentFrameRate;
  installMovieWindowHooks();

  // The sound system installs the renderer when it starts; its removal and the movie
  // libraries' are the shutdown's, whoever installed them.
  subsystemHooks.soundRendererUninstall = SoundRendererUninstall;
  subsystemHooks.videoManagerShutDown = VideoManagerShutDown;

  // Starts from an empty set and replaces the input service's callbacks in one call.
  InputWindowCallbacks window;
  window.close = windowClosed;
  window.focus = windowFocus;
  window.expose = windowExposed;
  window.moved = windowMoved;
  setInputWindowCallbacks(window);

  // Only these three are assigned here. The report's other hooks, stopBriefingMovie and
  // showPointer, keep the defaults of the structure.
  CrashReportHooks report;
  report.releaseDevices = releaseDevices;
  report.leaveFullScreen = leaveFullScreen;
  report.restoreDesktop = restoreDesktop;
  setCrashReportHooks(report);
}

// Run this while the application object still exists if its table is to forget the leftover
// callbacks; with a null application they are just deleted.
void removeApplicationHooks() {
  removeLineFontHooks();
  // Anything the lower layers registered by function and left behind goes with the table.
  for (FunctionCallback& slot : functionCallbacks) {
    if (slot.callback == nullptr)
      continue;
    if (application != nullptr)
      application->removeCallback(slot.callback);
    delete slot.callback;
    // Empties the slot, so a later removeFrameCallback for the same function reports that it is
    // not registered.
    slot = {};
  }
  guiHooks.addFrameCallback = nullptr;
  guiHooks.removeFrameCallback = nullptr;
  guiHooks.loadString = nullptr;
  guiHooks.userBreak = nullptr;
  guiHooks.gammaCorrectCurrentPalette = nullptr;
  guiHooks.moviePlaying = nullptr;
  guiHooks.makeMessageBox = nullptr;
  guiHooks.revealAll = nullptr;
  renderHooks.frameLength = nullptr;
  removeViewWindowHooks();
  subsystemHooks.destroyViewWindows = nullptr;

  screenHooks.palettePending = nullptr;
  screenHooks.fadeForPendingPalette = nullptr;
  screenHooks.setPendingPalette = nullptr;
  screenHooks.frameRate = nullptr;
  // This hook and the two after it are cleared here although installApplicationHooks does not
  // assign them by name.
  screenHooks.graphFont = nullptr;
  screenHooks.movieFrame = nullptr;
  screenHooks.endMovie = nullptr;

  setInputWindowCallbacks({});

  // restoreDesktop stays installed because FatalShutDown may still call it. For the same reason
  // subsystemHooks.videoManagerShutDown, which it uses, is not cleared above.
  CrashReportHooks report;
  report.restoreDesktop = restoreDesktop;
  setCrashReportHooks(report);
}
