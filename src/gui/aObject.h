#pragma once
// The base of every GUI object: a node of the retained window tree rooted at screenWindow.
// Each object owns an off-screen port of its own size. Drawing has two passes: draw() renders
// the object into its port (background, animation, paint routine, then each child's draw),
// display() composes the ports onto the screen in tree order (the object, then its children on
// top). Children are kept sorted by ascending depth; among equal depths the one most recently
// brought to the front is last.
//
// Lifetime rules the tree enforces:
//  - Every constructed object is in a registry of live objects until its destructor ends.
//    Nothing decides by reading an object whether a pointer is still good: a pointer that is
//    not live where the tree needs an object is a bug and fails an Assert.
//  - destroy() may run any number of times.
//  - An object that must go away while an event is being handled (a dialog closed by its own
//    button) calls deleteLater(): it is destroyed and deleted once the outermost event
//    delivery (aDeliverEvent) has returned, so no handler still on the stack is left holding
//    a freed object.
//
// Calling order: new (from the GUI heap), init, addChild into a parent, any operations, then
// destroy once the object's own children have been removed and destroyed, then delete.
// Subclasses call the base init, destroy, draw, display and handleEvent from their overrides.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/Pane.h"
#include "gui/aEvent.h"
#include "platform/Rect.h"

class aPort;
class aAnimation;
class Camera;

// One saved window-state rectangle.
struct StateRect {
  int32_t width = 0;
  int32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// The side a hidden object slides to.
using DIRECTION = uint8_t;
inline constexpr DIRECTION directionLeft = 0;
inline constexpr DIRECTION directionUp = 1;
inline constexpr DIRECTION directionRight = 2;
inline constexpr DIRECTION directionDown = 3;

// Window states.
inline constexpr int32_t aStateNormal = 0;
inline constexpr int32_t aStateMaximized = 1;
inline constexpr int32_t aStateIconized = 2;

inline constexpr int32_t aMaxChildren = 255;
// init: the pane record could not be had.
inline constexpr int32_t aObjectNoMemory = 3;
// Size of the snapping grid of resize and bringToFront.
inline constexpr int32_t aSnapGrid = 40;

// A place on an object where something dragged can be dropped, in the object's own
// coordinates; `kind` and `id` say what the subclass that fills it means by it. 16 bytes.
struct aDropTarget {
  int32_t kind = 0;
  int32_t id = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
};

class aObject;
using aPaintRoutine = void (*)(aObject* object);
using aEventRoutine = void (*)(aObject* object, aEvent* event);

class aObject {
public:
  // From the GUI heap (the standard heap while it does not exist); null when there is no
  // memory, so `new aObject` must be checked.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  // Only clears the fields and records the object as live.
  aObject();
  // Calls destroy and drops the object from the live registry.
  virtual ~aObject();
  aObject(const aObject&) = delete;
  aObject& operator=(const aObject&) = delete;

  // Size, position (relative to the parent) and all three state rectangles; a new port of
  // the size and a new pane at (x, y). `name` is not used here. 0, the port's status, or
  // aObjectNoMemory.
  virtual int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
                       const char* name = nullptr);
  // Frees port, pane, pictures and drop targets, leaves the parent and releases the capture,
  // focus, modal input and hover the object held. Runs safely more than once.
  virtual void destroy();

