#pragma once
// The sound of a battle run in a window: the sound system on the data folder's sound
// configuration, with its hooks, so effects play and pilots speak. Sound draws from a random
// generator of its own, so the window's run still prints the headless run's lines.

#include <string>

class BattleSound {
public:
  // Starts the sound system when the folder holds data/sound/sound.snd; else the run is silent.
  explicit BattleSound(const std::string& folder);
  ~BattleSound();
  BattleSound(const BattleSound&) = delete;
  BattleSound& operator=(const BattleSound&) = delete;

  bool on() const { return started; }

private:
  bool started = false;
  std::string savedSoundPath, savedCDsoundPath, savedMoviePath;
};
