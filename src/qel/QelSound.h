#pragma once
// The sound system as the game routines see it: music, effects, announcer and video hooks.
// The base class is "no sound system": nothing plays and every call answers 0.

#include <cstdint>

// The announcer's bites are numbered 0 to 37.
inline constexpr int32_t qelAnnouncerBites = 38;

class QelSound {
public:
  virtual ~QelSound() = default;

  // True when a sound system runs (the base class: none).
  virtual bool exists() { return false; }
  // Starts tune `tune` once and holds the automatic music choice while it plays.
  virtual void playQelDigitalMusic(int32_t /*tune*/) {}
  // Stops the music streams.
  virtual void stopQelMusic() {}
  // Plays sound bite `bite` without a source object.
  virtual void playQelSFX(int32_t /*bite*/) {}
  virtual void playQelVideo(int32_t /*video*/) {}
  // Plays announcer bite `bite` (0 to 37): 14 when it plays, -1 when nothing played.
  virtual int32_t playRerovSample(int32_t /*bite*/) { return 0; }
};
