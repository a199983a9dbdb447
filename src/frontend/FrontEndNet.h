#pragma once
// What the logistics widgets ask of a multiplayer game. Null (frontEndNet) means there is none:
// the chat input then sends nothing and a player name stays as set. The multiplayer layers
// fill it while a game exists.

#include <cstdint>
#include <string>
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

  // ---- connect: what the connect, LAN and ready-room screens ask. The defaults answer "no
  // network": a game that cannot be made, no connections, no sessions.
  // A session as a session list shows it.
  struct SessionSummary {
    uint32_t id = 0;
    std::string name;
    int32_t players = 0;
    int32_t maxPlayers = 0;
  };
  // A player of the session this machine is in, with its latency in milliseconds.
  struct SessionPlayer {
    std::string name;
    int32_t latency = 0;
  };
  // Whether the multiplayer object exists; making it (set up for the session layer) when
  // there is none: 0 or a code.
  virtual bool gameExists() { return false; }
  virtual int32_t createGame() { return -1; }
  // The connections this machine offers (connectionTcp ... bits).
  virtual int32_t connections() { return 0; }
  virtual int32_t connectTCP() { return -1; }
  // The sessions found now (a fresh look on the network) and a listed session by id.
  virtual std::vector<SessionSummary> listSessions() { return {}; }
  virtual bool findSession(uint32_t, SessionSummary&) { return false; }
  // The names of a listed session's players, as far as this machine knows them.
  virtual std::vector<std::string> sessionPlayerNames(uint32_t) { return {}; }
  // Hosting and joining: 0 or a code.
  virtual int32_t hostSession(const char*, const char*, int32_t) { return -1; }
  virtual int32_t joinSession(uint32_t, const char*) { return -1; }
  // The session this machine is in.
  virtual bool inSession() { return false; }
  virtual bool isHost() { return false; }
  virtual std::vector<SessionPlayer> currentPlayers() { return {}; }
  virtual void sendPing() {}
  virtual int32_t lockSession() { return -1; }
  virtual void leaveSession() {}
  // ---- session: what the session screen asks of the game (nothing without one).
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
  virtual void sendLatencyInfo() {}
  // ---- briefing: what the multiplayer briefing asks of the game.
  // The local player is ready for battle (every machine hears it, this one too): 0 or a code.
  virtual int32_t sendReadyForBattle() { return -1; }
};

// Connections a machine may offer (FrontEndNet::connections).
inline constexpr int32_t connectionModem = 1;
inline constexpr int32_t connectionSerial = 2;
inline constexpr int32_t connectionIpx = 4;
inline constexpr int32_t connectionTcp = 8;
inline constexpr int32_t connectionService = 16;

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
