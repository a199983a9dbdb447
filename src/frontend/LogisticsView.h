#pragma once
// The screens' half of the logistics controller: the purchase and repair screens, the chat
// window, the art every screen and row shares (damage diagrams and icons, buttons, tabs,
// blanks), the inventory ports of the four tabs, the transition ports and the drag icon.
// Made when the controller starts (after its state) and deleted when it ends, before its heap
// goes. Main thread only.

#include <cstdint>

class lPort;
class PurchaseScreen;
class RepairScreen;
class LogChatWindow;
class DragIcon;
class aObject;
class JxSplashScreen;
class BriefingScreen;

inline constexpr int32_t vornDiagramCount = 18;
inline constexpr int32_t vehicleDiagramCount = 29;

// A shape file read whole; null data when the file is missing (vehicles only).
struct LogShapeBuffer {
  uint8_t* data = nullptr;
  uint32_t size = 0;
};

// Screen-switch buttons, by the screen they lead to.
enum LogScreenButton : int32_t {
  buttonMainMenu = 0,
  buttonExit = 1, // multiplayer's exit in place of the main menu's
  buttonBriefing = 2,
  buttonPurchase = 3,
  buttonRepair = 4,
  screenButtonCount = 5
};
// Each button's three pictures.
enum LogButtonState : int32_t { buttonNormal = 0, buttonHighlighted = 1, buttonSelected = 2 };

struct LogisticsView {
  PurchaseScreen* purchaseScreen = nullptr;
  RepairScreen* repairScreen = nullptr;
  LogChatWindow* chatWindow = nullptr;
  // The front end's screens: the main menu and its sub-screens (from screen files) and the
  // briefing screen.
  JxSplashScreen* mainScreen = nullptr;
  JxSplashScreen* loadScreen = nullptr;
  JxSplashScreen* saveScreen = nullptr;
  JxSplashScreen* prefScreen = nullptr;
  BriefingScreen* briefingScreen = nullptr;
  // ---- connect: the multiplayer connect screens (none in a demo build).
  JxSplashScreen* connectScreen = nullptr;
  JxSplashScreen* lanScreen = nullptr;
  JxSplashScreen* modemScreen = nullptr;
  JxSplashScreen* serialScreen = nullptr;
  JxSplashScreen* readyRoomScreen = nullptr;

  // Damage diagrams ("vornrep%02d.shp", "vr1%02d.shp") and icons ("mi%02d.shp",
  // "vi1%02d.shp") by name index.
  LogShapeBuffer vornDiagrams[vornDiagramCount];
  LogShapeBuffer vornIcons[vornDiagramCount];
  LogShapeBuffer vehicleDiagrams[vehicleDiagramCount];
  LogShapeBuffer vehicleIcons[vehicleDiagramCount];

  lPort* repairBackground = nullptr; // "lsrupm00"
  lPort* rowBackground = nullptr;    // "invblock"
  lPort* inventoryPorts[4] = {};     // by tab; built by the panes, null at first
  lPort* blank61 = nullptr;          // 61 x 12, colour 16
  lPort* blank50 = nullptr;          // 50 x 12, colour 16
  lPort* repairArt[6] =
      {}; // "lsrupm03", "lsrupm01", "lsrupm04", "lsrupm02", "lsrupm06", "lsrupm07"
  lPort* purchaseArt[4] = {};     // "lspcb05", "lspcb07", "lspcb06", "lspcb09"
  lPort* transitionOld = nullptr; // 427 x 462
  lPort* transitionNew = nullptr; // 427 x 462
  lPort* screenButtons[screenButtonCount][3] = {};
  lPort* tabPictures[4] = {}; // "lsciim", "lsciip", "lsciic", "lsciiv"

  // The icon that follows the mouse while something is dragged; null otherwise.
  DragIcon* dragIcon = nullptr;

  // The screen shown (or hidden while logistics is not on): the main menu at first, then the
  // briefing, purchase, repair or a sub-screen of the main menu.
  aObject* currentScreen = nullptr;
};
extern LogisticsView logView;

// Loads the art, makes the screens (the main menu and its load, save and preferences screens
// from their screen files in the art path, the briefing, purchase and repair screens) and the
// chat window; 0, or the coded failure recorded through logisticsFail with nothing left made.
int32_t makeLogisticsView();
// Deletes whatever of it exists.
void deleteLogisticsView();

// The 256-entry table that darkens a colour of the logistics palette.
const uint8_t* logisticsFadeTable();
// The next call reads the palette again (a new logistics phase may see other art).
void forgetLogisticsFadeTable();

// Screen switching.
void showLogScreen(int32_t show, int32_t activatePalette);
int32_t setUpPurchaseScreen(int32_t animate);
int32_t setUpRepairScreen(int32_t animate);
// The briefing: the deploy pane rebuilt, the mission page, the tonnages and the first
// undeployed unit's box; with `animate` the area slides in from the left.
int32_t setUpBriefingScreen(int32_t animate);
// The main menu shown; the previous screen id keeps the screen left unless `keepPrevious`
// (the main menu's return goes back to it). A multiplayer game's planning timers stop.
int32_t setUpMainScreen(int32_t keepPrevious);
void drawScreenButtons();
// The sliding change of the inventory area: 427 pixels in 0.25 s by the platform counter.
void transition(lPort* oldView, lPort* newView, int32_t direction);
// Recolours rows band x height onward of the port (the repair screen's inventory pane when
// null) through the table.
void darken(int32_t band, const uint8_t* colourTable, lPort* port);

// Each frame of a transition before it is presented: the sliding picture and its offset (tests
// record them).
extern void (*transitionFrameHook)(lPort* frame, int32_t offset);
// The full-screen screen port of a logistics screen, or null.
lPort* logScreenPort(aObject* screen);
