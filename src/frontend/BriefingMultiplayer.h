#pragma once
// The briefing screen in a multiplayer game: the teammates' units shown in their drop slots (an
// opponent's never), the chat page with its unread signal on the logistics screens, and the
// question before a player leaves the game.

#include <cstdint>

class BriefingScreen;

// Fills the briefing's deploy hooks: a teammate's unit gets a darkened block in its slot and
// loses it when taken out (the slot closes again), and a unit the quick start placed shows in
// its slot.
void installBriefingPeerHooks();
// Draws the teammates' blocks again, after the screen's background covered their slots.
void redrawTeammateBlocks();

// The chat window joins the briefing screen's first page (231 high at (2, 101)) unless it is
// already there.
void takeChatOntoBriefing(BriefingScreen& screen);
// A chat line arrived that the player does not see: the briefing's unread mark is set and the
// current logistics screen's signal starts (briefing 5, purchase 7, repair 8; every 250 ms).
void signalUnreadChat();
// The purchase or repair screen comes up: its signal runs while a chat line waits unread, and
// stops otherwise.
void followChatSignal(bool purchase);
// The chat page shows: every signal stops and nothing waits unread.
void stopChatSignals(BriefingScreen& screen);

// The exit buttons of the logistics screens in a multiplayer game: "Exit Multiplayer?" with
// OK (DoExit) and Cancel.
void CheckExit();
// Leaves the game for the main menu; a game launched from a lobby ends the program instead.
void DoExit();
