#pragma once
// The messages the logistics widgets send their parents, and the caret they share.

#include <cstdint>

#include "gui/aEvent.h"

class aObject;

// data1 of an aEventTextFocus event an edit field sends its parent: Enter or a double click
// confirmed the text.
inline constexpr int32_t lTextConfirmed = 5;
// A player name was dropped after a drag; spareWord carries the name object.
inline constexpr int32_t lEventNameDrop = 29;

// The caret's blink, on timer 0 of the field while it holds the text focus.
inline constexpr int16_t lCaretTimer = 0;
inline constexpr int32_t lCaretBlinkMs = 530;
inline constexpr uint8_t lCaretOnColour = 16;
inline constexpr uint8_t lCaretOffColour = 31;

// Hands the parent of `from` an event of that type at once; nothing without a parent.
void lSendParent(aObject* from, int32_t type, int32_t data1, void* spare = nullptr);
