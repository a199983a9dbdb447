/*
 * Points the global sound and movie paths at the data folder and runs the sound system for the
 * lifetime of one object. The destructor takes everything back, but only if the constructor got
 * past its check for the configuration file.
 */
#include "BattleSound.h"

#include <filesystem>

#include "ai/Radio.h"
#include "app/SystemConfig.h"
#include "sound/PilotRadio.h"
#include "sound/SoundLayer.h"
#include "sound/SoundSystem.h"
#include "sound/renderer/SoundRenderer.h"

BattleSound::BattleSound(const std::string& folder) {
  const std::string soundFolder = folder + "/data/sound/";
  // Silent, and says nothing: the run's output is compared line for line with a headless one.
  if (!std::filesystem::exists(soundFolder + "sound.snd"))
    return;
  savedSoundPath = soundPath;
  savedCDsoundPath = CDsoundPath;
  savedMoviePath = moviePath;
  soundPath = CDsoundPath = soundFolder;
  moviePath = folder + "/data/movies/";
  soundSystem = new SoundSystem;
  soundSystem->init("sound");
  installSoundHooks();
  setRadioVoiceOpener(openPilotRadio);
  started = true;
}

BattleSound::~BattleSound() {
  if (!started)
    return;
  // The hooks and the voice opener go first, so neither is still installed when the sound system
  // is deleted.
  removeSoundHooks();
  setRadioVoiceOpener(nullptr);
  delete soundSystem;
  soundSystem = nullptr;
  SoundRendererUninstall();
  soundPath = savedSoundPath;
  CDsoundPath = savedCDsoundPath;
  moviePath = savedMoviePath;
}
