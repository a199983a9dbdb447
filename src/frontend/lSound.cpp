/*
 * Forwards a widget's sound bite to the test hook if set, else to the sound system.
 */
#include "frontend/lSound.h"

#include "sound/SoundSystem.h"

void (*lSoundHook)(int32_t bite) = nullptr;

void lPlaySound(int32_t bite) {
  if (bite < 0)
    return;
  if (lSoundHook != nullptr) {
    lSoundHook(bite);
    return;
  }
  if (soundSystem != nullptr)
    soundSystem->playDigitalSample(static_cast<uint32_t>(bite), 1, nullptr, 0, 0);
}
