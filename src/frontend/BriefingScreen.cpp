// The briefing screen's life: its panes and ports, showing and hiding, the per-frame display
// (autoplay, the announcer's wait, the end of the operation movie) and the drop-slot helpers.

#include "frontend/BriefingScreen.h"

#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PortFill.h"
#include "frontend/RepairBlocks.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/ScreenUpdate.h"
#include "gui/aTimerManager.h"
#include "mission/Mission.h"
#include "sound/SoundSystem.h"

// The index is the slot number used throughout. Slots 0-3, 4-7 and 8-11 form three blocks of two
// by two, each 112 pixels below the one before (tops 40, 152, 264). Every rectangle must stay
// briefingSlotWidth by briefingSlotHeight, 52 by 46, because the empty-slot image is cut from slot
// 0 and drawn over any of them.
const BriefingSlotRect briefingSlotRects[briefingSlotCount] = {
    {223, 40, 275, 86},   {277, 40, 329, 86},   {223, 88, 275, 134},  {277, 88, 329, 134},
    {223, 152, 275, 198}, {277, 152, 329, 198}, {223, 200, 275, 246}, {277, 200, 329, 246},
    {223, 264, 275, 310}, {277, 264, 329, 310}, {223, 312, 275, 358}, {277, 312, 329, 358}};

void (*briefingAnnouncerHook)(int32_t bite) = nullptr;
bool (*briefingAnnouncerBusyHook)() = nullptr;

namespace {

// The mission controller starts the current scenario on its next frame.
void startScenarioNextFrame() {
  if (mission != nullptr)
    mission->gameState = startScenarioState;
}

// The caller owns the port; null means the image could not be loaded.
lPort* loadPort(const char* name) {
  auto* port = new lPort;
  if (port != nullptr && port->init(name) == 0)
    return port;
  freePort(port);
  return nullptr;
}

} // namespace

void (*briefingStartScenario)() = startScenarioNextFrame;

void briefingAnnouncer(int32_t bite) {
  if (briefingAnnouncerHook != nullptr) {
    briefingAnnouncerHook(bite);
    return;
  }
  // A negative bite is dropped here, as the cast would turn it into a huge sample number; a hook
  // receives it unchanged.
  if (soundSystem != nullptr && bite >= 0)
    soundSystem->playRerovSample(static_cast<uint32_t>(bite));
}

// Without a sound system the announcer counts as silent, so the operation movie's wait ends at its
// next check.
bool briefingAnnouncerPlaying() {
  if (briefingAnnouncerBusyHook != nullptr)
    return briefingAnnouncerBusyHook();
  return soundSystem != nullptr && soundSystem->isChannelPlaying(announcerChannel) != 0;
}

BriefingScreen::~BriefingScreen() { destroy(); }

