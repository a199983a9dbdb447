/*
 * Builds and tears down what the logistics screens share: blank ports, shape tables, pictures and
 * the screens themselves, all held through the global logView. makeLogisticsView first clears any
 * earlier view, then makeAll runs its stages in a fixed order and stops at the first status that
 * is not 0. Loaders store each port and screen in logView as soon as it is created, so a failure
 * halfway needs no unwinding of its own: deleteLogisticsView walks the same fields and frees what
 * is there.
 */
#include "frontend/LogisticsView.h"
#include "frontend/SessionScreen.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/VarEzaFile.h"
#include "draw/Shape.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ConnectScreens.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/GenericScreen.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogViewParts.h"
#include "frontend/PortFill.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "mission/Mission.h"
#include "platform/PathResolver.h"

// The screens and the switching code read these pointers directly. Null means not loaded, which is
// normal for some of them in the demo build.
LogisticsView logView;

namespace {

// Must equal slideWidth in LogScreenSwitch.cpp: the slide takes its size from these ports but
// computes its offsets from that constant.
constexpr int32_t transitionWidth = 427;
constexpr int32_t transitionHeight = 462;

// Reads artPath + name whole onto the logistics heap. 1 with the buffer filled, 0 when the
// file cannot be opened, or the coded failure.
int32_t readShapeFile(const char* name, LogShapeBuffer& out, const char* memoryText,
                      const char* sizeText) {
  std::ifstream file(resolvePath(std::string(artPath) + name), std::ios::binary);
  if (!file)
    return 0;
  // The whole file is read into a vector first, so the size is known and checked before anything
  // is taken from the logistics heap.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  // The upper bound is the largest int32_t, because the size is passed to Shape::init as one. An
  // empty file counts as a bad file, not as a missing one.
  if (bytes.empty() || bytes.size() > 0x7FFFFFFFu)
    return logisticsFail(logisticsBadFile, sizeText);
  auto* data = static_cast<uint8_t*>(logMalloc(bytes.size()));
  if (data == nullptr)
    return logisticsFail(logisticsNoMemory, memoryText);
  std::copy(bytes.begin(), bytes.end(), data);
  // Only a table the shape reader accepts is kept: the rows draw it without further checks.
  Shape check;
  if (check.init(data, nullptr, static_cast<int32_t>(bytes.size())) != 0) {
    // The block is not yet in `out`, so no later cleanup would find it; it has to be given back
    // here.
    logFree(data);
    return logisticsFail(logisticsBadFile, sizeText);
  }
  // The buffer is filled in only after the check, so a failed read leaves the slot as it was. From
  // here the slot owns the block, and freeShapes returns it with logFree.
  out.data = data;
  out.size = static_cast<uint32_t>(bytes.size());
  return 1;
}

int32_t readShapes(const char* nameFormat, LogShapeBuffer* buffers, int32_t count, bool required,
                   const char* missingText, const char* sizeText) {
  for (int32_t n = 0; n < count; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, nameFormat, static_cast<int>(n));
    const int32_t status =
        readShapeFile(name, buffers[n], "Not enough memory for vornrep buffer", sizeText);
    // Coded failures are expected to be negative. A positive one would pass for the 1 that means a
    // filled buffer.
    if (status < 0)
      return status;
    if (status == 0 && required)
      return logisticsFail(logisticsNoFile, missingText);
  }
  return 0;
}

// Leaves every slot empty, so a second call on the same slots frees nothing twice.
void freeShapes(LogShapeBuffer* buffers, int32_t count) {
  for (int32_t n = 0; n < count; ++n) {
    if (buffers[n].data != nullptr)
      logFree(buffers[n].data);
    buffers[n] = LogShapeBuffer{};
  }
}

// A vehicle index keeps both its diagram and its icon, or neither.
void pairVehicleShapes() {
  // Example: with vr105.shp present and vi105.shp absent, slot 5 loses its diagram too. Code that
  // finds one of the pair can then count on the other. freeShapes skips the half that is already
  // null.
  for (int32_t n = 0; n < vehicleDiagramCount; ++n)
    if (logView.vehicleDiagrams[n].data == nullptr || logView.vehicleIcons[n].data == nullptr) {
      freeShapes(&logView.vehicleDiagrams[n], 1);
      freeShapes(&logView.vehicleIcons[n], 1);
    }
}

