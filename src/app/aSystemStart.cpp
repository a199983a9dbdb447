#include <cstring>
#include <vector>

#include "app/AppFonts.h"
#include "app/AppHooks.h"
#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/Strings.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/PacketFile.h"
#include "draw/AlphaTable.h"
#include "draw/KitPane.h"
#include "gui/CursorThread.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/MouseCursor.h"
#include "gui/ScreenUpdate.h"
#include "gui/aCallback.h"
#include "gui/aListSampler.h"
#include "gui/aMenuSampler.h"
#include "gui/aPort.h"
#include "gui/aTimerManager.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "render/Palette.h"
#include "render/PaletteBlock.h"
#include "render/RenderFolders.h"
#include "render/VectorFont.h"

namespace {

// String-table entries of the window title.
constexpr int32_t versionMajorString = 640;
constexpr int32_t versionMinorString = 641;
constexpr int32_t buildString = 642;
constexpr int32_t titlePatternString = 643;

std::string tableText(int32_t number) {
  char buffer[255];
  cLoadString(number + languageOffset, buffer, sizeof buffer);
  return buffer;
}

std::string applicationName() {
  return formatTableText(tableText(titlePatternString),
                         {"Ironvale", tableText(versionMajorString), tableText(versionMinorString),
                          tableText(buildString)});
}

int32_t processorClass() {
#if defined(__x86_64__) || defined(__i386__)
  return 2;
#else
  return 1;
#endif
}

// A heap failure ends the program through the general message; false when that returns.
bool makeHeap(UserHeap*& heap, uint32_t size, const char* name, const char* failure) {
  heap = new UserHeap;
  if (heap->init(size, name) == 0)
    return true;
  GeneralMsg(failure);
  return false;
}

void buildAlphaTable() {
  VFX_RGB colours[paletteEntries];
  if (gamePalette != nullptr && gamePalette->colors != nullptr) {
    for (int32_t i = 0; i < paletteEntries; ++i) {
      colours[i].r = gamePalette->colors[i * 3];
      colours[i].g = gamePalette->colors[i * 3 + 1];
      colours[i].b = gamePalette->colors[i * 3 + 2];
    }
  }
  InitAlphaLookup(colours);
}

} // namespace

int32_t aSystem::start(const char* commandLine, int32_t width, int32_t height) {
  int32_t result = 0;
  try {
    result = startSteps(commandLine, width, height);
  } catch (...) {
    // A failure report that returns by throwing (never the game's own) still finds nothing
    // left running behind it.
    releaseStarted(false);
    throw;
  }
  if (result != 0) {
    releaseStarted(false);
    reportStartFailure(result);
  }
  return result;
}

