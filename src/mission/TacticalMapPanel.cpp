// The tactical map panel's making and unmaking: its backgrounds, its children in their fixed
// order and places, the texts the objectives view reads, and the switching between views.

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Failure.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aChatWindow.h"
#include "gui/aTextScroll.h"
#include "gui/aTimerManager.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"
#include "mission/TacticalMapParts.h"
#include "mission/VideoWindow.h"

// Builds the tactical map panel, takes it down again and switches it between the map, data,
// mission and salvage views. init loads the map picture and backgrounds, creates the children, and
// then calls SetDisplayType, which hides what belongs to the views and shows what the chosen one
// needs. Children are created once and reused by showing and hiding, and the text view serves both
// the data and the mission view. destroy releases the children, the pictures and the heap texts
// held in the globals here, leaving null pointers behind.
TacticalMap* terrainTacticalMap = nullptr;
char* statusString[4] = {};
char* typeString[5] = {};
char callingText[64] = {};

namespace {

// Colour index used both as the panel's back colour and to fill the data view when it has no
// object.
constexpr int32_t panelBackground = 16;
constexpr int32_t paletteDepth = 10;
constexpr int32_t markSize = 11;
constexpr int32_t destroyedMarked = 19;

const char* const noMemory = " No RAM for TacMap ";

struct ButtonPlace {
  int32_t x, y;
};
// Entry k here, in strikeTypes and in strikeNames describes the same button, and k also numbers
// its pictures, so the tables must be reordered together.
constexpr ButtonPlace strikePlaces[strikeButtonCount] = {{6, 6}, {38, 6}, {71, 6}, {104, 6}};
constexpr int32_t strikeTypes[strikeButtonCount] = {249, 248, 250, 516};
constexpr int32_t strikeNames[strikeButtonCount] = {147, 148, 149, 150};
// Shares its index with scrollRoutines and with the picture numbers 00 to 03.
constexpr ButtonPlace scrollPlaces[4] = {{75, 181}, {89, 192}, {75, 205}, {63, 192}};
constexpr aEventRoutine scrollRoutines[4] = {TMCUp, TMCLeft, TMCDown, TMCRight};
constexpr int32_t orderNames[palettePartCount] = {138, 139, 140, 141, 142, 143, 144, 145};
// Takes the place of the last entry of orderNames when zoom is not offered.
constexpr int32_t zoomDisabledName = 146;

// The tab strip pictures of each view: bottom tab, strip, network strip.
const char* const tabPictures[4][3] = {
    {"mfdmts02.tga", "mfdmts01.tga", "mfdmts03.tga"},
    {"mfddts02.tga", "mfddts01.tga", "mfddts03.tga"},
    {"mfdbts02.tga", "mfdbts01.tga", "mfdbts03.tga"},
    {"mfdsts02.tga", "mfdsts01.tga", "mfdsts03.tga"},
};

// If Fatal returns, the null pointer is passed on, which is why callers test the result again.
template <class T> T* made(T* object) {
  if (object == nullptr)
    Fatal(0, noMemory);
  return object;
}

void loadBackground(aPort& port, const char* file, const char* failure) {
  Assert(port.init(file) == 0, 0, failure);
}

// The copy comes from malloc because destroy() releases these texts with free. The extra byte
// holds the terminator: a text of 6 characters takes 7 bytes.
char* heapText(int32_t number) {
  const std::string text = tacticalText(number);
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr)
    Fatal(0, noMemory);
  else
    std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// A plain picture child: its port holds the picture.
aObject* pictureChild(aObject* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                      const char* file) {
  // A null file gives a child without a picture. The child is shown at once, so callers that want
  // it hidden must hide it afterwards.
  auto* child = made(new aObject);
  if (child == nullptr)
    return nullptr;
  child->init(x, y, width, height);
  if (file != nullptr)
    Assert(child->setBackground(file) == 0, 0, " could not start tacticalMap ", file);
  parent->addChild(child);
  child->ShowGUIWindow(1);
  child->draw();
  return child;
}

// The pictures carry their own bevels: no frame is drawn round them.
void setPictures(aButton* button, const std::string& up, const std::string& down,
                 const std::string& gray) {
  button->framed = 0;
  button->setUpPicture(up.c_str());
  button->setDownPicture(down.c_str());
  button->setGrayPicture(gray.c_str());
}

// Pads to two digits: "mfdtbh%02i.tga" with 3 gives "mfdtbh03.tga". Names longer than 31
// characters would be cut.
std::string numbered(const char* format, int32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, format, static_cast<int>(number));
  return name;
}

