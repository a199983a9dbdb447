#pragma once
// The router's keyboard side: the global hot keys of key-down events that reach no focus,
// capture or results screen, and the developer's typed words.

#include <cstdint>

struct aEvent;

// Runs the hot key of a key-down event; any key no hot key lists goes into keySetting. A
// listed key whose condition fails does nothing at all.
void runHotKeys(aEvent* event);

// Adds a typed character to CheatKey while cheatsOn is set and runs every stored word it
// completes, in the stored order.
void feedTypedWord(uint8_t character);

// The stored developer words, in the order they are tested; each is a length byte followed by
// that many characters with typedWordOffset added.
inline constexpr int32_t typedWordCount = 7;
inline constexpr uint8_t typedWordOffset = 0x29;
extern const uint8_t* const typedWords[typedWordCount];
