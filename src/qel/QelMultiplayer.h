#pragma once
// The multiplayer game as the game routines see it. The base class is "single player".

#include <cstdint>

class QelMultiplayer {
public:
  virtual ~QelMultiplayer() = default;

  // A multiplayer game runs; this machine is its server.
  virtual bool isGame() { return false; }
  virtual bool isServer() { return false; }
  // Queues a scenario-script message for the clients' scenario scripts.
  virtual void addMissionScriptMessageChunk(int32_t /*code*/, int32_t /*param*/) {}
};
