#include <cstdio>
#include <cstdlib>

#include "app/AppFonts.h"
#include "app/AppHooks.h"
#include "app/CommandLine.h"
#include "app/CrashReport.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "app/TempFiles.h"
#include "app/aSystem.h"
#include "core/Heaps.h"
#include "core/LzPacketBuffer.h"
#include "core/PacketFile.h"
#include "gui/CursorThread.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/ScreenUpdate.h"
#include "gui/aCallback.h"
#include "gui/aPort.h"
#include "gui/aTimerManager.h"
#include "render/Palette.h"
#include "render/VectorFont.h"

namespace {

void destroyHeap(UserHeap*& heap) {
  if (heap == nullptr)
    return;
  UserHeap* going = heap;
  // Cleared first: what frees memory from here on goes to the standard heap's road.
  heap = nullptr;
  going->destroy();
  delete going;
}

// Windows still attached to the root when the program ends (a dialog left open, a screen the
// mission never took down) go with it, each by its own destroy, which takes its own children.
void destroyRootChildren() {
  DestroyVersion();
  featureScreen = nullptr;
  while (screenWindow->numberOfChildren() > 0) {
    aObject* child = screenWindow->child(screenWindow->numberOfChildren() - 1);
    if (child == nullptr)
      break;
    screenWindow->removeChild(child);
    child->destroy();
    delete child;
  }
}

} // namespace

void aSystem::stop() { releaseStarted(true); }

void aSystem::releaseStarted(bool orderly) {
  if (!holdsProgram)
    return;
  // 1. The hand-over files of this run.
  if (orderly && !saveTempPath.empty())
    destroyAllOVTFiles(saveTempPath);

  // 2. The mouse poll.
  if (mouseTrackerCallback != nullptr) {
    removeCallback(mouseTrackerCallback);
    delete mouseTrackerCallback;
    mouseTrackerCallback = nullptr;
  }

  // 3-5. The mission's results screen, the game's own part, the multiplayer object.
  if (subsystemHooks.destroyResultsScreen != nullptr)
    subsystemHooks.destroyResultsScreen();
  _userDestroy();
  if (subsystemHooks.destroyMultiplayer != nullptr)
    subsystemHooks.destroyMultiplayer();

  // 6. The cursor thread, then the sound renderer it fed; the two locks outlive both.
  MouseTimerKill();
  if (subsystemHooks.soundRendererUninstall != nullptr)
    subsystemHooks.soundRendererUninstall();

  // 8. The display.
  if (screenDisplay() != nullptr)
    shutdownDirectDraw();

  // 9. The hovered object and the network start-up's file.
  guiSetCurrentObject(nullptr);
  startupPakFile.clear();

  // 10-11. The interface and the view windows.
  if (subsystemHooks.destroyInterface != nullptr)
    subsystemHooks.destroyInterface();
  if (subsystemHooks.destroyViewWindows != nullptr)
    subsystemHooks.destroyViewWindows();

  // 12. The window tree.
  if (screenWindow != nullptr) {
    destroyRootChildren();
    screenWindow->destroy();
    delete screenWindow;
    screenWindow = nullptr;
  }
  if (screenPort != nullptr) {
    screenPort->destroy();
    delete screenPort;
    screenPort = nullptr;
  }

  // 13. The game palette.
  if (gamePalette != nullptr) {
    gamePalette->destroy();
    delete gamePalette;
    gamePalette = nullptr;
  }

  // 14. The art package.
  if (artFile != nullptr) {
    artFile->close();
    delete artFile;
    artFile = nullptr;
  }

  // 15-16. The fonts.
  screenHooks.graphFont = nullptr;
  releaseFonts();
  if (lineFont != nullptr) {
    delete lineFont;
    lineFont = nullptr;
  }

  // 17. The timers, then whatever per-frame callbacks the lower layers left.
  if (guiTimerManager != nullptr) {
    guiTimerManager->destroy();
    delete guiTimerManager;
    guiTimerManager = nullptr;
  }
  removeApplicationHooks();
  for (aCallback*& slot : callbackTable)
    slot = nullptr;
  callbackTotal = 0;

  // The cursor shapes live on the system heap.
  freeCursorShapes();

  // 18. The heaps, the GUI's first.
  destroyHeap(guiHeap);
  destroyHeap(systemHeap);

  // 19-20. The decompression buffer and the movie libraries.
  LZPacketBufferFree();
  if (subsystemHooks.videoManagerShutDown != nullptr)
    subsystemHooks.videoManagerShutDown();

  instanceMarker.release();
  holdsProgram = false;
}

[[noreturn]] void killTheGame() {
  releaseDevices();
  FatalShutDown();
  std::fflush(nullptr);
  std::_Exit(1);
}
