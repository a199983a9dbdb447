#pragma once
// The in-mission command interface (theInterface): turns the player's keys and clicks into
// interface modes, selections and orders. One instance lives for the whole run; every mission
// attaches at its start (StartScenario) and detaches at its end (EndScenario). It owns the unit
// bar, the order parser while a mission runs, the reserve icons, the twelve floating tags and
// the key bindings. The view panes hand it their input; a per-frame callback keeps the pointer
// state current. Main thread only.
//
// Objects it remembers across frames (the object under the pointer, the highlighted enemy, the
// marked structure) are held by part id and looked up again when read: an object that has gone
// reads as none.

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"
#include "mission/InterfaceModes.h"

class GameObject;
class Mover;
class MoverGroup;
class Parser;
class aFloatHelp;
class aObject;
class aSalvageIcon;
class aVornBar;
class FriendlyVornIcon;
class LanceIcon;
class Camera;
class aCallback;
struct aEvent;

// An object remembered by part id: get() finds it again, null once it is gone (or never set).
class HeldObject {
public:
  void set(GameObject* object);
  void clear() {
    partId = 0;
    pointer = nullptr;
  }
  GameObject* get() const;
  bool empty() const { return pointer == nullptr; }

private:
  int32_t partId = 0;
  GameObject* pointer = nullptr;
};

class InterfaceObject {
public:
  // From the GUI heap; null without memory, so `new InterfaceObject` must be checked.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  // Empty selection, lance list, key table and drag state; mode and target kind -1; drag
  // distance 10, scroll speed 4, tactical-map scroll speed 1, scroll start 500.
  InterfaceObject();
  ~InterfaceObject();
  InterfaceObject(const InterfaceObject&) = delete;
  InterfaceObject& operator=(const InterfaceObject&) = delete;

  // The unit bar, the settings file, the tags and the default keys: 0, 3 without memory, or
  // the settings file's error.
  int32_t init();
  // The bar, the parser and the tags go.
  void destroy();

  // 0, or 3 without memory for the parser.
  int32_t StartScenario();
  void EndScenario();
  // Keys, pointer events from the view panes and the unit bar, and the game's messages.
  void handleEvent(aEvent* event);

  // Unit icons: made for a unit joining the force (in the bar, or in the reserve list as lance
  // 5); activated when the unit is deployed; removed when it leaves.
  int32_t AddVorn(int32_t id, int32_t lance, int32_t active, int32_t inBar);
  void ActivateVorn(int32_t id);
  void RemoveVorn(int32_t id);
  void UpdateInterface();
  Parser* GetCommandParser() { return parser; }
  FriendlyVornIcon* GetVornIconFromID(int32_t id);
  void setPoint(int32_t id, int32_t flag);
  // Whether the id, taken as a signed 16-bit value, is a unit of the bar.
  bool vornInBar(int32_t id);
  void HideTags();
  void WhackTags();
  void ObjectAttacked(int32_t) {}
  void AddSalvageIcon(GameObject* object);

  // Developer actions (typed words with cheats on).
  void HealAll();
  void DeadEye();

  // Keys.
  // The key word of a key event: its scan code (right Alt as Alt) and the held modifiers.
  static uint32_t keyWordOf(const aEvent& event);
  void setDefaultKeys();
  void keyDown(aEvent* event);
  void keyUp(aEvent* event);
  // Reads block "Parameters" of the settings file at `path`: 0 or the file's error.
  int32_t readSettings(const char* path);
  // A mode chosen by a key (the one-shot flag cleared with it).
  void setMode(int32_t newMode);
  // A unit or a lance is selected.
  bool anythingSelected() const;
  // The unit bar's copy of a key event (addressed to a pane of the main holder).
  static bool forwardedByBar(const aEvent& event);

  // Selection.
  int32_t SelectVorn(int32_t id);
  void DeselectVorn(int32_t id);
  int32_t SelectLance(MoverGroup* group);
  void DeselectLance(MoverGroup* group);
  // Selects the lance and makes it the orders' subject: as a whole when it was selected as a
  // lance, else its members (selected one by one) already are.
  void selectLanceForOrders(MoverGroup* group);
  void ClearVornSelection();
  bool vornSelected(int32_t id) const;
  bool lanceSelected(const MoverGroup* group) const;
  void SelectVisibleVorns();
  void SelectEnemy(int32_t id);
  void DeselectEnemy();
  // Marks a new highlighted enemy (the old one unmarked); null only unmarks.
  void highlightEnemy(GameObject* enemy);
  bool AnySelected(int32_t armedOnly);
  bool JumperSelected();
  bool JumpOK(const vector_3d& point, GameObject* object);
  bool refitCheck(GameObject* object);
  bool getFixedCheck(GameObject* object);
  void setUnit(int32_t lance, int32_t count, Mover** movers, int32_t pointIndex);

