// The interface object's life: made once, attached to each mission at its start and detached
// at its end; its unit icons, tags and the game's messages to it.

#include <cstdio>
#include <new>
#include <string>

#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "core/Failure.h"
#include "gui/EventRouter.h"
#include "gui/GuiHeap.h"
#include "gui/GuiInput.h"
#include "gui/aCallback.h"
#include "gui/aEvent.h"
#include "gui/aHelpTag.h"
#include "gui/aObject.h"
#include "mission/InterfaceObject.h"
#include "mission/Parser.h"
#include "mission/Scenario.h"
#include "mission/TacticalMapLink.h"
#include "mission/UnitBar.h"
#include "render/aMainWindow.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t noMemory = 3;
constexpr int32_t unitBarDepth = 75;
constexpr int32_t tagDepth = 40;
constexpr int32_t tagBackColour = 244;
constexpr int32_t tacticalMapDepth = 80;
constexpr int16_t minimumButtonHeight = 12;

// Slot 49's key: Alt+C opens the chat view in a network game, Alt+S the salvage view alone.
constexpr uint32_t altS = 0x1F | keyAlt;
constexpr uint32_t altC = 0x2E | keyAlt;

void hideObject(aObject* object) {
  if (object != nullptr)
    object->ShowGUIWindow(0);
}

// Takes the pointer by reference so that the owner's slot is null afterwards and a second call
// does nothing.
void destroyIcon(FriendlyVornIcon*& icon) {
  if (icon == nullptr)
    return;
  icon->destroy();
  delete icon;
  icon = nullptr;
}

} // namespace

// Being noexcept, this may return null, and a new expression then yields null without running the
// constructor. Whoever creates the interface has to test the pointer.
void* InterfaceObject::operator new(size_t size) noexcept { return guiMalloc(size); }

// Must stay paired with guiMalloc above, as the block comes from the GUI heap.
void InterfaceObject::operator delete(void* block) { guiFree(block); }

InterfaceObject::InterfaceObject() = default;

// destroy may already have been called: it nulls each pointer it frees and clears the attached
// flag through EndScenario, so running it again is harmless.
InterfaceObject::~InterfaceObject() { destroy(); }

// The bar and the tags are made only where they are missing, so a repeated call keeps the existing
// ones. The settings, keys, highlight and reserve list are set anew each time.
int32_t InterfaceObject::init() {
  scrollDirection = -1;
  tacScrollDirection = -1;

  if (unitBar == nullptr) {
    unitBar = new aVornBar(1);
    if (unitBar == nullptr)
      return noMemory;
    unitBar->init(0, 0, unitBarWidth, unitBarHeight);
    // Raised before the resize below so that the bar is resized with the final height: 9 becomes
    // 12, while 20 stays.
    if (unitBar->buttonHeight < minimumButtonHeight)
      unitBar->buttonHeight = minimumButtonHeight;
    unitBar->resize(unitBarWidth, unitBarHeight);
    hideObject(unitBar);
    if (screenWindow != nullptr)
      screenWindow->addChild(unitBar);
    // Places the bar at the bottom with one row left free: on a display 480 high, a bar of 60
    // starts at 419 and ends at row 478.
    unitBar->moveTo(0, guiDisplayHeight - unitBarHeight - 1, 0);
    unitBar->setDepth(unitBarDepth);
  }

  // A settings file that cannot be read leaves the defaults; the interface still works (the
  // application's start goes on whatever init answers), and the error is handed back.
  const std::string settings = interfacePath + "iface" + ".ovt";
  const int32_t settingsResult = readSettings(settings.c_str());

  for (aFloatHelp*& tag : tags) {
    if (tag != nullptr)
      continue;
    tag = new aFloatHelp;
    if (tag == nullptr) {
      Assert(0, 0, "Not enough RAM for floating tags");
      // The slot stays null, which is why the other loops over the tags test for it.
      continue;
    }
    if (tag->init(0, 0, 10, 10) != 0)
      Assert(0, 0, "Error initializing floating tags");
    tag->setBackColor(tagBackColour);
    if (screenWindow != nullptr)
      screenWindow->addChild(tag);
    tag->setDepth(tagDepth);
    hideObject(tag);
  }

  setDefaultKeys();
  altScan = altScanCode;
  highlightedEnemy.clear();
  leftPressed = 0;
  for (FriendlyVornIcon*& icon : reserveIcons)
    icon = nullptr;
  numReserve = 0;
  return settingsResult;
}