  virtual int32_t width() { return objectWidth; }
  virtual int32_t height() { return objectHeight; }
  virtual int32_t x() { return objectX; }
  virtual int32_t y() { return objectY; }
  // Moves the object (relative to its parent) and its whole subtree; keepHome 0 also makes
  // (x, y) the remembered home position.
  virtual void moveTo(int32_t x, int32_t y, int keepHome);
  // 0, or the port's status when its buffer cannot be had (the size is then kept).
  virtual int32_t resize(int32_t width, int32_t height);
  virtual _pane* frame() { return objectPane; }
  virtual void addChild(aObject* child);
  virtual void removeChild(aObject* child);
  virtual void setParent(aObject* parent) { parentObject = parent; }
  virtual int32_t numberOfChildren() { return childCount; }
  virtual int32_t globalX();
  virtual int32_t globalY();
  virtual void draw();
  // The frontmost showing object under the point (screen coordinates), or null.
  virtual aObject* findObject(int32_t x, int32_t y);
  virtual int32_t pointInside(int32_t x, int32_t y);
  virtual int32_t rectIntersect(RECT r);
  virtual int32_t rectIntersect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  virtual void handleEvent(aEvent* event);
  // A picture from packet `packet` of the art package, or from a TGA file of the art folder.
  virtual int32_t setBackground(int32_t packet);
  virtual int32_t setBackground(const char* file);
  virtual int32_t setAnimation(const char* file);
  virtual void startAnimation() { animatingFlag = -1; }
  virtual void stopAnimation() { animatingFlag = 0; }
  virtual aPort* background() { return backgroundPort; }
  virtual aAnimation* animation() { return animationObject; }
  virtual aAnimation* icon() { return iconAnimation; }
  // Takes the object out of its parent and puts it back with the new depth, last among that
  // depth.
  virtual void setDepth(int32_t depth);
  virtual aObject** children() { return nullptr; }
  // Front of its depth group among its siblings, after bringing the parent to the front of its
  // own siblings; flag 0 also re-places snapping siblings in the same grid cell.
  virtual void bringToFront(int flag);
  virtual aObject* foremostChild(int32_t depth);
  virtual int32_t depth() { return objectDepth; }
  virtual aObject* child(int32_t index);
  virtual int32_t dragStartX() { return dragX; }
  virtual int32_t dragStartY() { return dragY; }
  virtual int32_t dragging() { return dragActive; }
  virtual void startDrag(int32_t x, int32_t y);
  virtual void stopDrag() { dragActive = 0; }
  // The pointer entered or left the object.
  virtual void enter() {}
  virtual void leave() {}
  virtual int32_t backColor() { return backgroundColor; }
  virtual void setBackColor(int32_t colour) { backgroundColor = colour; }
  virtual int32_t setIcon(const char* file);
  virtual void setState(int32_t state);
  virtual void iconize() { setState(aStateIconized); }
  virtual void normalize() { setState(aStateNormal); }
  virtual void maximize() { setState(aStateMaximized); }
  virtual void display();
  virtual void setPaintRoutine(aPaintRoutine routine) { paintRoutine = routine; }
  virtual void setEventRoutine(aEventRoutine routine) { eventRoutine = routine; }
  virtual void paint();
  virtual uint8_t* ptr();
  virtual void startModal();
  virtual void stopModal();
  virtual int32_t state() { return objectState; }
  virtual aPort* port() { return objectPort; }
  // Composes this object and every child into `port` instead of the screen.
  virtual void setDisplayPort(aPort* port);
  virtual void drawFramed(int pressed, int fill);
  virtual void drawBox(uint8_t colour, RECT r);
  // -1 for left or top means 0, for right the last column, for bottom the last row.
  virtual void drawBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The four lines of a rectangle on a pane; -1 stands for the object's own edge (0, 0,
  // width - 1, height - 1). Objects that draw their frames elsewhere than their port use it.
  void drawBoxOn(const _pane* pane, uint8_t colour, int32_t left, int32_t top, int32_t right,
                 int32_t bottom);
  virtual void ShowGUIWindow(int show) { showingFlag = show; }
  virtual Camera* GetCamera() { return nullptr; }
  virtual int32_t IsShowing() { return showingFlag; }
  // Slides the object off the screen (hide non-zero) towards its hide direction, or back to
  // where it was; the move happens at the next display().
  virtual void HideMe(int hide);
  virtual int32_t IsHidden() { return hiddenFlag; }
  virtual void SetHideDirection(DIRECTION direction) { hideDirection = direction; }
  virtual void SetTransparent(int transparent) { transparentFlag = transparent; }
  virtual int32_t left() { return x(); }
  virtual int32_t top() { return y(); }
  virtual int32_t right() { return x() + width(); }
  virtual int32_t bottom() { return y() + height(); }
  virtual void checkSmackerPalette() {}
  virtual int32_t getDropTargetCount() { return static_cast<int32_t>(dropTargetList.size()); }
  virtual aDropTarget* getDropTarget(int32_t index);

