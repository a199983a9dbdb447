#pragma once
// What the logistics widgets ask of a multiplayer game. Null (frontEndNet) means there is none:
// the chat input then sends nothing and a player name stays as set. The multiplayer layers
// fill it while a game exists.

#include <cstdint>
#include <vector>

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

  // ---- session: what the session screen asks of the game (nothing without one).
  virtual bool isHost() { return false; }
  virtual bool lobbyGame() { return false; }
  // The active players' ids (at most 6), in the session's order.
  virtual std::vector<uint32_t> sessionPlayers() { return {}; }
  // The player leaves its side's group and joins team 1's or 2's (0: none); for the local
  // player the home and enemy sides follow.
  virtual void setPlayerTeam(uint32_t /*playerId*/, int32_t /*oldTeam*/, int32_t /*team*/) {}
  // Both sides have players (the home side and the other).
  virtual bool bothTeamsHavePlayers() { return false; }
  virtual bool playerReady(uint32_t /*playerId*/) { return false; }
  virtual void markLocalReady() {}
  virtual void sendJoinTeam(uint32_t /*playerId*/, int32_t /*team*/, int32_t /*slot*/) {}
  virtual void sendResourcePoints(int32_t /*team*/, int32_t /*points*/) {}
  virtual void sendTechBase(int32_t /*team*/, int32_t /*value*/) {}
  virtual void sendLoadMission(const char* /*name*/) {}
  virtual void sendFileInquiry(const char* /*name*/) {}
  virtual void sendStart(const char* /*packet*/) {}
  virtual void sendSwitchScreen() {}
  virtual void sendPlayerReady() {}
  virtual void sendPing() {}
  virtual void sendLatencyInfo() {}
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
