#pragma once
// The multiplayer game as the game routines see it. The base class is "single player".

#include <cstdint>

class QelMultiplayer {
public:
  virtual ~QelMultiplayer() = default;

  // A multiplayer game runs; this machine is its server.
  virtual bool isGame() { return false; }
  virtual bool isServer() { return false; }
};
