// Placeholder until the music lands.
#include "sound/SoundSystem.h"

int32_t SoundSystem::readMusicSettings(VarEzaFile&) { return 0; }
// The start step in MusicChoice.cpp takes 0 as a started tune and sets its kind flag.
int32_t SoundSystem::playDigitalMusic(int32_t, bool) { return 0; }
void SoundSystem::stopDigitalMusic() {}
void SoundSystem::playQelDigitalMusic(int32_t) {}
void SoundSystem::updateMusic() {}
void SoundSystem::purgeMusic() {}