int32_t aSystem::startSteps(const char* commandLine, int32_t width, int32_t height) {
  // 1. Nothing held, nothing registered; the preference is unknown until read.
  for (aCallback*& slot : callbackTable)
    slot = nullptr;
  callbackTotal = 0;
  mouseTrackerCallback = nullptr;
  paletteCycle = -1;
  screenWidth = width;
  screenHeight = height;
  resetFrameTiming();

  // 2. The window title.
  WindowTitle = applicationName();

  // 3. One copy of the program per user.
  if (instanceMarker.acquire() == InstanceLock::alreadyRunning)
    return startAlreadyRunning;
  holdsProgram = true;

  // 5. The processor: every machine this program is built for passes the old check.
  Processor = processorClass();

  // 6. The configuration. The Resolution preference sizes the window only: the frame, the
  // window tree and width()/height() keep the size asked for here.
  displayWidth = width;
  displayHeight = height;
  _systemInit();
  paletteCycle = prefsPaletteCycle;
  gammaLevel = prefsGammaLevel;
  paletteFolder = palettePath;
  terrainFolder = terrainPath;
  tileFolder = tilePath;
  tile90Folder = tile90Path;
  cameraFolder = cameraPath;
  spriteFolder = spritePath;
  cdSpriteFolder = CDspritePath;
  artFolder = artPath;

  // 8. The general heaps.
  if (!makeHeap(systemHeap, systemHeapSize, "SystemHeap", "Unable to initialize system heap"))
    return startNoWindow;
  if (!makeHeap(guiHeap, guiHeapSize, "GuiHeap", "Unable to initialize GUI heap"))
    return startNoWindow;

  installApplicationHooks();

  // 9. The command line, in a copy that may be cut into words; a normal start unless it says
  // otherwise.
  globalGameSegment = 0;
  startupPakFile.clear();
  std::vector<char> line(commandLine != nullptr ? commandLine : "",
                         commandLine != nullptr ? commandLine + std::strlen(commandLine) : nullptr);
  line.push_back('\0');
  ParseCommandLine(line.data());

  // 11. The bitmap fonts.
  if (!loadFonts())
    Fatal(0, " No RAM for fonts ");
  screenHooks.graphFont = whiteFont;

  // 12. The vector font; a missing file leaves it without glyphs.
  lineFont = new Font;
  lineFont->init("font");

  // 13. The game palette and its blend table.
  gamePalette = new Palette;
  const int32_t paletteResult = gamePalette->init("palette");
  if (paletteResult != 0)
    Fatal(static_cast<uint32_t>(paletteResult), " Unable to initialize game palette ");
  buildAlphaTable();

  // 14. The art package.
  artFile = new PacketFile;
  const std::string artName = std::string(artPath) + "art.pak";
  if (artFile->open(artName.c_str(), fileModeRead, 50) != 0)
    Fatal(0, "Error opening art file");

  // 15 (with 10). The window and the display.
  if (startupDirectDraw(screenWidth, screenHeight, 8) != 0 || screenDisplay() == nullptr)
    return startNoWindow;

  // 16. The cursor shapes.
  loadCursorShapes(spritePath, CDspritePath);

  // 17. The cursor thread.
  cursorShape = -1;
  MouseTimerInit();

  // 18. The screen port; its pixels are the display's frame.
  screenPort = new aPort;
  const int32_t portResult = screenPort->init(screenWidth, screenHeight);
  if (portResult != 0)
    Fatal(static_cast<uint32_t>(portResult), "Unable to create screenPort");
  aLockScreen();

  // 19. The root of the window tree.
  screenWindow = new aObject;
  if (screenWindow == nullptr)
    Fatal(0, " No RAM for screenWindow ");
  else {
    screenWindow->init(0, 0, screenWidth, screenHeight);
    screenWindow->setDepth(-100);
  }

  // 20. The palette on the screen, the counter frequency, a first frame.
  gamePalette->activate();
  countsPerSecond = clockFrequency();
  UpdateDisplay(0, 0, 0, 0, 0);
  aUnlockScreen();

  // 21. The timers.
  guiTimerManager = new aTimerManager;
  if (guiTimerManager == nullptr)
    Fatal(0, " No RAM for the timer manager ");
  else
    guiTimerManager->Init();

  // 22. The in-mission interface.
  if (subsystemHooks.createInterface != nullptr && !subsystemHooks.createInterface())
    return startNoInterface;

  // 23. The game's own start-up.
  if (_userInit() != 0)
    return startUserInitFailed;

  // 24. Edge scrolling, and the cursor hidden until the mission shows it.
  setScrollRect(RECT{1, 1, screenWidth - 4, screenHeight - 4});
  cursorHidden = 0;
  SetCurrentCursor(0);
  showCursor(0);
  // Without a mission controller the root screen is all there is: it stands in for the
  // mission's start, which shows the pointer and turns the developer keys on (the version box
  // and the frame-rate graph are reached from there).
  if (subsystemHooks.createMission == nullptr) {
    showCursor(1);
    cheatsOn = 1;
    addRootBackdrop();
    // The widget screens no game screen shows yet, one over the other: a right press on each
    // closes it (the menu screen through its menu).
    aMakeListSampler(screenWindow);
    aMakeMenuSampler(screenWindow);
  }

  // 25. The mouse poll, first of the per-frame callbacks.
  mouseTrackerCallback = new aCallback;
  if (mouseTrackerCallback == nullptr) {
    Fatal(0, " No RAM for the mouse callback ");
  } else {
    mouseTrackerCallback->setExec(CheckMouse);
    addCallback(mouseTrackerCallback);
  }
  return 0;
}

namespace {

void paintBlack(aObject* object) {
  if (aPort* port = object->port(); port != nullptr)
    VFX_pane_wipe(port->frame(), 0);
}

} // namespace

// The screen update composes only the root's children, so a root screen with nothing on it
// would keep whatever a closed dialog left there. Until the mission's own screens exist, a
// black window at the very back covers the frame.
void aSystem::addRootBackdrop() {
  if (screenWindow == nullptr)
    return;
  auto* backdrop = new aObject;
  if (backdrop == nullptr)
    return;
  if (backdrop->init(0, 0, screenWidth, screenHeight) != 0) {
    backdrop->destroy();
    delete backdrop;
    return;
  }
  backdrop->setDepth(rootBackdropDepth);
  backdrop->setPaintRoutine(paintBlack);
  backdrop->draw();
  screenWindow->addChild(backdrop);
}

void aSystem::reportStartFailure(int32_t result) {
  const char* text = nullptr;
  switch (result) {
  case startAlreadyRunning:
    text = instanceRunningText;
    break;
  case startNoWindow:
    text = "The game window could not be opened.";
    break;
  case startNoInterface:
    text = "Not enough memory for the game's interface.";
    break;
  case startUserInitFailed:
    text = "Not enough memory for the sound system.";
    break;
  default:
    text = "The game could not start.";
    break;
  }
  const MessageBoxButton ok[] = {{1, "OK"}};
  MessageBoxRequest request;
  request.title = WindowTitle.empty() ? "Ironvale" : WindowTitle.c_str();
  request.text = text;
  request.icon =
      result == startAlreadyRunning ? MessageBoxIcon::information : MessageBoxIcon::error;
  request.buttons = ok;
  request.defaultButton = 1;
  showMessageBox(request);
}
