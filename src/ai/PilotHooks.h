#pragma once
// The calls a pilot makes into layers above the simulation: the script debugger, the
// multiplayer world state, the in-mission interface and a unit's outgoing radio records.
// Those layers fill pilotHooks when they start; a null entry means the service is absent and
// the pilot does without (said per entry).

#include <cstdint>

class Mover;

struct PilotHooks {
  // The script debugger: prints a line and, when asked, holds the game in its debug mode.
  // Null: debug lines go nowhere.
  void (*debugPrint)(const char* text, int32_t pause) = nullptr;
  // Multiplayer server: records a kill (the killer unit, the kind of unit killed). Null: not
  // recorded.
  void (*addPilotKillStat)(Mover* killer, int32_t kind) = nullptr;
  // The interface: the unit with this part id is under fire. Null: nothing.
  void (*objectAttacked)(int32_t partId) = nullptr;
  // Multiplayer server: queues a radio message of a unit driven elsewhere for its owner.
  // Null: the message is dropped.
  void (*addRadioChunk)(Mover* unit, int32_t type) = nullptr;
};

extern PilotHooks pilotHooks;