  // The pointer.
  // With no event: the pointer's place and the window under it.
  void UpdateMouseState(aEvent* event = nullptr);
  void setCursorOffset(float x, float y);
  // Left down, mouse moves and left and right ups in the panes: the drag box and clicks.
  void handlePointerEvent(aEvent* event);
  // Sets the cursor unless the lance-forming cursor holds it.
  void setCursor(int32_t cursor);
  // The mouse state's tag and marked structure for the object under the pointer, and its
  // cursor for the pointer at (x, y) on the main window over `window`.
  void describeTarget(GameObject* target);
  void updateCursor(aObject* window, int32_t x, int32_t y, GameObject* target);
  // The drag box's end: the bar's units inside it are selected.
  void finishDragBox(aEvent* event);

  // Support strikes (the tactical map's strike buttons and two script routines).
  void CallStrike(int32_t objectType, const vector_3d* point, GameObject* target,
                  int32_t homeCommander, int32_t enemySide, float time);

  // Click orders.
  // A left click without a drag box in the active pane, at the event's place.
  void leftClick(aEvent* event);
  // Lance forming finished by a click on one of the player's units (in a pane, or its icon).
  void formLance(Mover* clicked, FriendlyVornIcon* icon);
  // Mode 0, one-shot flag clear, the cursor lock released; nothing sent.
  void endLanceForming();

  // Selection.
  int32_t selectedIds[maxSelectedUnits] = {};
  int16_t numSelected = 0;
  MoverGroup* selectedLances[maxSelectedLances] = {};
  int16_t numSelectedLances = 0;

  // Mode.
  int32_t mode = modeUnset;
  int32_t oneShot = 0;

  // The pointer.
  int32_t targetKind = targetNone;
  HeldObject targetObject;
  HeldObject highlightedEnemy;
  HeldObject selectedBuilding;
  int32_t capturePossible = 0;
  int32_t captureBlocked = 0;
  int32_t cursorDirection = 0;
  // The cursor last asked for by the mouse state (shown unless the cursor was locked).
  int32_t lastCursor = -1;
  int32_t leftPressed = 0;
  float pressX = 0.0f;
  float pressY = 0.0f;
  // The pane that owns the drag box, or null.
  aObject* dragOwner = nullptr;

  // Scrolling: -1 none, 0 up, 2 right, 4 down, 6 left.
  int32_t scrollDirection = -1;
  int32_t tacScrollDirection = -1;

  // Settings of "iface.ovt".
  int16_t dragDistance = 10;
  int16_t scrollSpeed = defaultScrollSpeed;
  int16_t tacScrollSpeed = defaultTacScrollSpeed;
  int16_t scrollStart = defaultScrollStart;
  int16_t shuffleFrames = defaultShuffleFrames;

  int32_t altScan = altScanCode;
  int32_t altHeld = 0;

  aVornBar* unitBar = nullptr;
  Parser* parser = nullptr;
  FriendlyVornIcon* reserveIcons[reserveIconSlots] = {};
  int32_t numReserve = 0;
  aSalvageIcon* salvageIcon = nullptr;
  aFloatHelp* tags[floatingTagCount] = {};
  uint32_t keys[keyBindingCount] = {};

  // A scenario is attached (between StartScenario and EndScenario).
  bool scenarioAttached = false;
  // The view's per-frame edge and key scrolling while a scenario is attached.
  aCallback* scrollCallback = nullptr;
  // The key-up of a form-lance binding locked the cursor on the lance-forming shape.
  int32_t lanceCursorHeld = 0;

  // The key-down steps (keyDown's parts).
  void keyDownBinding(uint32_t word);
  void sendKeyOrder(int32_t code);
  void breakUpLances();
  void selectLanceByKey(int32_t lance, bool alone);
  void layMinesByKey();
  bool lockedOnLanceCursor() const;
};

extern InterfaceObject* theInterface;

// A multiplayer game runs; this machine is one of its clients (not the server).
bool interfaceMultiplayer();
bool interfaceMultiplayerClient();
// Sound effect n without position (silent without a sound system).
void interfaceSound(int32_t effect);

// The event routine of every unit icon of the bar: clicks on a unit's icon.
void vornIconHandleEvent(aObject* object, aEvent* event);
// The per-frame callback: the mouse state once the turn counter is above 1.
void UpdateMouseStateCallback();

// Installs theInterface's answers in the hooks of the layers below (input, cursor, view
// scrolling, the units' icon entries, the tags) and removes them.
void installInterfaceHooks();
void removeInterfaceHooks();