// `port` refers to the field in logView itself. After a failure freePort sees that field twice,
// here and again from deleteLogisticsView, so it has to cope with a port already freed.
int32_t loadArt(lPort*& port, const char* name) {
  port = new lPort;
  if (port == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for logistics art");
  if (const int32_t status = port->init(name); status != 0) {
    freePort(port);
    return logisticsFail(status, "Could not load logistics art ", name);
  }
  return 0;
}

// Holds the address of a logView field, not its value, so that the loop over the table can fill
// the field in.
struct ArtName {
  lPort** port;
  const char* name;
};

int32_t loadArtPorts() {
  // Rows and columns are the indexes of logView.screenButtons: bn_exit.tga, in row 1 and column 0,
  // becomes screenButtons[1][0]. The order must follow the button and state numbers that
  // drawScreenButtons uses.
  const char* const buttonNames[screenButtonCount][3] = {
      {"logart\\lscbn00.tga", "logart\\lscbh00.tga", "logart\\lscbg00.tga"},
      {"bn_exit.tga", "bh_exit.tga", "bg_exit.tga"},
      {"logart\\lscbn01.tga", "logart\\lscbh01.tga", "logart\\lscbg01.tga"},
      {"logart\\lscbn02.tga", "logart\\lscbh02.tga", "logart\\lscbg02.tga"},
      {"logart\\lscbn03.tga", "logart\\lscbh03.tga", "logart\\lscbg03.tga"}};
  const ArtName art[] = {{&logView.tabPictures[0], "logart\\lsciim.tga"},
                         {&logView.tabPictures[1], "logart\\lsciip.tga"},
                         {&logView.tabPictures[2], "logart\\lsciic.tga"},
                         {&logView.tabPictures[3], "logart\\lsciiv.tga"},
                         {&logView.rowBackground, "logart\\invblock.tga"},
                         {&logView.repairBackground, "logart\\lsrupm00.tga"},
                         {&logView.repairArt[0], "logart\\lsrupm03.tga"},
                         {&logView.repairArt[1], "logart\\lsrupm01.tga"},
                         {&logView.repairArt[2], "logart\\lsrupm04.tga"},
                         {&logView.repairArt[3], "logart\\lsrupm02.tga"},
                         {&logView.repairArt[4], "logart\\lsrupm06.tga"},
                         {&logView.repairArt[5], "logart\\lsrupm07.tga"},
                         {&logView.purchaseArt[0], "logart\\lspcb05.tga"},
                         {&logView.purchaseArt[1], "logart\\lspcb07.tga"},
                         {&logView.purchaseArt[2], "logart\\lspcb06.tga"},
                         {&logView.purchaseArt[3], "logart\\lspcb09.tga"}};
  for (const ArtName& entry : art)
    if (const int32_t status = loadArt(*entry.port, entry.name); status != 0)
      return status;
  for (int32_t button = 0; button < screenButtonCount; ++button)
    for (int32_t state = 0; state < 3; ++state)
      if (const int32_t status =
              loadArt(logView.screenButtons[button][state], buttonNames[button][state]);
          status != 0)
        return status;
  return 0;
}

int32_t makePorts() {
  logView.transitionOld = makeFilledPort(transitionWidth, transitionHeight, 16);
  logView.transitionNew = makeFilledPort(transitionWidth, transitionHeight, 16);
  logView.blank61 = makeFilledPort(61, 12, 16);
  logView.blank50 = makeFilledPort(50, 12, 16);
  // Tested together after all four attempts; those that did succeed are freed by
  // deleteLogisticsView once the failure reaches makeLogisticsView.
  if (logView.transitionOld == nullptr || logView.transitionNew == nullptr ||
      logView.blank61 == nullptr || logView.blank50 == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for logistics ports");
  return 0;
}

int32_t makeShapes() {
  if (const int32_t status =
          readShapes("vornrep%02d.shp", logView.vornDiagrams, vornDiagramCount, true,
                     "could not open vornrep shape file", "unexpected vornrep size");
      status != 0)
    return status;
  if (const int32_t status =
          readShapes("mi%02d.shp", logView.vornIcons, vornDiagramCount, true,
                     "could not open vornicon shape file", "unexpected vornicon size");
      status != 0)
    return status;
  // Vehicle files are optional, unlike the two sets above, so gaps in the numbering are accepted
  // here.
  if (const int32_t status = readShapes("vr1%02d.shp", logView.vehicleDiagrams, vehicleDiagramCount,
                                        false, "", "unexpected vhclrep size");
      status != 0)
    return status;
  if (const int32_t status = readShapes("vi1%02d.shp", logView.vehicleIcons, vehicleDiagramCount,
                                        false, "", "unexpected vhclrep size");
      status != 0)
    return status;
  // Has to wait until both vehicle sets are read; any earlier, every diagram would lack its icon
  // and be freed.
  pairVehicleShapes();
  return 0;
}

// Does nothing for null and sets the pointer to null afterwards, so it can be repeated on any
// field.
template <typename T> void deleteScreen(T*& screen) {
  if (screen == nullptr)
    return;
  // Detached first, or the parent would keep a pointer to a deleted child.
  if (screen->parent() != nullptr)
    screen->parent()->removeChild(screen);
  screen->destroy();
  delete screen;
  screen = nullptr;
}

void deleteDragIcon() { deleteScreen(logView.dragIcon); }

// A front-end screen from its screen file in the art path, with its event routine (null: none).
// The build's own failure text follows the screen's when it fails.
struct ScreenFile {
  JxSplashScreen** screen;
  const char* name;
  const char* missingText;
  // Used both when memory runs out and when init fails; in the second case the reason from init is
  // appended.
  const char* buildText;
  aEventRoutine routine;
};

// The new screen goes into its logView field before the file is opened. On failure it is left
// there for deleteLogisticsView to remove.
int32_t makeScreenFromFile(const ScreenFile& entry) {
  *entry.screen = new JxSplashScreen;
  if (*entry.screen == nullptr)
    return logisticsFail(logisticsNoMemory, entry.buildText);
  VarEzaFile file;
  if (file.open((std::string(artPath) + entry.name + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, entry.missingText);
  // Cleared so that the text read after a failed init cannot be left over from an earlier error.
  clearLogisticsError();
  if (const int32_t status = (*entry.screen)->init(file); status != 0) {
    // Kept in a string of its own while logisticsFail records the new failure.
    const std::string reason = logisticsErrorText();
    return logisticsFail(status, entry.buildText, reason.c_str());
  }
  if (entry.routine != nullptr)
    (*entry.screen)->setEventRoutine(entry.routine);
  return 0;
}

// The failure text covers only the allocation; the status of init goes back to the caller
// unchanged.
template <typename T> int32_t makeScreen(T*& screen, const char* failure) {
  screen = new T;
  if (screen == nullptr)
    return logisticsFail(logisticsNoMemory, failure);
  return screen->init();
}

int32_t makeScreens() {
  // The demo build has no chat window, so users of logView.chatWindow must test it for null, as
  // setUpMainScreen does.
  if (InDemo == 0) {
    logView.chatWindow = new LogChatWindow;
    if (logView.chatWindow == nullptr)
      return logisticsFail(logisticsNoMemory, "Not enough memory for chat window");
    if (const int32_t status = logView.chatWindow->init(7, 68, 191, 257, 100000); status != 0)
      return status;
    logView.chatWindow->ShowGUIWindow(0);
  }
  if (const int32_t status = makeScreen(logView.repairScreen, "Unable to init repair screen");
      status != 0)
    return status;
  if (const int32_t status = makeScreen(logView.briefingScreen, "Unable to init briefing screen");
      status != 0)
    return status;
  if (const int32_t status = makeScreen(logView.purchaseScreen, "Unable to init purchase screen");
      status != 0)
    return status;

  // The main menu first; the demo build has no preferences screen. The multiplayer screens
  // come with multiplayer.
  const ScreenFile files[] = {{&logView.mainScreen, "mainScreen", " No Splash Screen OVT File ",
                               " Unable to start splash screen ", nullptr},
                              {&logView.loadScreen, "loadScreen", " No Load Screen OVT File ",
                               " Unable to start load screen ", LoadSaveScreenHandleEvent},
                              {&logView.saveScreen, "saveScreen", " No Save Screen OVT File ",
                               " Unable to start save screen ", LoadSaveScreenHandleEvent},
                              {&logView.prefScreen, "prefScreen", " No Save Screen OVT File ",
                               " Unable to start save screen ", PrefScreenHandleEvent}};
  for (const ScreenFile& entry : files) {
    // The entry is recognised by the address of its field, so the table can be reordered freely.
    if (entry.screen == &logView.prefScreen && InDemo != 0)
      continue;
    if (const int32_t status = makeScreenFromFile(entry); status != 0)
      return status;
  }
  if (InDemo != 0)
    return 0;
  // The multiplayer connect screens.
  const ScreenFile connectFiles[] = {
      {&logView.connectScreen, "mpscreen", " No Connection Screen OVT File ",
       " Unable to start connect screen ", nullptr},
      {&logView.lanScreen, "lanscreen", " No LAN Screen OVT File ",
       " Unable to start lanScreen screen ", LanScreenHandleEvent},
      {&logView.modemScreen, "modem", " No modem Screen OVT File ",
       " Unable to start modemScreen screen ", nullptr},
      {&logView.serialScreen, "serial", " No modem Screen OVT File ",
       " Unable to start modemScreen screen ", nullptr},
      {&logView.readyRoomScreen, "readyroom", " No Ready Room Screen OVT File ",
       " Unable to start readyRoomScreen screen ", nullptr}};
  for (const ScreenFile& entry : connectFiles)
    if (const int32_t status = makeScreenFromFile(entry); status != 0)
      return status;
  // Runs last because the connect screens must all exist by then; its status becomes the result of
  // the whole build.
  return setUpConnectScreens();
}

int32_t makeAll() {
  if (const int32_t status = makePorts(); status != 0)
    return status;
  if (const int32_t status = makeShapes(); status != 0)
    return status;
  if (const int32_t status = loadArtPorts(); status != 0)
    return status;
  return makeScreens();
}

} // namespace

// The old view goes first because the loaders overwrite the pointers without freeing them.
// Forgetting the fade table makes the next logisticsFadeTable call read the palette again.
int32_t makeLogisticsView() {
  deleteLogisticsView();
  forgetLogisticsFadeTable();
  const int32_t status = makeAll();
  if (status != 0)
    deleteLogisticsView();
  return status;
}

// Also runs on an empty or half-built view, since makeLogisticsView calls it both before building
// and after a failure.
void deleteLogisticsView() {
  // Widgets that may hang on a screen go before the screens: deleteScreen calls the parent's
  // removeChild, so the parent must still exist.
  deleteDragIcon();
  deleteSessionScreen();
  deleteScreen(logView.chatWindow);
  // Only points at one of the screens deleted below and owns nothing, so it is cleared, not
  // deleted.
  logView.currentScreen = nullptr;
  deleteScreen(logView.briefingScreen);
  deleteScreen(logView.purchaseScreen);
  deleteScreen(logView.repairScreen);
  deleteScreen(logView.mainScreen);
  deleteScreen(logView.prefScreen);
  deleteScreen(logView.loadScreen);
  deleteScreen(logView.saveScreen);
  for (JxSplashScreen** screen : {&logView.connectScreen, &logView.lanScreen, &logView.modemScreen,
                                  &logView.serialScreen, &logView.readyRoomScreen})
    deleteScreen(*screen);
  freeShapes(logView.vornDiagrams, vornDiagramCount);
  freeShapes(logView.vornIcons, vornDiagramCount);
  freeShapes(logView.vehicleDiagrams, vehicleDiagramCount);
  freeShapes(logView.vehicleIcons, vehicleDiagramCount);
  for (lPort** port : {&logView.repairBackground, &logView.rowBackground, &logView.blank61,
                       &logView.blank50, &logView.transitionOld, &logView.transitionNew})
    freePort(*port);
  // makeAll does not fill these; whatever has been put there by now ends with the view.
  for (lPort*& port : logView.inventoryPorts)
    freePort(port);
  for (lPort*& port : logView.repairArt)
    freePort(port);
  for (lPort*& port : logView.purchaseArt)
    freePort(port);
  for (lPort*& port : logView.tabPictures)
    freePort(port);
  for (auto& button : logView.screenButtons)
    for (lPort*& port : button)
      freePort(port);
}
