/*
 * Builds the purchase screen from its background art, two scroll panes and four row backgrounds,
 * and takes it apart again. The panes display ports that belong to others, so teardown makes a
 * pane let go of its port before either is freed. An init that fails part way leaves what it has
 * made in the members, and destroy accepts missing panes, so it can clear up after such a failure.
 * Events are passed on to the handler for logistics screens.
 */
#include "frontend/PurchaseScreen.h"

#include "campaign/LogisticsError.h"
#include "frontend/LogViewParts.h"
#include "frontend/PortFill.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/aTimerManager.h"

namespace {

// Indexed by tab, as the row pictures look them up; reordering the names would give rows another
// tab's background.
const char* const rowBackgroundArt[4] = {"logart\\lspbim00.tga", "logart\\lspbip00.tga",
                                         "logart\\lspbic00.tga", "logart\\lspbiv00.tga"};

// A pane with no display port of its own: the panes show ports made elsewhere.
ScrollPane* makePane(lObject* screen, int32_t x, int32_t y, int32_t width, int32_t height,
                     const char* art) {
  auto* pane = new ScrollPane;
  if (pane == nullptr)
    return nullptr;
  // The pane is not yet a child of the screen here, so a failed one can be deleted without
  // detaching it.
  if (pane->init(x, y, width, height, art) != 0) {
    pane->destroy();
    delete pane;
    return nullptr;
  }
  pane->setDisplayPort(nullptr, true, true);
  screen->addChild(pane);
  return pane;
}

} // namespace

ScrollPane* makeLogScreenPane(lObject* screen, int32_t x, int32_t y, int32_t width, int32_t height,
                              const char* art) {
  return makePane(screen, x, y, width, height, art);
}

// Takes the pointer by reference and clears it, so a second call does nothing. The pane leaves its
// parent before it is deleted, so the parent keeps no pointer to it.
void deleteLogScreenPane(ScrollPane*& pane) {
  if (pane == nullptr)
    return;
  detachChildren(pane);
  // A port shown but not owned by the pane (the inventory tabs') stays with its owner.
  pane->setDisplayPort(nullptr, false, true);
  if (pane->parent() != nullptr)
    pane->parent()->removeChild(pane);
  pane->destroy();
  delete pane;
  pane = nullptr;
}

// Inside a destructor the call resolves to this class's version, even when the object is of a
// derived class.
PurchaseScreen::~PurchaseScreen() { destroy(); }

int32_t PurchaseScreen::init() {
  if (lObject::init(0, 0, 640, 480) != 0)
    return logisticsFail(logisticsNoMemory, "Unable to init purchase screen");
  lPort* background = new lPort;
  // The art is only needed until it has been drawn into the screen's own port. The outcome is kept
  // in a flag because the port is freed before the failure is reported.
  const bool loaded = background != nullptr && background->init("logart\\lspbk00.tga") == 0;
  if (loaded)
    drawArt(background, lport(), 0, 0);
  freePort(background);
  if (!loaded)
    return logisticsFail(logisticsBadFile, "Unable to init purchase screen image");
  // This picture is optional: when it cannot be loaded, the background simply stays as it is and
  // init goes on.
  lPort* pressed = new lPort;
  if (pressed != nullptr && pressed->init("logart\\lscdwm.tga") == 0)
    drawArt(pressed, lport(), 196, 101);
  freePort(pressed);
  inventoryPane = makePane(this, 8, 107, 184, 269, nullptr);
  if (inventoryPane == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for inventoryScroll ");
  offerPane = makePane(this, 211, 17, 426, 460, "logart\\lsrbk01.tga");
  if (offerPane == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for vehicleScroll ");
  // Comes after both panes exist, because hiding the screen also hides them.
  ShowGUIWindow(0);
  if (screenWindow != nullptr)
    screenWindow->addChild(this);
  for (int32_t i = 0; i < 4; ++i) {
    rowBackgrounds[i] = new lPort;
    // A failure frees only the slot at hand. Backgrounds loaded before it stay in the array, and
    // the screen may already hang in the screen window, so the caller still has to destroy the
    // screen.
    if (rowBackgrounds[i] == nullptr || rowBackgrounds[i]->init(rowBackgroundArt[i]) != 0) {
      freePort(rowBackgrounds[i]);
      return logisticsFail(logisticsBadFile, "Unable to init purchase screen image");
    }
  }
  return 0;
}

void PurchaseScreen::destroy() {
  // The timer is stopped before anything is taken apart, so it cannot reach a screen that is half
  // gone.
  if (blinkTimerRunning && guiTimerManager != nullptr)
    guiTimerManager->RemoveTimer(this, 7);
  blinkTimerRunning = false;
  if (parent() != nullptr)
    parent()->removeChild(this);
  for (lPort*& port : rowBackgrounds)
    freePort(port);
  // The offer pane shows one of the offer ports, which the screen frees itself.
  if (offerPane != nullptr)
    offerPane->setDisplayPort(nullptr, false, true);
  for (lPort*& port : offerPorts)
    freePort(port);
  deleteLogScreenPane(inventoryPane);
  deleteLogScreenPane(offerPane);
  detachChildren(this);
  lObject::destroy();
}

void PurchaseScreen::handleEvent(aEvent* event) {
  handleLogScreenEvent(this, LogScreenKind::purchase, event);
}

// Passes the state on to both panes. The null tests cover a screen whose init stopped early or
// whose panes are already deleted.
void PurchaseScreen::ShowGUIWindow(int show) {
  lObject::ShowGUIWindow(show);
  if (inventoryPane != nullptr)
    inventoryPane->ShowGUIWindow(show);
  if (offerPane != nullptr)
    offerPane->ShowGUIWindow(show);
}

// Reads the art from its file on each call; if that fails, the old picture stays.
void PurchaseScreen::drawBackground() {
  lPort* background = new lPort;
  if (background != nullptr && background->init("logart\\lspbk00.tga") == 0)
    drawArt(background, lport(), 0, 0);
  freePort(background);
}