// A failure returns at once and leaves what was already built in the members, for destroy() to
// release.
int32_t BriefingScreen::init() {
  if (lObject::init(0, 0, 640, 480) != 0)
    return logisticsFail(logisticsNoMemory, "Unable to init briefing screen");
  background = loadPort("logart\\lsbbk00.tga");
  if (background == nullptr)
    return logisticsFail(logisticsBadFile, "Unable to init repair screen image");
  drawArt(background, lport(), 0, 0);
  // A missing bar image does not fail init, unlike the other images loaded here.
  tonnageBarFill = loadPort("logart\\lsbdf05.tga");
  missionPane = makeLogScreenPane(this, 7, 107, 185, 219, "logart\\lsbbk01.tga");
  if (missionPane == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for missionScroll ");
  deployPane = makeLogScreenPane(this, 7, 350, 196, 122, nullptr);
  if (deployPane == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for deployScroll ");
  missionTextPort = makeFilledPort(173, 221, 16);
  if (missionTextPort == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for missionPort ");
  chatBlinker = loadPort("logart\\lsbdw08.tga");
  if (chatBlinker == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for chatBlinker ");
  chatRegular = loadPort("logart\\lsbdw03.tga");
  if (chatRegular == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for chatRegular ");
  curDeployTonnage = 0;
  page = 1;
  ShowGUIWindow(0);
  // Joining the root window comes last, so a screen whose init failed is never part of the window
  // tree.
  if (screenWindow != nullptr)
    screenWindow->addChild(this);
  return 0;
}

// Everything that refers to the screen from outside, its timers and its parent, lets go before the
// panes and ports are freed. The base class is torn down last, once no children are attached.
void BriefingScreen::destroy() {
  StopSmackerMovies();
  if (guiTimerManager != nullptr)
    guiTimerManager->RemoveTimers(this);
  if (parent() != nullptr)
    parent()->removeChild(this);
  // Only unlinks the box from the screen; the box itself is not deleted.
  showInfoBox(nullptr);
  // The mission pane shows the text port, which the screen frees itself.
  if (missionPane != nullptr)
    missionPane->setDisplayPort(nullptr, false, true);
  deleteLogScreenPane(missionPane);
  // The deploy pane's content is the screen's own.
  if (deployPane != nullptr)
    deployPane->setDisplayPort(nullptr, true, true);
  deleteLogScreenPane(deployPane);
  for (lPort** port : {&background, &tonnageBarFill, &operationPicture, &emptySlotImage,
                       &missionTextPort, &chatBlinker, &chatRegular})
    freePort(*port);
  delete[] deployList;
  deployList = nullptr;
  deployCount = 0;
  // Deploy blocks in the slots belong to their units.
  detachChildren(this);
  lObject::destroy();
}

void BriefingScreen::ShowGUIWindow(int show) {
  lObject::ShowGUIWindow(show);
  // On the operation page with its movie not yet over, the mission pane is left as it is.
  // Otherwise it shows only on page 2: page 1 with the movie over hides it even when show is 1.
  if (missionPane != nullptr && (movieOver != 0 || page == 2))
    missionPane->ShowGUIWindow(show != 0 && page == 2);
  if (deployPane != nullptr)
    deployPane->ShowGUIWindow(show);
}

void BriefingScreen::display() {
  if (IsShowing() == 0)
    return;
  lObject::display();
  // This may start the movie within the same frame; nothing is checked while the screen is hidden.
  if (waitingForAnnouncer != 0)
    checkAnnouncerWait();
  // Until the movie is over, only autoplay is looked after. The first frame arms it, the second
  // calls setUpOperation, which clears movieAutoPlay so later frames do not start it again.
  if (movieOver == 0) {
    if (globalLogPtr != nullptr && globalLogPtr->movieAutoPlay != 0) {
      // The first frame only arms it, so the screen is seen before the movie starts.
      if (autoplayArmed == 0)
        autoplayArmed = -1;
      else
        setUpOperation();
    }
    return;
  }
  // With no movie window there is nothing to close, as in multiplayer, where movieOver is set
  // without a movie. StopSmackerMovies below clears movieWindow, so the closing picture is drawn
  // once per movie.
  if (InDemo != 0 || movieWindow == nullptr)
    return;
  // The movie ended: its window goes and the closing picture takes its place.
  StopSmackerMovies();
  lPort* closing = loadPort("logart\\lsb_op6.tga");
  drawArt(closing, lport(), 12, 111);
  freePort(closing);
}

int32_t BriefingScreen::slotAt(int32_t x, int32_t y, bool offeredOnly) const {
  for (int32_t slot = 0; slot < briefingSlotCount; ++slot) {
    const BriefingSlotRect& r = briefingSlotRects[slot];
    // Right and bottom are outside: x 274 is in the left column, 275 and 276 fall in the gap, and
    // 277 starts the right column.
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
      continue;
    // The rectangles do not overlap, so a slot that is not offered ends the search. Without
    // logistics no slot counts as offered.
    if (offeredOnly && (globalLogPtr == nullptr || globalLogPtr->dropSlots[slot].enabled != 1))
      return -1;
    return slot;
  }
  return -1;
}

// Does nothing until drawBackground has made the empty-slot image.
void BriefingScreen::clearSlot(int32_t slot) {
  if (slot < 0 || slot >= briefingSlotCount || emptySlotImage == nullptr)
    return;
  drawArt(emptySlotImage, lport(), briefingSlotRects[slot].left, briefingSlotRects[slot].top);
}

void BriefingScreen::showInfoBox(LogRow* box) {
  // The old box may have been moved elsewhere since, so it is removed only while it is still this
  // screen's child.
  if (shownInfoBox != nullptr && shownInfoBox->parent() == this)
    removeChild(shownInfoBox);
  shownInfoBox = box;
  // A BriefingBox paints into the screen's own port, so it needs that port before it is drawn;
  // other rows are just added as children.
  if (auto* briefingBox = dynamic_cast<BriefingBox*>(box); briefingBox != nullptr) {
    briefingBox->screenPort = lport();
    briefingBox->drawBackground();
    briefingBox->draw();
  }
  if (box != nullptr)
    addChild(box);
}

// The screen takes the port over and frees the previous one. Passing the current port again must
// return early, or it would be freed while still in use.
void BriefingScreen::setMissionTextPort(lPort* port) {
  if (port == missionTextPort)
    return;
  // The pane has to drop the old port before it is freed, or it would go on showing released
  // pixels.
  if (missionPane != nullptr && missionPane->getDisplayPort() == missionTextPort)
    missionPane->setDisplayPort(nullptr, false, true);
  freePort(missionTextPort);
  missionTextPort = port;
  // On page 1 the pane is left without the new port; setUpMission hands it over when the mission
  // page opens.
  if (page == 2 && missionPane != nullptr)
    missionPane->setDisplayPort(missionTextPort, false, true);
}
