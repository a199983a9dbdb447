#pragma once
// What the scripts of the running mission share beyond the script context: the 50 global
// values, and on a multiplayer server the log of the script messages sent to the clients.
// Both start empty with the engine (QELi_init) and whenever another mission is installed.

#include <cstdint>
#include <string>

inline constexpr int32_t qelGlobalMissionValueCount = 50;
inline constexpr int32_t maxMissionScriptMessages = 1000;
// The file the message log is dumped to, in the user's state folder.
inline constexpr const char* missionScriptMessagesFile = "scriptmsg.dbg";

// Global value `index` (0 to 49); 0 for any other index.
float globalMissionValue(int32_t index);
// Stores the value for an index from 0 to 49; other indexes change nothing.
void setGlobalMissionValue(int32_t index, float value);

// One logged script message, each number cut to 16 bits.
struct MissionScriptMessage {
  int16_t line;
  int16_t code;
  int16_t param;
};

// Appends a message to the log. The log keeps the last 1000: the first message beyond them
// writes the dump once and pushes the oldest out (the log only serves diagnosis).
void logMissionScriptMessage(int32_t line, int32_t code, int32_t param);
int32_t missionScriptMessageCount();
// Entry `index` (0 oldest) of the log; index must be below the count.
const MissionScriptMessage& missionScriptMessage(int32_t index);
// The dump's text: a heading with the count and one line per logged message.
std::string missionScriptMessagesText();
// Writes the dump into the state folder (replacing an older one) and leaves it as the game
// message of a later crash report. False when the file could not be written.
bool debugMissionScriptMessages();

// Empties the global values and the message log.
void resetQelMissionState();
