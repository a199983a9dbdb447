#pragma once
// The sound system as the game routines see it: music, effects, announcer and video hooks.
// The base class is "no sound system": nothing plays.

#include <cstdint>

class QelSound {
public:
  virtual ~QelSound() = default;
};
