#pragma once
// What the logistics widgets ask of a multiplayer game. Null (frontEndNet) means there is none:
// the chat input then sends nothing and a player name stays as set. The multiplayer layers
// fill it while a game exists.

#include <cstdint>

class aObject;

class FrontEndNet {
public:
  virtual ~FrontEndNet() = default;
  // Sends a chat line: to the local player's team when teamOnly, else to everyone, in the
  // given chat colour.
  virtual void sendChat(const char* text, bool teamOnly, int32_t colour) = 0;
  // The local player's id.
  virtual int32_t localPlayerId() = 0;
  // The name the session knows for a player, or null when it knows none.
  virtual const char* playerName(int32_t playerId) = 0;
};

extern FrontEndNet* frontEndNet;
// Points frontEndNet at the game's multiplayer state (which may not exist yet).
void installMultiPlayerFrontEnd();

// Set by the screens that own them; null does nothing.
// Escape in an edit field: the main menu's Cancel.
extern void (*frontEndCancel)();
// A chat line the local player sent, with its sender id and colour, for the chat window that
// holds the chat input (its parent).
extern void (*frontEndChatLine)(aObject* chatWindow, const char* text, int32_t playerId,
                                int32_t colour);