// Detaches the child from its parent before destroying and deleting it, so the parent keeps no
// pointer to freed memory. An object that is no longer live is not touched; its pointer is just
// cleared.
void dropChild(aObject* parent, aObject*& child) {
  if (child == nullptr)
    return;
  if (aObject::isLive(child)) {
    if (child->parent() == parent && parent != nullptr)
      parent->removeChild(child);
    child->destroy();
    delete child;
  }
  child = nullptr;
}

} // namespace

TacticalMap::TacticalMap() {
  helpDirty = 1;
  sensorCircles = 1;
}

// After an earlier explicit destroy() the child pointers are already null, so this second pass
// skips them.
TacticalMap::~TacticalMap() { TacticalMap::destroy(); }

// The panel keeps its fixed size: requests are ignored and reported as successful.
int32_t TacticalMap::resize(int32_t, int32_t) { return 0; }

// Returns the first nonzero result from the map view or the base object, leaving what was loaded
// so far for destroy() to release. The base init has to come before the first addChild, and
// SetDisplayType after the last child exists.
int32_t TacticalMap::init(int32_t x, int32_t y) {
  const bool network = interfaceMultiplayer();
  zoom = 1;
  if (const int32_t result = initMapView(); result != 0)
    return result;

  loadBackground(mapBackground, "mfdmwn00.tga", "Error reading tacmap MFD background");
  loadBackground(dataBackground, "mfddwn00.tga", "Error reading info MFD background");
  loadBackground(missionBackground, "mfdbwn00.tga", "Error reading mission MFD background");
  // Loaded for network games alone; otherwise SetDisplayType uses the mission background for the
  // fourth view.
  if (network)
    loadBackground(salvageBackground, "mfdswn01.tga", "Error reading salvage MFD background");

  if (const int32_t result = aObject::init(x, y, tacticalPanelWidth, tacticalPanelHeight);
      result != 0)
    return result;

  if (network) {
    chatWindow = made(new aChatWindow);
    if (chatWindow != nullptr) {
      Assert(chatWindow->init(6, 34, 130, 153) == 0, 0, "Error initing chat object");
      addChild(chatWindow);
      chatWindow->ShowGUIWindow(0);
    }
  }
  // The three tab pieces form one column at x 140: the top tab covers y 0 to 3, the strip starts
  // at 4 and is 231 high, and the bottom tab follows at 235.
  topTab = pictureChild(this, 140, 0, 12, 4, "mfdmts00.tga");
  tabStrip = pictureChild(this, 140, 4, 12, 231, network ? "mfdmts03.tga" : "mfdmts01.tga");
  if (tabStrip != nullptr)
    tabStrip->setEventRoutine(TabStripEvent);
  if (topTab != nullptr)
    topTab->setEventRoutine(TabTopEvent);
  if (network) {
    const int32_t blinkerX[2] = {142, 140};
    const char* const blinkerArt[2] = {"mfdsts05.tga", "mfdsts04.tga"};
    for (int32_t k = 0; k < 2; ++k) {
      chatBlinkers[k] = pictureChild(this, blinkerX[k], 177, 10, 58, blinkerArt[k]);
      if (chatBlinkers[k] == nullptr)
        Fatal(0, "Error initing chat blinker object");
      else {
        chatBlinkers[k]->setEventRoutine(BlinkerHandleEvent);
        // pictureChild has just shown the blinker, so it is hidden again here.
        chatBlinkers[k]->ShowGUIWindow(0);
      }
    }
  }
  bottomTab = pictureChild(this, 140, 235, 12, 4, "mfdmts02.tga");
  if (bottomTab != nullptr)
    bottomTab->setEventRoutine(TabBottomEvent);
  setBackColor(panelBackground);
  SetHideDirection(directionLeft);
  ShowGUIWindow(0);

  for (int32_t k = 0; k < strikeButtonCount; ++k) {
    auto* button = made(new ArtilleryButton);
    strikeButtons[k] = button;
    if (button == nullptr)
      continue;
    const std::string name = tacticalText(strikeNames[k]);
    button->init(strikePlaces[k].x, strikePlaces[k].y, 31, 22, name.c_str());
    button->objectType = strikeTypes[k];
    setPictures(button, numbered("mfdtbh%02i.tga", k), numbered("mfdtbg%02i.tga", k),
                numbered("mfdtbn%02i.tga", k));
    addChild(button);
    button->ShowGUIWindow(1);
  }

  const ButtonPlace dataPlaces[3] = {{15, 204}, {53, 204}, {86, 204}};
  // Picture numbers do not follow the button order: the rear button uses 03 and the payload button
  // 02.
  const int32_t dataArt[3] = {1, 3, 2};
  const aCallbackFunction dataActions[3] = {ArmorFrontButton, RearButton, PayloadButton};
  aButton** dataButtons[3] = {&frontButton, &rearButton, &payloadButton};
  for (int32_t k = 0; k < 3; ++k) {
    auto* button = made(new aToolButton);
    *dataButtons[k] = button;
    if (button == nullptr)
      continue;
    button->init(dataPlaces[k].x, dataPlaces[k].y, 32, 12);
    setPictures(button, numbered("mfddbh%02i.tga", dataArt[k]),
                numbered("mfddbg%02i.tga", dataArt[k]), numbered("mfddbn%02i.tga", dataArt[k]));
    if (button->callback() != nullptr)
      button->callback()->setExec(dataActions[k]);
    // Not shown here; SetDisplayType shows these three in the data view.
    addChild(button);
  }

  for (int32_t k = 0; k < 4; ++k) {
    auto* button = made(new aToolButton);
    scrollButtons[k] = button;
    if (button == nullptr)
      continue;
    button->init(scrollPlaces[k].x, scrollPlaces[k].y, 13, 11);
    setPictures(button, numbered("mfdmbh%02i.tga", k), numbered("mfdmbg%02i.tga", k),
                numbered("mfdmbn%02i.tga", k));
    button->setEventRoutine(scrollRoutines[k]);
    // The scroll buttons and zoom-out start grayed, matching the initial zoom of 1, while zoom-in
    // starts enabled.
    button->grayed = 1;
    addChild(button);
  }
  zoomInButton = made(new aToolButton);
  if (zoomInButton != nullptr) {
    zoomInButton->init(116, 182, 13, 13);
    setPictures(zoomInButton, "mfdmbh05.tga", "mfdmbg05.tga", "mfdmbn05.tga");
    zoomInButton->setEventRoutine(zoomInEvent);
    addChild(zoomInButton);
  }
  zoomOutButton = made(new aToolButton);
  if (zoomOutButton != nullptr) {
    zoomOutButton->init(116, 202, 13, 13);
    setPictures(zoomOutButton, "mfdmbh04.tga", "mfdmbg04.tga", "mfdmbn04.tga");
    zoomOutButton->setEventRoutine(zoomOutEvent);
    zoomOutButton->grayed = 1;
    addChild(zoomOutButton);
  }

  palette = pictureChild(this, 0, 233, 140, 53, "mfdcwn00.tga");
  if (palette != nullptr) {
    // The palette is a child of the panel, while its overlay and the order buttons are children of
    // the palette and so use coordinates relative to it.
    palette->setDepth(paletteDepth);
    paletteOverlay = pictureChild(palette, 0, 0, 140, 53, "mfdcwn01.tga");
    if (paletteOverlay != nullptr)
      paletteOverlay->SetTransparent(-1);
    // Must start hidden: TogglePalette reads open or closed from IsShowing, and the toggle below
    // starts with the picture for closed.
    palette->ShowGUIWindow(0);
  }
  paletteToggle = made(new aButton);
  if (paletteToggle != nullptr) {
    paletteToggle->init(6, 224, 9, 9);
    paletteToggle->setUpPicture("mfdcwn02.tga");
    paletteToggle->setDownPicture("mfdcwn03.tga");
    // The leading :: picks the free function, since inside this method the plain name finds the
    // member. The free function acts on the panel in terrainTacticalMap.
    if (paletteToggle->callback() != nullptr)
      paletteToggle->callback()->setExec(::TogglePalette);
    addChild(paletteToggle);
  }
  // Both marks stay hidden for now; placeScrollControls moves them to fit each view that scrolls
  // text.
  scrollUpMark = pictureChild(this, 125, 34, markSize, markSize, "mfddbg04.tga");
  scrollDownMark = pictureChild(this, 125, 207, markSize, markSize, "mfddbg05.tga");
  for (aObject* mark : {scrollUpMark, scrollDownMark})
    if (mark != nullptr)
      mark->ShowGUIWindow(0);

  // Needs the palette as parent, so it cannot run before the palette is made.
  makeOrderButtons();

  videoWindow = made(new VideoWindow);
  if (videoWindow != nullptr) {
    videoWindow->init(6, 170, 48, 48, "mfdmwn01.tga");
    addChild(videoWindow);
  }
  textView = made(new aScrollTextObject);
  if (textView != nullptr) {
    if (textView->init(5, 34, 118, 184) != 0)
      Fatal(0, "Not enough memory for text view.");
    addChild(textView);
    textView->ShowGUIWindow(0);
  }
  salvageView = made(new aScrollTextObject);
  if (salvageView != nullptr) {
    if (salvageView->init(5, 34, 118, 184) != 0)
      Fatal(0, "Not enough memory for salvage view.");
    addChild(salvageView);
    salvageView->ShowGUIWindow(0);
  }

  salvageCount = 0;
  salvage.clear();
  scrollX = 0;
  scrollY = 0;
  // Hides or shows the children made above and draws the panel with the map view's background.
  SetDisplayType(tacmapMap);
  SetDataDisplayMode(dataFrontArmour, -1);
  draw();

  // Consecutive string numbers: typeString takes 124 to 128 and statusString 120 to 123.
  for (int32_t k = 0; k < 5; ++k)
    typeString[k] = heapText(124 + k);
  for (int32_t k = 0; k < 4; ++k)
    statusString[k] = heapText(120 + k);

  // Sets each byte to 0xFF first, then gives entries 230 and 232 their own value.
  std::memset(destroyedTable, 0xFF, sizeof destroyedTable);
  destroyedTable[230] = destroyedMarked;
  destroyedTable[232] = destroyedMarked;
  return 0;
}

