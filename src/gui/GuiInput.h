#pragma once
// Who holds the GUI's input: the mouse capture, the text focus, the hovered object and modal
// input. At most one object holds each. The application object keeps its grab/setText/
// setModalObject operations on top of these; the window tree releases whatever a destroyed
// object held (guiReleaseObject), so none of the four ever points at a dead object.
// Main thread only, except the pointer position, which the cursor thread writes too.

#include <atomic>
#include <cstdint>

class aObject;

struct aInputOwners {
  aObject* grab = nullptr;      // mouse capture
  aObject* textFocus = nullptr; // receives key and character events
  aObject* hover = nullptr;     // the object under the pointer
  aObject* modal = nullptr;     // only it and its descendants take input
};
extern aInputOwners guiInput;

// Services of the layers above the window tree, installed by them; each may stay null.
struct aGuiHooks {
  // The main window takes (held non-zero) or gives back the system's mouse capture.
  void (*mouseCapture)(int held) = nullptr;
  // The timer manager drops every timer of the object.
  void (*removeTimers)(aObject* object) = nullptr;
};
extern aGuiHooks guiHooks;

// Display size: what the application's width() and height() answer (640 x 480 until the
// display starts).
extern int32_t guiDisplayWidth;
extern int32_t guiDisplayHeight;

// Pointer position in the main window's client area, kept by the display and cursor code.
extern std::atomic<int32_t> AG_mouseX;
extern std::atomic<int32_t> AG_mouseY;

// Pointer position at the last step of an icon drag.
extern int32_t lastX;
extern int32_t lastY;

// Mouse capture: grab makes `object` the holder (the main window captures the mouse); release
// clears it.
void guiGrab(aObject* object);
void guiRelease();

// Text focus: the old holder (if any) loses it first and gets a focus event with data1
// aFocusLost; a non-null new holder gets one with aFocusGained.
void guiSetText(aObject* object);
void guiReleaseText();

// Modal input: setting it brings the object to the front of its siblings.
void guiSetModal(aObject* object);
void guiClearModal();

void guiSetCurrentObject(aObject* object);

// Called by aObject::destroy: releases the capture, the focus and modal input held by
// `object`; when it was hovered, the object now under the pointer becomes the hovered one.
void guiReleaseObject(aObject* object);
