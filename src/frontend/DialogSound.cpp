/*
 * Hands a bite to the hook unfiltered, or else to the sound system, which gets no negative
 * numbers.
 */
#include "frontend/DialogSound.h"

#include "sound/SoundSystem.h"

void (*dialogSoundHook)(int32_t bite) = nullptr;

void playDialogSound(int32_t bite) {
  if (dialogSoundHook != nullptr)
    dialogSoundHook(bite);
  else if (soundSystem != nullptr && bite >= 0)
    soundSystem->playDigitalSample(static_cast<uint32_t>(bite), 1, nullptr, 0, 0);
}