// Lays out two rows of four, the last place being the zoom button. Without a palette nothing is
// made and the button pointers stay as they were.
void TacticalMap::makeOrderButtons() {
  if (palette == nullptr)
    return;
  const bool noZoom = interfaceMultiplayer() || tacticalOnly45Pixel();
  int32_t x = 6;
  for (int32_t k = 0; k < palettePartCount; ++k) {
    auto* button = made(new ToolPalButton);
    paletteButtons[k] = button;
    if (button == nullptr)
      continue;
    const bool zoomButton = k == palettePartCount - 1;
    const int32_t y = k < 4 ? 2 : 25;
    // The fifth button starts the second row, at y 25, back at the left edge.
    if (k == 4)
      x = 6;
    button->init(x, y, 31, 22);
    if (zoomButton && noZoom) {
      // With zoom unavailable, up, down and gray share one picture, so the button looks the same
      // in any state.
      setPictures(button, "mfdcbn07a.tga", "mfdcbn07a.tga", "mfdcbn07a.tga");
      button->grayed = 1;
      button->action = 0;
    } else if (zoomButton) {
      // The zoom button uses the n picture for up and h for down, whereas the order buttons use h
      // for up, g for down and n for gray.
      setPictures(button, numbered("mfdcbn%02i.tga", k), numbered("mfdcbh%02i.tga", k),
                  numbered("mfdcbn%02i.tga", k));
      button->action = buttonActions[k];
    } else {
      setPictures(button, numbered("mfdcbh%02i.tga", k), numbered("mfdcbg%02i.tga", k),
                  numbered("mfdcbn%02i.tga", k));
      button->action = buttonActions[k];
    }
    const std::string name = tacticalText(zoomButton && noZoom ? zoomDisabledName : orderNames[k]);
    // Cuts the text to the button's fixed buffer and keeps it terminated; the button's enter()
    // shows it as help text.
    std::snprintf(button->name, sizeof button->name, "%s", name.c_str());
    if (button->callback() != nullptr)
      button->callback()->setMessage(button, orderButtonClick);
    button->setEventRoutine(ToolPaletteButtonEvent);
    palette->addChild(button);
    button->ShowGUIWindow(1);
    button->draw();
    // Steps by the button's width plus one pixel: with a width of 31 the row starts at 6, 38, 70
    // and 102.
    x += button->width() + 1;
  }
}

