#pragma once
// Checks every received game message (types 13 to 45) and hands it to its handler. In order:
// the row of its type (GameMessageTable.h), the form and length of its bytes (its codec), the
// sender (an active numbered player, and the current server or the host where the type asks
// for it), where it is handled (the server only), a running scenario where needed, then the
// ranges its handler relies on: check-in ids and commander bytes equal to the sender's player
// number, 16's groups listed by the session, 21's result non-zero, 32 zone 0-2 and slot 0-3,
// 33 slot 0-3 and zone 0-2, 41 a listed player on team 0-2 and a slot the screen has, 42 value
// 1, 43 team 1-2 and points 0 or more, 44 team 1-2 and value 1 or -1, 37/39/40 names that are
// plain base names. A message that fails is dropped and counted by type and reason; nothing of
// the game changes. Nothing here asserts or stops the program.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/GameMessageTable.h"
#include "net/GameMessages.h"
#include "net/KzMessageHeader.h"

class MultiPlayer;

class GameDispatcher {
public:
  explicit GameDispatcher(MultiPlayer& owner);

  // One received game message from the player the session layer names. True when a handler
  // ran; false when it was dropped or ignored (and counted).
  bool dispatch(uint32_t sender, const uint8_t* data, uint32_t size);

  // Counts by type (13 to 45; any other type counts under 0) and reason.
  uint64_t drops(uint16_t type, GameDrop reason) const;
  uint64_t totalDrops() const;
  // Messages of a type whose handler ran.
  uint64_t handled(uint16_t type) const;
  // One record of an accepted message that its handler refused (the rest of the message was
  // applied): counted by type and reason beside the dropped messages.
  void countWordDrop(uint16_t type, GameDrop reason);
  uint64_t wordDrops(uint16_t type, GameDrop reason) const;
  void clearCounts();

private:
  void count(uint16_t type, GameDrop reason);
  // The row's sender, handling place and scenario rules for this sender.
  GameDrop checkSender(uint32_t sender, const GameMessageRule& rule) const;
  // Decodes one message, runs the checks and its ranges, then its handler; counts either way.
  template <class Message, class Range, class Handle>
  bool run(uint32_t sender, const uint8_t* data, uint32_t size, Range range, Handle handle);
  // The in-mission families, each in its own file: orders (22-24, GameDispatchOrders.cpp),
  // unit and turret updates (25-29, GameDispatchUnitUpdates.cpp), weapon hits and world state
  // (30, 31, GameDispatchWorldUpdates.cpp).
  bool dispatchOrders(uint32_t sender, uint16_t type, const uint8_t* data, uint32_t size);
  bool dispatchUnitUpdates(uint32_t sender, uint16_t type, const uint8_t* data, uint32_t size);
  bool dispatchWorldUpdates(uint32_t sender, uint16_t type, const uint8_t* data, uint32_t size);
  // A type no handler takes: counted as ignored once its row's checks pass.
  bool dispatchUnbuilt(uint32_t sender, uint16_t type, const uint8_t* data, uint32_t size);

  MultiPlayer& owner_;
  std::array<std::array<uint64_t, static_cast<size_t>(GameDrop::Count)>, kzLastType + 1> drops_{};
  std::array<uint64_t, kzLastType + 1> handled_{};
  std::array<std::array<uint64_t, static_cast<size_t>(GameDrop::Count)>, kzLastType + 1>
      wordDrops_{};
};

// The base name of a received file or mission name: its last path component (after the last
// '/' or '\') without its extension. False when that is not a plain base name
// (IsPlainFileName), and the name must then not be opened.
bool receivedBaseName(std::string_view name, std::string& base);