void InterfaceObject::destroy() {
  // The mission's end comes first because it still works with the unit bar and the parser, both
  // freed below.
  if (scenarioAttached)
    EndScenario();
  if (unitBar != nullptr) {
    unitBar->cleanUp();
    unitBar->destroy();
    delete unitBar;
    unitBar = nullptr;
  }
  delete parser;
  parser = nullptr;
  for (aFloatHelp*& tag : tags) {
    if (tag == nullptr)
      continue;
    tag->destroy();
    delete tag;
    tag = nullptr;
  }
}

// Makes a new parser for each mission and resets what the pointer was doing. The attached flag is
// set only once the parser exists, and destroy reads it to decide whether EndScenario must run.
int32_t InterfaceObject::StartScenario() {
  delete parser;
  parser = new (std::nothrow) Parser;
  if (parser == nullptr)
    return noMemory;
  parser->init();
  scenarioAttached = true;

  targetObject.clear();
  targetKind = targetNone;
  mode = modeNone;
  oneShot = 0;
  UpdateInterface();
  if (mainHolder != nullptr)
    mainHolder->ShowGUIWindow(1);
  // Created only if none is left, so that starting twice without an end does not register a second
  // scroll callback.
  if (scrollCallback == nullptr) {
    scrollCallback = new aCallback;
    if (scrollCallback != nullptr) {
      scrollCallback->setExec(ScrollScreen);
      if (application != nullptr)
        application->addCallback(scrollCallback);
    }
  }
  salvageIcon = nullptr;
  highlightedEnemy.clear();

  TacticalMapPanel& map = tacticalMapLink();
  map.setDepth(tacticalMapDepth);
  map.show();
  if (unitBar != nullptr) {
    // The map starts on the unit in the bar's first place; with an empty bar its unit is left
    // alone.
    FriendlyVornIcon* first = unitBar->GetButtonFromIndex(0);
    if (first != nullptr)
      map.SetID(first->unitId);
    unitBar->ShowGUIWindow(1);
    unitBar->InitLances();
  }
  dragOwner = nullptr;
  // Set at every start because one mission may be a network game and the next may not.
  keys[slotSalvageView] = interfaceMultiplayer() ? altC : altS;
  return 0;
}

void InterfaceObject::EndScenario() {
  // The selection is cleared while the parser and the icons still exist; both go further down.
  ClearVornSelection();
  numSelected = 0;
  numSelectedLances = 0;
  selectedBuilding.clear();
  delete parser;
  parser = nullptr;
  if (unitBar != nullptr) {
    unitBar->DestroyLances();
    unitBar->cleanUp();
    hideObject(unitBar);
  }
  HideTags();
  if (salvageIcon != nullptr) {
    salvageIcon->destroy();
    delete salvageIcon;
    salvageIcon = nullptr;
  }
  if (mainHolder != nullptr)
    mainHolder->ShowGUIWindow(0);
  if (scrollCallback != nullptr) {
    // The callback has to leave the application's list before it is deleted, or the application
    // would keep a pointer to freed memory.
    if (application != nullptr)
      application->removeCallback(scrollCallback);
    scrollCallback->destroy();
    delete scrollCallback;
    scrollCallback = nullptr;
  }
  // Reserve icons belong to this object and not to the bar, so the bar's cleanup does not cover
  // them.
  for (int32_t i = 0; i < numReserve && i < reserveIconSlots; ++i)
    destroyIcon(reserveIcons[i]);
  numReserve = 0;
  mode = modeNone;
  // Cleared last; a later destroy then does not end the mission a second time.
  scenarioAttached = false;
}

// Keys and pointer events go to their own handlers. The three messages carry a part or unit id in
// data1, and the two about part objects are dropped while there is no scenario. Other event types
// are ignored.
void InterfaceObject::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventKeyDown:
    // The unit bar hands every key over a second time; only the first counts, or a toggle
    // such as the palette's would undo itself.
    if (!forwardedByBar(*event))
      keyDown(event);
    return;
  case aEventKeyUp:
    keyUp(event);
    return;
  case messageRemoveVorn:
    RemoveVorn(event->data1);
    return;
  case messageDestroyPartObject:
    if (scenario != nullptr)
      scenario->destroyPartObject(event->data1);
    return;
  case messageCreatePartObject:
    if (scenario != nullptr)
      scenario->createPartObject(event->data1);
    return;
  case aEventLeftDown:
  case aEventLeftUp:
  case aEventRightUp:
  case aEventMouseMove:
    handlePointerEvent(event);
    return;
  default:
    return;
  }
}