void TacticalMap::destroy() {
  // Timers go first, so that none is left registered for a panel being taken apart.
  if (guiTimerManager != nullptr)
    guiRemoveTimers(this);
  // The palette's buttons go with their parent, after it lets them go.
  for (ToolPalButton*& button : paletteButtons) {
    // dropChild takes a reference to aObject*, which a ToolPalButton* cannot bind to, so a local
    // copy is passed and the member is cleared separately.
    aObject* object = button;
    dropChild(palette, object);
    button = nullptr;
  }
  // The overlay must go while its parent, the palette, still exists; the palette itself is dropped
  // with the panel's children below.
  if (palette != nullptr)
    dropChild(palette, paletteOverlay);
  aObject* children[] = {chatWindow,       topTab,           tabStrip,         chatBlinkers[0],
                         chatBlinkers[1],  bottomTab,        frontButton,      rearButton,
                         payloadButton,    scrollButtons[0], scrollButtons[1], scrollButtons[2],
                         scrollButtons[3], zoomInButton,     zoomOutButton,    palette,
                         paletteToggle,    scrollUpMark,     scrollDownMark,   videoWindow,
                         textView,         salvageView,      strikeButtons[0], strikeButtons[1],
                         strikeButtons[2], strikeButtons[3]};
  for (aObject* child : children)
    dropChild(this, child);
  // The array held copies, so dropChild cleared those and the members still need clearing.
  chatWindow = nullptr;
  topTab = tabStrip = bottomTab = nullptr;
  chatBlinkers[0] = chatBlinkers[1] = nullptr;
  frontButton = rearButton = payloadButton = nullptr;
  for (aToolButton*& button : scrollButtons)
    button = nullptr;
  zoomInButton = zoomOutButton = nullptr;
  palette = nullptr;
  paletteOverlay = nullptr;
  paletteToggle = nullptr;
  scrollUpMark = scrollDownMark = nullptr;
  videoWindow = nullptr;
  textView = salvageView = nullptr;
  for (ArtilleryButton*& button : strikeButtons)
    button = nullptr;

  destroyMapView();
  mapBackground.destroy();
  dataBackground.destroy();
  missionBackground.destroy();
  salvageBackground.destroy();
  for (aPort& picture : crewPictures)
    picture.destroy();
  // Swapping with an empty vector gives the memory back, which clear() is not required to do.
  std::vector<uint8_t>().swap(damageShape);
  for (char*& text : statusString) {
    std::free(text);
    text = nullptr;
  }
  for (char*& text : typeString) {
    std::free(text);
    text = nullptr;
  }
  salvage.clear();
  salvageCount = 0;
  helpText = nullptr;
  // The global is cleared just when it points at this panel, so another panel registered there
  // stays reachable.
  if (terrainTacticalMap == this)
    terrainTacticalMap = nullptr;
  // The base goes last because dropChild still asks this panel to remove its children.
  aObject::destroy();
}

