#pragma once
// The software mouse cursor. The system's own pointer is hidden; every presented frame has
// the cursor drawn into it at the pointer (UpdateDisplay): the background under it is saved
// first and put back once the frame is shown, so the composed frame never keeps a cursor.
// The shapes are run-length shape tables, one per packet of "cursors.pak"; shape 17 is the
// animated cursor, whose frame the cursor thread (gui/CursorThread.h) steps every tick.
//
// Cursor types map to shapes: 0 to 13 and 18 up the shape of the same number; 14, 15 and 16
// the directional families 14, 46 and 78 plus the interface's cursor offset (0 to 31; the
// plain shapes 14, 15 and 16 without the interface); 17 shape 1. A type whose shape is not
// loaded is refused and changes nothing.
//
// State is changed on the main thread; cursorShape and AG_mouseFrame are also read and
// stepped by the cursor thread, and the drawing bookkeeping is touched only under
// MouseCritSec.

#include <atomic>
#include <cstdint>
#include <string>

#include "draw/Pane.h"

using CursorType = int32_t;

inline constexpr int32_t cursorShapeSlots = 128;
inline constexpr int32_t animatedCursorShape = 17;
// The saved background: a cursor shape may cover at most this many pixels.
inline constexpr int32_t mouseBufferSize = 65536;

// The loaded shapes: entry i is packet i of "cursors.pak" (null past the packet count), with
// its length in bytes; cursorShapeCount packets were loaded.
extern uint8_t* cursorShapes[cursorShapeSlots];
extern uint32_t cursorShapeLengths[cursorShapeSlots];
extern int32_t cursorShapeCount;

// Cursor state of the application: the type last asked for, -1 while hidden, and the shape
// drawn (-1 for none).
extern CursorType requestedCursor;
extern int32_t cursorHidden;
// Non-zero: the cursor stays as it is (the interface holds the lance-forming cursor, or the
// plain one over a drag box); showing the cursor releases it.
extern int32_t cursorLocked;
extern std::atomic<int32_t> cursorShape;

// Drawing bookkeeping (under MouseCritSec).
extern int32_t AG_MouseBuffer; // 1 while MouseBuffer holds the background under the cursor
extern uint8_t MouseBuffer[mouseBufferSize];
extern int32_t AG_oldMouseX; // saved rectangle on the frame (-1 at start)
extern int32_t AG_oldMouseY;
extern int32_t AG_oldMouseW;
extern int32_t AG_oldMouseH;
extern int32_t AG_oldMouse;   // shape the background was saved for (-1 at start)
extern int32_t AG_oldMouseXh; // pointer position it was saved for (-1 at start)
extern int32_t AG_oldMouseYh;
extern std::atomic<int32_t> AG_mouseFrame; // frame of the animated cursor

// Services of the layers above; each may stay null.
struct aCursorHooks {
  // theInterface's cursor offset; installed exactly while theInterface exists.
  int32_t (*interfaceCursorOffset)() = nullptr;
  // Clears the sound renderer's channel table before the cursor thread starts.
  void (*clearSoundChannels)() = nullptr;
  // Refills the buffer of every playing streaming channel (ServiceBuffer); the cursor thread
  // calls it inside SoundCritSec. May be installed while the thread runs.
  std::atomic<void (*)()> serviceSoundStreams{nullptr};
};
extern aCursorHooks cursorHooks;

// Status of loadCursorShapes when the report of a failure returns.
inline constexpr int32_t cursorsNotFound = static_cast<int32_t>(0xEEEE0101u);
inline constexpr int32_t cursorsTooMany = static_cast<int32_t>(0xEEEE0102u);
inline constexpr int32_t cursorsNoMemory = static_cast<int32_t>(0xEEEE0103u);
inline constexpr int32_t cursorsBadShape = static_cast<int32_t>(0xEEEE0104u);

// Loads "cursors.pak" from spriteFolder, else from cdFolder (each a path prefix ending in a
// separator); each packet into a block of the system heap. Fatal: no file ("Cannot find
// cursors.pak file"), 128 packets or more (" Too Many cursor Shapes "), no memory
// (" no RAM for cursors "), and a packet that is no shape table or holds a shape larger than
// the saved background (" Bad cursor Shape "). 0, or the status when the report returns.
int32_t loadCursorShapes(const std::string& spriteFolder, const std::string& cdFolder);
// Frees the loaded shapes (their blocks back to the system heap) and hides the cursor.
void freeCursorShapes();

// The shape a type draws with, or -1 when the type is refused (outside 0 to 127, or its shape
// is not loaded).
int32_t cursorShapeForType(CursorType type);

// Nothing while the cursor is hidden or locked. Otherwise selects the type's shape and restarts the
// animation; false (nothing changes) for a refused type.
bool SetCurrentCursor(CursorType type);
// Showing clears cursorHidden and the lock and selects type 0; hiding sets cursorShape and
// cursorHidden to -1.
void showCursor(int show);

// The frame of the current shape to draw: AG_mouseFrame for the animated cursor, else 0.
int32_t cursorFrameToDraw();
// Steps the animated cursor one frame, wrapping at its frame count (the cursor thread's tick).
void advanceCursorAnimation();

// Saves the frame's pixels under the cursor (the current shape and frame at AG_mouseX,
// AG_mouseY) into MouseBuffer: the rectangle of the shape's pixel box, clipped to the pane.
void SaveMouseBackBuffer(const _pane* frame);
// Saves the background and draws the cursor into the frame; nothing without a shape.
void DrawMouse(const _pane* frame);
// Puts the saved background back where it was taken and forgets it.
void EraseMouse(const _pane* frame);
