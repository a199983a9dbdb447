#pragma once
// How the multiplayer object's senders put one of their messages on the wire: encoded into a
// buffer of the session layer's size, sent in the form its row of the message table gives
// (guaranteed or not) and, where the sender asks, run through this machine's own dispatcher as
// if it had arrived. Included by the files that define senders; the declaration is in
// MultiPlayer.h.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "net/GameMessageTable.h"
#include "net/KzMessageHeader.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"

template <class Message>
int32_t MultiPlayer::sendEncoded(uint32_t to, const Message& message, LocalCopy copy,
                                 uint32_t limit) {
  std::array<uint8_t, kzMessageCapacity> bytes{};
  const uint32_t size = message.encode(bytes.data(), std::min(limit, kzMessageCapacity));
  if (size == 0) {
    return mpMessageTooLarge;
  }
  const bool guaranteed = gameMessageRule(Message::type).guaranteed;
  if (copy == LocalCopy::AsSet) {
    return send(to, bytes.data(), size, guaranteed);
  }
  const bool saved = std::exchange(localDelivery, copy == LocalCopy::Yes);
  const int32_t result = send(to, bytes.data(), size, guaranteed);
  localDelivery = saved;
  return result;
}
