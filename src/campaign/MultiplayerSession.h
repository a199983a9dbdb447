#pragma once
// Logistics in a multiplayer game: the session's teams as logistics needs them, the chat
// handler of the logistics screens, a player leaving during planning, and the start of the
// mission on the server's prepare message.

#include <cstdint>
#include <string>

struct DeploySession;

class MultiPlayer;
struct ChatMessage;

// The teams as the session has them: MPlayer's team pairs (player id and group by player
// number), its home and enemy groups, and the players' short names.
DeploySession deploySessionFrom(MultiPlayer& multiPlayer, int32_t techBase);

// What the screens do for the multiplayer logistics (each null: headless).
struct LogisticsNetHooks {
  // A chat line for the logistics chat window (and its signal on the current screen).
  void (*chatLine)(uint32_t sender, const char* text, bool toAll) = nullptr;
  // The reusable dialog with the leave text; the dialog decides when it shows.
  void (*showLostPlayer)(const char* text) = nullptr;
  void (*playSound)(int32_t bite) = nullptr;
};
extern LogisticsNetHooks logisticsNetHooks;

// The text a player's leaving shows ("<name> <863 or 869>"), kept for the dialog.
extern std::string holdString;
std::string lostPlayerText(const char* shortName, bool lobby);

// The chat handler installed while multiplayer logistics exists.
void LogisticsChatCallback(uint32_t sender, const ChatMessage& message);
// A player left while logistics runs: its leave text is shown.
void handleLostPlayer(uint32_t id, bool teammate);
// 35: sound 58, then the multiplayer mission starts. False when no multiplayer logistics
// exists (nothing done).
bool handlePrepareScenarioMessage();
