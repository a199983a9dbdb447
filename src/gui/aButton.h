#pragma once
// Buttons: objects that show one of three pictures (up, pressed, disabled) and run a callback
// when clicked.
//  - aButton: push button with a left and a right click callback. A click is completed by the
//    release of the button that pressed it, inside the button.
//  - aCloseButton: the close box of a title bar; its click normally destroys the window, so
//    after the callback it touches nothing of its own.
//  - aToolButton: a toggle that flips and runs its callback on every press.
//  - aSpinnerButton: an arrow that steps once at the press, then 1.25 s after it and every
//    250 ms after that until released (timers 1 and 2 of the timer manager).
//  - aSpinner: an up and a down arrow that post aMessageSpinnerUp / aMessageSpinnerDown to the
//    spinner's parent.
//
// Pictures are ports loaded from a TGA file of the art folder or a packet of the art package.
// A picture that cannot be loaded leaves the button as it was and is reported by the returned
// code (and a line on the standard error stream); it never ends the program.
//
// A callback may delete the button or the dialog it sits in by asking for deleteLater: the
// deletion waits until the outermost event delivery returns, so the button's handler finishes
// on a live object. A callback that deleted the button at once (outside any delivery) is
// noticed, and the handler then returns without touching it. Main thread only.

#include <cstdint>

#include "gui/aCallback.h"
#include "gui/aObject.h"

class aPort;

// Messages widgets post to their parents and owners.
inline constexpr int32_t aMessageClose = 13;
inline constexpr int32_t aMessageSpinnerUp = 21;
inline constexpr int32_t aMessageSpinnerDown = 22;

// A picture could not be loaded (file or packet missing, empty, or no picture of a usable
// size); the button is unchanged.
inline constexpr int32_t aButtonNoPicture = int32_t(0xEEEE0004);
// No memory for a callback or a picture port.
inline constexpr int32_t aButtonNoMemory = 3;

// Art packets of the spinner's arrows.
inline constexpr int32_t spinnerUpPacket = 12;
inline constexpr int32_t spinnerUpDownPacket = 13;
inline constexpr int32_t spinnerDownPacket = 37;
inline constexpr int32_t spinnerDownDownPacket = 38;

// Spinner button timers: the first waits out the delay, the second repeats.
inline constexpr int16_t spinnerDelayTimer = 1;
inline constexpr int16_t spinnerRepeatTimer = 2;
inline constexpr int32_t spinnerDelayMs = 1000;
inline constexpr int32_t spinnerRepeatMs = 250;

class aButton : public aObject {
public:
  aButton() = default;
  ~aButton() override;

  // aObject::init, then no pictures, a fresh callback for each click, not grayed, framed,
  // back colour 0 and the port wiped with it. aObject::init's status, or aButtonNoMemory
  // when a callback cannot be had.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Frees the pictures and the callbacks, then aObject::destroy. Runs safely more than once.
  void destroy() override;
  // The frame and the picture of the state (grayed, pressed, up) into the own port, then the
  // children.
  void draw() override;
  void handleEvent(aEvent* event) override;

  // The up and gray pictures resize the button to the picture and make the back colour 255
  // (none); the down picture changes nothing else. 0, aButtonNoPicture (the picture is then
  // null and the button otherwise unchanged) or aButtonNoMemory.
  int32_t setUpPicture(const char* file);
  int32_t setUpPicture(int32_t packet);
  int32_t setDownPicture(const char* file);
  int32_t setDownPicture(int32_t packet);
  int32_t setGrayPicture(const char* file);
  int32_t setGrayPicture(int32_t packet);

  virtual aPort* getUpPicture() { return upPicture; }
  virtual aPort* getDownPicture() { return downPicture; }
  virtual aPort* getGrayPicture() { return grayPicture; }
  // Run on a completed left click / right click; null before init.
  virtual aCallback* callback() { return clickCallback; }
  virtual aCallback* rightCallback() { return rightClickCallback; }

  // Owners set these directly and then call draw().
  int32_t grayed = 0;  // non-zero: disabled, shows the gray picture and ignores every event
  int32_t framed = -1; // non-zero: the bevelled frame is drawn

protected:
  // True while the mouse is captured by this button and the pointer is over it.
  bool pressedNow() const;
  // The release of a press this button captured: let the capture go and say whether the
  // pointer is inside the button.
  bool releaseInside(const aEvent* event);
  // Runs the callback; false when the button went away meanwhile (it must not be touched).
  bool run(aCallback* callback);

  aPort* upPicture = nullptr;
  aPort* downPicture = nullptr;
  aPort* grayPicture = nullptr;
  aCallback* clickCallback = nullptr;
  aCallback* rightClickCallback = nullptr;

private:
  enum class Slot { up, down, gray };
  int32_t setPicture(Slot slot, const char* file, int32_t packet);
};

// The close box of a title bar: a completed left click runs the click callback and returns at
// once, without the event routine and without touching the button again.
class aCloseButton : public aButton {
public:
  void handleEvent(aEvent* event) override;
};

// A toggle: every left press flips `pushed` and runs the click callback.
class aToolButton : public aButton {
public:
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Pictures are copied with colour 255 see-through; the frame follows the toggle state.
  void draw() override;
  void handleEvent(aEvent* event) override;

  int32_t pushed = 0; // 0 or 1; a spinner button holds -1 while pressed
};

// An auto-repeating arrow.
class aSpinnerButton : public aToolButton {
public:
  // The down picture while held, else the up picture, 255 see-through; no frame, no wipe.
  void draw() override;
  void handleEvent(aEvent* event) override;
};

// An up and a down arrow stacked, posting aMessageSpinnerUp and aMessageSpinnerDown to the
// spinner's parent.
class aSpinner : public aObject {
public:
  aSpinner() = default;
  ~aSpinner() override;

  // The parent must be set first (setParent): the arrows post to it. Builds both arrows from
  // their art packets and sizes the spinner to hold them. 0, aButtonNoMemory when an arrow
  // cannot be allocated, or an arrow's failing init status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Destroys and deletes both arrows, then aObject::destroy.
  void destroy() override;

  aSpinnerButton* upButton() const { return upArrow; }
  aSpinnerButton* downButton() const { return downArrow; }

private:
  aSpinnerButton* upArrow = nullptr;
  aSpinnerButton* downArrow = nullptr;
};
