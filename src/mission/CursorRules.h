#pragma once
// The cursor the interface shows for what is under the pointer: a pure decision from the
// mode, the target kind and the facts the mouse state gathered, so every combination can be
// checked without a battlefield. And the move cursor's direction round the selection.

#include <cstdint>

struct CursorFacts {
  int32_t mode = 0;
  int32_t kind = -1;
  bool anySelected = false;
  bool armed = false; // a selected unit can still fire
  bool capturePossible = false;
  bool captureBlocked = false;
  // The selection can jump to the point that the rules of this kind name.
  bool jumpOK = false;
  // The ground cell under the pointer can be entered.
  bool passable = false;
  // The target is a unit, and a walking machine.
  bool targetIsUnit = false;
  bool targetIsWalkingMachine = false;
  // The target has been revealed to the player; for the information mode it must also be a
  // walking machine, vehicle or mover (not infantry).
  bool revealed = false;
  bool revealedMachine = false;
  // A structure of another alignment that is neither disabled nor destroyed nor a bridge.
  bool hostileStructure = false;
};

int32_t chooseCursor(const CursorFacts& facts);
// The move, full-speed and jump cursors point the way the units would go.
bool cursorIsDirectional(int32_t cursor);

// The frame of the directional cursor (0 left, 8 up, 16 right, 24 down, 0-31) for the
// pointer at (x, y) seen from the centre (cx, cy); screen y grows downwards. Equal points
// give 0.
int32_t cursorDirectionFor(float cx, float cy, float x, float y);