  // Fills the rectangle (port coordinates, inclusive) with the colour.
  void FillBox(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour);
  // One pixel of the port; nothing outside it.
  void SetBit(int32_t x, int32_t y, uint8_t colour);

  aObject* parent() const { return parentObject; }
  int32_t homePositionX() const { return homeX; }
  int32_t homePositionY() const { return homeY; }
  int32_t slideDistance() const { return slideStep; }
  DIRECTION hideSide() const { return hideDirection; }
  int32_t isTransparent() const { return transparentFlag; }
  int32_t snapping() const { return snapFlag; }
  void setSnap(int32_t snap) { snapFlag = snap; }
  int16_t kind() const { return objectKind; }
  void setKind(int16_t kind) { objectKind = kind; }
  aPaintRoutine paintFunction() const { return paintRoutine; }
  aEventRoutine eventFunction() const { return eventRoutine; }
  const StateRect& stateRect(int32_t state) const;

  // Destroys and deletes the object now, or, while an event is being delivered, once the
  // outermost delivery has returned. The object must come from new.
  void deleteLater();
  bool deletionPending() const { return pendingDeletion; }

  // True from the end of construction to the start of destruction.
  static bool isLive(const aObject* object);
  // Deliveries (aDeliverEvent) now running, nested ones included.
  static int32_t handlerDepth();

protected:
  // For subclasses that accept drops: the records are the object's, freed by destroy.
  void addDropTarget(const aDropTarget& target);

  int32_t snapFlag = 0;
  _pane* objectPane = nullptr;
  int32_t objectWidth = 0;
  int32_t objectHeight = 0;
  int32_t objectX = 0;
  int32_t objectY = 0;
  int32_t objectDepth = 0;
  StateRect maximizedRect;
  StateRect normalRect;
  StateRect iconizedRect;
  int32_t objectState = aStateNormal;
  int32_t showingFlag = 0;
  int16_t objectKind = 0;
  int32_t hiddenFlag = 0;
  int32_t slideStep = 0;
  DIRECTION hideDirection = directionLeft;
  int32_t homeX = 0;
  int32_t homeY = 0;
  int32_t transparentFlag = 0;
  aObject* childList[aMaxChildren] = {};
  int32_t childCount = 0;
  aObject* parentObject = nullptr;
  aPort* backgroundPort = nullptr;
  aAnimation* iconAnimation = nullptr;
  aAnimation* animationObject = nullptr;
  int32_t dragX = 0;
  int32_t dragY = 0;
  int32_t dragActive = 0;
  int32_t animatingFlag = 0;
  int32_t backgroundColor = 0;
  aPort* objectPort = nullptr;
  aPaintRoutine paintRoutine = nullptr;
  aEventRoutine eventRoutine = nullptr;
  std::vector<aDropTarget> dropTargetList;

private:
  StateRect& rectOfState(int32_t state);
  void freePictures();
  void detachFromTree();
  // The window every pane of a new object draws into: the screen port's.
  static _window* screenWindowRecord();

  bool pendingDeletion = false;

  friend void aDeliverEvent(aObject* target, aEvent* event);
};

// Hands the event to the target's handleEvent, counting the delivery so that objects asking
// for deleteLater meanwhile are deleted only after the outermost delivery returns. Every road
// that calls a handler from outside the tree (the router, messages, timers, focus events)
// goes through here. A target that is not live fails an Assert.
void aDeliverEvent(aObject* target, aEvent* event);

// The root of the window tree, of display size; every screen, dialog and panel is a child.
extern aObject* screenWindow;

// draw() of every child of screenWindow.
void aRedrawScreen();
