// The mission's music, sound, announcer and video routines. Without a sound system each does
// nothing and answers 0.

#include "qel/QelFacets.h"
#include "qel/QelMissionRoutineParts.h"

namespace {

void playDigitalMusic(const QelRunArgs& args, StackItem& result) {
  if (QelSound& sound = qelSound(); sound.exists())
    sound.playQelDigitalMusic(args.integer(0));
  result.integer = 0;
}

void stopMusic(const QelRunArgs&, StackItem& result) {
  if (QelSound& sound = qelSound(); sound.exists())
    sound.stopQelMusic();
  result.integer = 0;
}

void playSoundEffect(const QelRunArgs& args, StackItem& result) {
  if (QelSound& sound = qelSound(); sound.exists())
    sound.playQelSFX(args.integer(0));
  result.integer = 0;
}

void playVideo(const QelRunArgs& args, StackItem& result) {
  if (QelSound& sound = qelSound(); sound.exists())
    sound.playQelVideo(args.integer(0));
  result.integer = 0;
}

void playBetty(const QelRunArgs& args, StackItem& result) {
  QelSound& sound = qelSound();
  const int32_t bite = args.integer(0);
  if (!sound.exists())
    result.integer = 0;
  else if (bite < 0 || bite >= qelAnnouncerBites)
    result.integer = -1; // the announcer has no such bite: nothing played
  else
    result.integer = sound.playRerovSample(bite);
}

// Movies and wave files are not played from scripts; the arguments were evaluated.
void playNothing(const QelRunArgs&, StackItem& result) { result.integer = 0; }
void playNothingProcedure(const QelRunArgs&, StackItem&) {}

} // namespace

QelRunFunction qelMissionSoundRoutine(int32_t key) {
  switch (key) {
  case 104: // playsmacker
    return playNothing;
  case 126:
    return playDigitalMusic;
  case 127:
    return stopMusic;
  case 128:
    return playSoundEffect;
  case 129:
    return playVideo;
  case 131:
    return playBetty;
  case 163: // playwavefile
    return playNothingProcedure;
  default:
    return nullptr;
  }
}