// The new icon ends up owned by the bar or by the reserve list. If neither takes it, it is
// destroyed here and the caller gets a status other than 0.
int32_t InterfaceObject::AddVorn(int32_t id, int32_t lance, int32_t active, int32_t inBar) {
  auto* icon = new FriendlyVornIcon;
  if (icon == nullptr)
    return noMemory;
  icon->init(0, 0, unitIconWidth, unitIconHeight);
  icon->SetID(id);
  icon->active = active != 0 ? 1 : 0;
  icon->ShowGUIWindow(icon->active != 0 ? 1 : 0);
  if (inBar != 0) {
    icon->lanceNumber = lance;
    // A missing bar is treated like a full one, so both take the same way out.
    const int32_t added = unitBar != nullptr ? unitBar->AddButton(icon) : unitBarFull;
    if (added != 0) {
      std::fprintf(stderr, " Interface: unit %d refused: the unit bar is full\n", id);
      destroyIcon(icon);
      return added;
    }
    // Only icons in the bar are given the event routine; reserve icons return from the path below
    // without it.
    icon->setEventRoutine(vornIconHandleEvent);
    UpdateInterface();
    return 0;
  }
  icon->lanceNumber = noLance;
  if (numReserve >= reserveIconSlots) {
    std::fprintf(stderr, " Interface: unit %d refused: the reserve list is full\n", id);
    destroyIcon(icon);
    return unitBarFull;
  }
  reserveIcons[numReserve++] = icon;
  return 0;
}

// Works on icons already in the bar; an id found only in the reserve list changes nothing. The
// buttons are placed again because one more is now shown.
void InterfaceObject::ActivateVorn(int32_t id) {
  FriendlyVornIcon* icon = unitBar != nullptr ? unitBar->GetButtonFromID(id) : nullptr;
  if (icon == nullptr)
    return;
  icon->active = 1;
  icon->ShowGUIWindow(1);
  icon->SetID(id);
  unitBar->PlaceButtons(1);
}

void InterfaceObject::UpdateInterface() {
  if (unitBar != nullptr)
    unitBar->draw();
}

// The bar is searched before the reserve list, so its icon wins if both hold the id.
FriendlyVornIcon* InterfaceObject::GetVornIconFromID(int32_t id) {
  if (unitBar != nullptr)
    if (FriendlyVornIcon* icon = unitBar->GetButtonFromID(id); icon != nullptr)
      return icon;
  for (int32_t i = 0; i < numReserve && i < reserveIconSlots; ++i)
    if (reserveIcons[i] != nullptr && reserveIcons[i]->unitId == id)
      return reserveIcons[i];
  return nullptr;
}

void InterfaceObject::setPoint(int32_t id, int32_t flag) {
  if (FriendlyVornIcon* icon = unitBar != nullptr ? unitBar->GetButtonFromID(id) : nullptr)
    icon->point = flag != 0 ? 1 : 0;
}

bool InterfaceObject::vornInBar(int32_t id) {
  if (unitBar == nullptr)
    return false;
  // Only the low 16 bits are compared, on both sides: 65541 matches a unit with id 5, since 65541
  // - 65536 = 5.
  const int16_t wanted = static_cast<int16_t>(id);
  for (int32_t i = 0; i < unitBar->count; ++i)
    if (FriendlyVornIcon* icon = unitBar->buttons[i];
        icon != nullptr && static_cast<int16_t>(icon->unitId) == wanted)
      return true;
  return false;
}

// Leaves the text of the tags alone, whereas WhackTags replaces it as well.
void InterfaceObject::HideTags() {
  for (aFloatHelp* tag : tags)
    hideObject(tag);
}

void InterfaceObject::WhackTags() {
  for (aFloatHelp* tag : tags) {
    if (tag == nullptr)
      continue;
    hideObject(tag);
    tag->SetHelpText("");
  }
}

// The icon is made for the first salvaged object and then shared: later objects are added to the
// same one until EndScenario deletes it.
void InterfaceObject::AddSalvageIcon(GameObject* object) {
  if (salvageIcon == nullptr) {
    salvageIcon = new aSalvageIcon;
    if (salvageIcon == nullptr)
      return;
    salvageIcon->init(0, 0, 1, 1);
  }
  salvageIcon->add(object);
}

void UpdateMouseStateCallback() {
  // The first frames have no picture yet to point at.
  if (theInterface != nullptr && scenario != nullptr && turn > 1)
    theInterface->UpdateMouseState();
}
