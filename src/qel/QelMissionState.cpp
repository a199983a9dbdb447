/*
 * Holds the mission-wide script data in file-level storage: a fixed array of values and a bounded
 * queue of sent messages. Value access goes through one index check, while the queue drops its
 * oldest entry once full. The first such overflow also turns the log into text, which goes to the
 * crash hook and then to a file. A reset empties both stores and allows that automatic dump once
 * more.
 */
#include "qel/QelMissionState.h"

#include <array>
#include <cstdio>
#include <deque>

#include "platform/CrashHooks.h"
#include "platform/UserFolders.h"

namespace {

std::array<float, qelGlobalMissionValueCount> globalValues{};
std::deque<MissionScriptMessage> messageLog;
// Once the log is full, every further message finds it full again; this flag keeps each of them
// from rewriting the file.
bool overflowDumped = false;

bool validIndex(int32_t index) { return index >= 0 && index < qelGlobalMissionValueCount; }

} // namespace

float globalMissionValue(int32_t index) {
  return validIndex(index) ? globalValues[static_cast<size_t>(index)] : 0.0f;
}

void setGlobalMissionValue(int32_t index, float value) {
  if (validIndex(index))
    globalValues[static_cast<size_t>(index)] = value;
}

void logMissionScriptMessage(int32_t line, int32_t code, int32_t param) {
  if (static_cast<int32_t>(messageLog.size()) >= maxMissionScriptMessages) {
    if (!overflowDumped) {
      overflowDumped = true;
      // Dumped before the oldest entry is dropped, so the file holds the first 1000 messages
      // complete, without the one now arriving.
      debugMissionScriptMessages();
    }
    messageLog.pop_front();
  }
  // The casts keep the low 16 bits: a param of 70000 is logged as 4464.
  messageLog.push_back(MissionScriptMessage{static_cast<int16_t>(line), static_cast<int16_t>(code),
                                            static_cast<int16_t>(param)});
}

int32_t missionScriptMessageCount() { return static_cast<int32_t>(messageLog.size()); }

// The index is not checked. The reference ends with its entry, so do not hold it across a logged
// message or a reset.
const MissionScriptMessage& missionScriptMessage(int32_t index) {
  return messageLog[static_cast<size_t>(index)];
}

std::string missionScriptMessagesText() {
  // Sized to the log: the widest line ("line -32768: -32768, -32768\n") for every entry.
  std::string text;
  text.reserve(64 + messageLog.size() * 28);
  char line[64];
  std::snprintf(line, sizeof line, "\n%d Mission Script Messages\n\n", missionScriptMessageCount());
  text += line;
  for (const MissionScriptMessage& message : messageLog) {
    std::snprintf(line, sizeof line, "line %5d: %5d, %5d\n", message.line, message.code,
                  message.param);
    text += line;
  }
  return text;
}

bool debugMissionScriptMessages() {
  const std::string dumpText = missionScriptMessagesText();
  // Done before the folder is looked up, so the crash report has the text even when no file can be
  // written.
  setExceptionGameMsg(dumpText.c_str());
  const std::string folder = userFolder(UserFolder::State);
  if (folder.empty())
    return false;
  const std::string path = folder + "/" + missionScriptMessagesFile;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  const bool written = std::fwrite(dumpText.data(), 1, dumpText.size(), file) == dumpText.size();
  // The close comes first in the test so that it also happens after a short write; a failure while
  // flushing counts as a failed dump.
  return std::fclose(file) == 0 && written;
}

void resetQelMissionState() {
  globalValues.fill(0.0f);
  messageLog.clear();
  overflowDumped = false;
}
