#pragma once
// The one path every decoded game message takes to its handler: form and length (its codec),
// the sender's row, the handler's ranges, then the handler; a drop is counted under its first
// failed check. Included by the dispatcher's files of each message family.

#include "net/GameDispatcher.h"
#include "net/GameMessageTable.h"

template <class Message, class Range, class Handle>
inline bool GameDispatcher::run(uint32_t sender, const uint8_t* data, uint32_t size, Range range,
                                Handle handle) {
  const GameMessageRule& rule = gameMessageRule(Message::type);
  Message message;
  GameDrop reason = message.decode(data, size);
  if (reason == GameDrop::None) {
    reason = checkSender(sender, rule);
  }
  if (reason == GameDrop::None) {
    reason = range(message);
  }
  if (reason != GameDrop::None) {
    count(Message::type, reason);
    return false;
  }
  ++handled_[Message::type];
  handle(message);
  return true;
}
