#pragma once
// The chat log of a multiplayer mission: received and sent lines, newest at the bottom, each
// the sender's name in the sender's colour, ": " and the text. The two-line input field
// (aChatInput) sits just below the log as its child.
//
// Lines from other machines are checked before anything reads them: the message must hold the
// header and a text ended by a 0 inside its length; the text and the sender's name are cut to
// chatTextLimit characters, lose the characters typing refuses, and have every '%' doubled,
// so a peer can neither read past the message nor slip codes into the renderer.
//
// The multiplayer session, the tactical map and the formatted-text renderer are reached
// through chatHooks; a null hook means the service does not exist: no players (every sender
// is shown as "?"), no tactical map, and the plain stand-in renderer of aChatText.h.
// Main thread only.

#include <cstddef>
#include <cstdint>

#include "gui/aObject.h"

class aChatInput;
class aPort;

inline constexpr int32_t chatPlayerCount = 6;
// The renderer's colour of each player number.
extern const int32_t playerColor[chatPlayerCount];

// Text colours of a line: sent to all players, sent to a team.
inline constexpr int32_t chatColorAll = 6;
inline constexpr int32_t chatColorTeam = 4;
// The back colour of the log.
inline constexpr uint8_t chatLogBackColor = 16;
// The input field: this far below the log, this high.
inline constexpr int32_t chatInputGap = 4;
inline constexpr int32_t chatInputHeight = 28;

// The game protocol's chat message as read here: byte 8 is 1 for a line to all players and 0
// for a team line; the text starts at byte 9 and ends with a 0.
inline constexpr size_t chatMessageFlagOffset = 8;
inline constexpr size_t chatMessageTextOffset = 9;

// handleNetworkMessage: the message is null or too short to hold the flag and a 0.
inline constexpr int32_t chatMessageTooShort = int32_t(0xD4D40301u);
// handleNetworkMessage: no 0 ends the text inside the message.
inline constexpr int32_t chatMessageUnterminated = int32_t(0xD4D40302u);

// One player as the session layer knows it.
struct aChatPlayer {
  const char* name = nullptr; // 0-ended
  int32_t number = 0;         // 0 to 5
};

struct aChatHooks {
  // The session layer's record of a player id (SessionManager::GetPlayer): true with the
  // record filled, false for no session, an unknown id or a departed player.
  bool (*getPlayer)(uint32_t id, aChatPlayer* player) = nullptr;
  // The local player's id and the group of its team (MPlayer's team chat group).
  uint32_t (*localPlayerId)() = nullptr;
  uint32_t (*teamGroup)() = nullptr;
  // MultiPlayer::sendChat: the line to a group (0: every player); -1 without a session.
  int32_t (*sendChat)(uint32_t group, const char* text) = nullptr;
  // The formatted-text renderer (SMUTI::process): draws the text into the port from row y at
  // the width, or only measures without a port; the height it takes.
  int32_t (*renderText)(unsigned char* text, aPort* port, int32_t width, int32_t y) = nullptr;
  // TacticalMap::handleChatMessage, installed exactly while the tactical map exists.
  void (*tacticalMapChat)(uint32_t from, const void* message, size_t length) = nullptr;
};
extern aChatHooks chatHooks;

class aChatWindow : public aObject {
public:
  aChatWindow() = default;
  ~aChatWindow() override;

  // aObject::init, the port wiped with chatLogBackColor, and the input field made at
  // (0, height + chatInputGap) with the log's width, added as child, shown and drawn. The
  // first failing status, aObjectNoMemory when the field cannot be had, else 0.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Destroys and deletes the input field, then aObject::destroy. Safe more than once.
  void destroy() override;

  // A chat message of `length` bytes from player `from`: shown in chatColorAll when its flag
  // byte is set, else in chatColorTeam. 0, chatMessageTooShort or chatMessageUnterminated
  // (nothing is shown then).
  int32_t handleNetworkMessage(uint32_t from, const void* message, size_t length);
  // Adds a line from `from` (0 or an id without a player: "?") in text colour `color` (-1:
  // chatColorAll): the log scrolls up by the line's height, the freed rows are cleared and the
  // line is drawn at the bottom. A line taller than the log shows its first rows over a
  // cleared log.
  void processChatString(uint32_t from, const char* text, int32_t color);

  aChatInput* chatInput = nullptr;
};

// The session layer's callback for chat while a scenario runs: the message goes to the
// tactical map's chat log when the map exists, and nowhere otherwise.
void ScenarioChatCallback(uint32_t from, const void* message, size_t length);
