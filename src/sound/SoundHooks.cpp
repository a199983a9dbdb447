// The sound system's entries in the hook tables of the layers under it. Each entry is silent
// while no sound system exists.

#include <new>

#include "ai/Radio.h"
#include "app/Subsystems.h"
#include "gui/aStartupWindow.h"
#include "mission/MissionHooks.h"
#include "qel/QelFacets.h"
#include "sound/PilotRadio.h"
#include "sound/SoundLayer.h"
#include "sound/SoundSystem.h"
#include "world/WorldState.h"

namespace {

constexpr const char* configurationName = "sound";

// An existing system is kept and not initialised again. A true answer says only that the object
// exists; false means the allocation failed, which nothrow reports as null instead of an
// exception.
bool createSoundSystem() {
  if (soundSystem == nullptr) {
    soundSystem = new (std::nothrow) SoundSystem;
    if (soundSystem == nullptr)
      return false;
    soundSystem->init(configurationName);
  }
  return true;
}

// Clearing the pointer is what silences the other entries, and it lets createSoundSystem build a
// fresh system later.
void destroySoundSystem() {
  delete soundSystem;
  soundSystem = nullptr;
}

// The battlefield's effects: the two values after the object are the unpositioned and far
// flags.
void playWorldSample(int32_t id, int32_t priority, GameObject* at, int32_t unpositioned,
                     int32_t far) {
  // A negative id becomes a very large unsigned number, which startEffect rejects against
  // numBites.
  if (soundSystem != nullptr)
    soundSystem->playDigitalSample(static_cast<uint32_t>(id), static_cast<uint32_t>(priority), at,
                                   unpositioned, far);
}

// The -1 matches what the sound system itself answers for a refused effect, so callers have one
// failure value to test.
int32_t playLoopingSample(int32_t id, GameObject* at) {
  return soundSystem != nullptr ? soundSystem->playLoopingSample(static_cast<uint32_t>(id), at)
                                : -1;
}

// May be given the -1 of a refused start: stopDigitalSample turns it away by its range check.
void stopSample(int32_t channel) {
  if (soundSystem != nullptr)
    soundSystem->stopDigitalSample(static_cast<uint32_t>(channel));
}

void playAnnouncer(int32_t bite) {
  if (soundSystem != nullptr)
    soundSystem->playRerovSample(static_cast<uint32_t>(bite));
}

// "Sound n": the bite without a source, heard at the camera.
void playEffect(int32_t effect) {
  // The unpositioned flag is 0, so the bite uses the placed effect channels although it has no
  // source. The listener's own position stands in, which puts it at distance zero.
  if (soundSystem != nullptr)
    soundSystem->playDigitalSample(static_cast<uint32_t>(effect), 1, nullptr, 0, 0);
}

// Serves both the mission and the start-up window, whose tables each get this same function.
void update() {
  if (soundSystem != nullptr)
    soundSystem->update();
}

void purge() {
  if (soundSystem != nullptr)
    soundSystem->purgeSoundSystem();
}

void startStaticNoise() {
  if (soundSystem != nullptr)
    soundSystem->playStaticNoise();
}

void stopStaticNoise() {
  if (soundSystem != nullptr)
    soundSystem->stopStaticNoise();
}

// The answer of playDigitalMusic is dropped, so the caller does not learn that a tune was refused.
void playTune(int32_t tune, bool looped) {
  if (soundSystem != nullptr)
    soundSystem->playDigitalMusic(tune, looped);
}

void stopMusic() {
  if (soundSystem != nullptr)
    soundSystem->stopDigitalMusic();
}

// The handle is the channel number, with -1 carried as 4294967295. stopStartupSample passes it
// back unchanged, and the range check there ignores the failure value.
uint32_t playStartupSample(uint32_t id, uint32_t flag) {
  if (soundSystem == nullptr)
    return static_cast<uint32_t>(-1);
  return static_cast<uint32_t>(soundSystem->playDigitalSample(id, flag, nullptr, 0, 0));
}

void stopStartupSample(uint32_t handle) {
  if (soundSystem != nullptr)
    soundSystem->stopDigitalSample(handle);
}

// What the script routines reach.
class ScriptSound final : public QelSound {
public:
  bool exists() override { return soundSystem != nullptr; }
  void playQelDigitalMusic(int32_t tune) override {
    if (soundSystem != nullptr)
      soundSystem->playQelDigitalMusic(tune);
  }
  void stopQelMusic() override {
    if (soundSystem != nullptr)
      soundSystem->stopQelMusic();
  }
  void playQelSFX(int32_t bite) override {
    if (soundSystem != nullptr)
      soundSystem->playQelSFX(bite);
  }
  void playQelVideo(int32_t video) override {
    if (soundSystem != nullptr)
      soundSystem->playQelVideo(video);
  }
  // Unlike the other script calls this one reports back: the announcer's channel, or -1 when
  // nothing was played.
  int32_t playRerovSample(int32_t bite) override {
    return soundSystem != nullptr ? soundSystem->playRerovSample(static_cast<uint32_t>(bite)) : -1;
  }
};

// Has static storage because setQelSound is given its address, which has to stay valid while the
// hooks are installed.
ScriptSound scriptSound;

} // namespace

// Needs no sound system yet: the entries test for one when called. createSoundSystem is itself
// reached through this table, so the hooks have to be in place before start-up uses it.
void installSoundHooks() {
  subsystemHooks.createSoundSystem = createSoundSystem;
  subsystemHooks.destroySoundSystem = destroySoundSystem;
  worldHooks.playDigitalSample = playWorldSample;
  worldHooks.playLoopingSample = playLoopingSample;
  worldHooks.stopDigitalSample = stopSample;
  missionHooks.playAnnouncer = playAnnouncer;
  missionHooks.playEffect = playEffect;
  missionHooks.update = update;
  missionHooks.purge = purge;
  missionHooks.startStaticNoise = startStaticNoise;
  missionHooks.stopStaticNoise = stopStaticNoise;
  missionHooks.playTune = playTune;
  missionHooks.stopMusic = stopMusic;
  startupHooks.playSample = playStartupSample;
  startupHooks.updateSound = update;
  startupHooks.stopSample = stopStartupSample;
  setQelSound(&scriptSound);
  // The one entry that does not go through soundSystem here: the radio's opener is installed
  // directly.
  setRadioVoiceOpener(openPilotRadio);
}

// Mirrors installSoundHooks entry by entry; a hook added there needs its null here, or it would
// stay callable after removal. The sound system itself is not destroyed, so destroySoundSystem has
// to be called before its entry is cleared.
void removeSoundHooks() {
  subsystemHooks.createSoundSystem = nullptr;
  subsystemHooks.destroySoundSystem = nullptr;
  worldHooks.playDigitalSample = nullptr;
  worldHooks.playLoopingSample = nullptr;
  worldHooks.stopDigitalSample = nullptr;
  missionHooks.playAnnouncer = nullptr;
  missionHooks.playEffect = nullptr;
  missionHooks.update = nullptr;
  missionHooks.purge = nullptr;
  missionHooks.startStaticNoise = nullptr;
  missionHooks.stopStaticNoise = nullptr;
  missionHooks.playTune = nullptr;
  missionHooks.stopMusic = nullptr;
  startupHooks.playSample = nullptr;
  startupHooks.updateSound = nullptr;
  startupHooks.stopSample = nullptr;
  setQelSound(nullptr);
  setRadioVoiceOpener(nullptr);
}