// Hides the parts that depend on the view, picks tab pictures and background, then shows the
// chosen view's parts and redraws. Calling it again with the current type therefore rebuilds that
// view.
void TacticalMap::SetDisplayType(int32_t type) {
  helpDirty = 1;
  dataDirty = 1;
  displayType = type;
  const bool network = interfaceMultiplayer();

  if (salvageView != nullptr)
    salvageView->ShowGUIWindow(0);
  if (chatWindow != nullptr) {
    chatWindow->ShowGUIWindow(0);
    releaseChatFocus();
  }
  if (textView != nullptr) {
    textView->ShowGUIWindow(0);
    // The data and mission views share this object, so one view's lines must not remain in the
    // other.
    textView->Clear();
  }
  for (aToolButton* button : scrollButtons)
    if (button != nullptr)
      button->ShowGUIWindow(0);
  for (aToolButton* button : {zoomInButton, zoomOutButton})
    if (button != nullptr)
      button->ShowGUIWindow(0);
  if (videoWindow != nullptr) {
    videoWindow->ShowGUIWindow(0);
    // The star is let go on each switch, even when the map view is chosen again.
    if (videoWindow->star() != nullptr)
      videoWindow->SetStar(nullptr);
  }
  for (aButton* button : {frontButton, rearButton, payloadButton})
    if (button != nullptr)
      button->ShowGUIWindow(0);

  // Types outside the four views are drawn as the map view, which also keeps the index within
  // tabPictures and backgrounds.
  const int32_t view = type >= tacmapMap && type <= tacmapSalvage ? type : tacmapMap;
  if (bottomTab != nullptr) {
    bottomTab->setBackground(tabPictures[view][0]);
    bottomTab->draw();
  }
  if (tabStrip != nullptr) {
    tabStrip->setBackground(tabPictures[view][network ? 2 : 1]);
    tabStrip->draw();
  }
  // Indexed by view; without a network game the salvage background was never loaded, so the
  // mission one stands in.
  aPort* backgrounds[4] = {&mapBackground, &dataBackground, &missionBackground,
                           network ? &salvageBackground : &missionBackground};
  if (port() != nullptr && backgrounds[view]->frame() != nullptr)
    backgrounds[view]->copyTo(port()->frame(), 0, 0, 0);

  switch (view) {
  case tacmapMap:
    for (aToolButton* button : scrollButtons)
      if (button != nullptr)
        button->ShowGUIWindow(1);
    for (aToolButton* button : {zoomInButton, zoomOutButton})
      if (button != nullptr)
        button->ShowGUIWindow(1);
    if (videoWindow != nullptr)
      videoWindow->ShowGUIWindow(1);
    break;
  case tacmapData:
    for (aButton* button : {frontButton, rearButton, payloadButton})
      if (button != nullptr)
        button->ShowGUIWindow(1);
    // SetID with the stored unit fills the view again; without an object the panel is painted over
    // up to its last pixel, hence width and height minus one.
    if (dataObject() != nullptr)
      SetID(dataUnitId);
    else if (port() != nullptr)
      FillBox(0, 0, static_cast<int16_t>(width() - 1), static_cast<int16_t>(height() - 1),
              panelBackground);
    if (textView != nullptr) {
      // The data view has a shorter text area, 105 high from y 94, against 184 from y 34 in the
      // mission view.
      textView->moveTo(7, 94, 0);
      textView->resize(116, 105);
      textView->ShowGUIWindow(1);
      textView->CalcFirstPixel(0);
    }
    // The arrows are 11 pixels high like their marks: up spans 93 to 104, down 190 to 201, and the
    // bar fills the gap from 104 to 190.
    placeScrollControls(93, 190, {125, 93, 136, 104}, {125, 190, 136, 201}, {125, 104, 136, 190});
    break;
  case tacmapMission:
    if (textView != nullptr) {
      textView->moveTo(5, 34, 0);
      textView->resize(118, 184);
      textView->ShowGUIWindow(1);
    }
    placeScrollControls(34, 207, {125, 34, 136, 45}, {125, 207, 136, 218}, {125, 45, 136, 206});
    break;
  default:
    // The fourth view is the chat in network games and the salvage list otherwise.
    if (network) {
      // Once the chat itself is visible, the blink timer is removed and both blinkers are put out.
      if (guiTimerManager != nullptr)
        guiRemoveTimer(this, chatBlinkTimer);
      for (aObject* blinker : chatBlinkers)
        if (blinker != nullptr)
          blinker->ShowGUIWindow(0);
      chatBlinkOn = 0;
      if (chatWindow != nullptr)
        chatWindow->ShowGUIWindow(1);
    } else {
      if (salvageView != nullptr)
        salvageView->ShowGUIWindow(1);
      RefreshSalvage();
      placeScrollControls(34, 207, {125, 34, 136, 45}, {125, 207, 136, 218}, {125, 45, 136, 206});
    }
    break;
  }
  draw();
}

// Each rectangle's top must agree with its mark's y, since marks and rectangles are set
// independently: the mission view passes 34 with an up rectangle starting at 34.
void TacticalMap::placeScrollControls(int32_t upMarkY, int32_t downMarkY, TacRect up, TacRect down,
                                      TacRect bar) {
  if (scrollUpMark != nullptr)
    scrollUpMark->moveTo(125, upMarkY, 0);
  if (scrollDownMark != nullptr)
    scrollDownMark->moveTo(125, downMarkY, 0);
  scrollArrowUp = up;
  scrollArrowDown = down;
  scrollBar = bar;
}
