#pragma once
// The screens' side of multiplayer logistics: chat lines into the logistics chat window (with
// the briefing screen's unread signal), the sounds logistics asks for, and the message that a
// player left.

#include <cstdint>

void installMultiplayerLogisticsHooks();

// The leave message of a player who left during planning: after the open message box closes
// (its close then decides), else at once.
void showLostPlayerMessage(const char* text);
// The message box's outcomes: 1 leaves for the main menu, anything else shows the leave text
// (closing itself after 5 s); its close then leaves the game (a lobby game ends the program).
void LostPlayerHandler(int32_t result);
void CancelBool(int32_t result);
