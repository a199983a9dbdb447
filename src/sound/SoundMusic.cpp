// The music streams: the tune table of the configuration, starting a tune on one of the two
// stream slots while the other fades out, stopping both, and the script hooks.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/VarEzaFile.h"
#include "sound/MusicTuneFile.h"
#include "sound/SoundOutput.h"
#include "sound/SoundSystem.h"

namespace {

constexpr const char* noMusicBlock = " Couldn't find a music block in sound file. ";
constexpr const char* noMusicKey = " Couldn't find a variable in sound file. ";
constexpr const char* noTuneNames = " Couldn't allocate digitalMusicIds. ";
constexpr const char* noLoopFlags = " Couldn't allocate digitalMusicLoopFlags. ";

// An empty slot of the table: a name that begins with these four characters.
constexpr const char* emptyTune = "NONE";

// Memory for `count` entries of `size` bytes from the sound heap, zeroed; null when the heap
// cannot give it (sizes past 32 bits included).
void* heapTable(UserHeap* heap, int32_t count, size_t size) {
  const uint64_t bytes = static_cast<uint64_t>(count) * size;
  if (heap == nullptr || bytes == 0 || bytes > UINT32_MAX)
    return nullptr;
  void* table = heap->malloc(static_cast<uint32_t>(bytes));
  if (table != nullptr)
    std::memset(table, 0, static_cast<size_t>(bytes));
  return table;
}

int32_t slotChannel(const MusicSlot& slot, const SoundSystem& sound) {
  return &slot == &sound.streamA ? musicChannelA : musicChannelB;
}

} // namespace

int32_t SoundSystem::readMusicSettings(VarEzaFile& file) {
  digitalMusicIds = nullptr;
  digitalMusicLoopFlags = nullptr;
  tuneFileChecks = nullptr;
  numDigitalMusic = 0;

  int32_t result = file.seekBlock("DigitalMusic");
  if (result != 0) {
    Assert(0, static_cast<uint32_t>(result), noMusicBlock);
    return result;
  }
  int32_t count = 0;
  if ((result = file.readIdLong("NumDMS", count)) != 0 ||
      (result = file.readIdFloat("StreamFadeDownTime", streamFadeDownTime)) != 0 ||
      (result = file.readIdULong("StreamBitDepth", streamBitDepth)) != 0 ||
      (result = file.readIdULong("StreamChannels", streamChannels)) != 0 ||
      (result = file.readIdULong("DigitalStreamBufferSize", digitalStreamBufferSize)) != 0) {
    Assert(0, static_cast<uint32_t>(result), noMusicKey);
    return result;
  }
  if (count <= 0) {
    if (count < 0)
      std::fprintf(stderr, " Sound: NumDMS %d read as no tunes\n", count);
    return 0;
  }

  // The tables hold our own pointers and flags, sized from them.
  auto** names = static_cast<char**>(heapTable(soundHeap, count, sizeof(char*)));
  if (names == nullptr) {
    Assert(0, soundNoMemory, noTuneNames);
    return static_cast<int32_t>(soundNoMemory);
  }
  auto* loops = static_cast<bool*>(heapTable(soundHeap, count, sizeof(bool)));
  if (loops == nullptr) {
    Assert(0, soundNoMemory, noLoopFlags);
    return static_cast<int32_t>(soundNoMemory);
  }
  auto* checks = static_cast<uint8_t*>(heapTable(soundHeap, count, sizeof(uint8_t)));
  if (checks == nullptr) {
    Assert(0, soundNoMemory, noTuneNames);
    return static_cast<int32_t>(soundNoMemory);
  }

  for (int32_t i = 0; i < count; ++i) {
    char key[24];
    char name[tuneNameSize] = {};
    std::snprintf(key, sizeof key, "DMS%d", i);
    result = file.readIdString(key, name, tuneNameSize);
    name[tuneNameSize - 1] = '\0';
    int32_t loop = 0;
    if (result == 0) {
      std::snprintf(key, sizeof key, "DMSLoop%d", i);
      result = file.readIdBoolean(key, loop);
    }
    if (result != 0) {
      Assert(0, static_cast<uint32_t>(result), noMusicKey);
      return result;
    }
    loops[i] = loop != 0;
    // An empty slot keeps no name; neither does one the heap has no room for, which then
    // reads as "NONE" too.
    if (std::strncmp(name, emptyTune, 4) == 0)
      continue;
    names[i] = static_cast<char*>(soundHeap->malloc(tuneNameSize));
    if (names[i] == nullptr) {
      std::fprintf(stderr, " Sound: no room for tune %d's name %s: the slot is empty\n", i, name);
      continue;
    }
    std::memcpy(names[i], name, tuneNameSize);
  }

  digitalMusicIds = names;
  digitalMusicLoopFlags = loops;
  tuneFileChecks = checks;
  numDigitalMusic = count;
  return 0;
}

int32_t SoundSystem::playDigitalMusic(int32_t tune, bool loop) {
  if (useMusic == 0 || tune < 0 || tune >= numDigitalMusic || digitalMusicIds == nullptr)
    return 0;
  const char* name = digitalMusicIds[tune];
  if (name == nullptr || std::strncmp(name, emptyTune, 4) == 0)
    return 0;
  if (tune == currentTune || (streamA.fade != 0.0f && streamB.fade != 0.0f))
    return static_cast<int32_t>(musicRefused);
  if (useSound == 0)
    return 0;

  // A file once found missing or unplayable stays so for the run: the choice asks for a tune
  // every frame until one plays.
  if (tuneFileChecks != nullptr && tuneFileChecks[tune] != 0)
    return 0;
  const std::string path = soundPath + name + ".wav";
  std::string error;
  const TuneFileCheck check = checkTuneFile(path, error);
  if (check != TuneFileCheck::unknown) {
    if (check == TuneFileCheck::missing)
      std::fprintf(stderr, " Sound: tune %d's file %s is missing: it plays nothing\n", tune,
                   path.c_str());
    else
      std::fprintf(stderr, " Sound: tune %d plays nothing: %s\n", tune, error.c_str());
    if (tuneFileChecks != nullptr)
      tuneFileChecks[tune] = static_cast<uint8_t>(check);
    return 0;
  }

  if (streamA.active && streamB.active)
    return static_cast<int32_t>(musicRefused);
  MusicSlot& next = streamA.active ? streamB : streamA;
  MusicSlot& other = streamA.active ? streamA : streamB;
  const int32_t channel = slotChannel(next, *this);

  SoundOutput& output = soundOutput();
  output.destroy(channelResource[channel]);
  channelResource[channel] = nullptr;
  void* stream = output.createStream(path.c_str());
  if (stream == nullptr) {
    std::fprintf(stderr, " Sound: tune %d's stream %s could not be made\n", tune, path.c_str());
    return 0;
  }
  channelResource[channel] = stream;

  // A fade time of 0 or less (or no number at all) switches at once.
  const bool fades = streamFadeDownTime > 0.0f && std::isfinite(streamFadeDownTime);
  next.active = true;
  next.fade = fades ? streamFadeDownTime : 0.0f;
  output.setVolume(channel, fades ? 0.0f : musicVolume / 128.0f);
  output.setPanning(channel, 0.0f);
  output.setLooping(channel, loop);
  output.play(channel, stream);
  if (other.active) {
    if (fades) {
      other.fade = -streamFadeDownTime;
    } else {
      const int32_t otherChannel = slotChannel(other, *this);
      output.stop(otherChannel);
      output.destroy(channelResource[otherChannel]);
      channelResource[otherChannel] = nullptr;
      other = MusicSlot{};
    }
  }
  currentTune = tune;
  return 0;
}

void SoundSystem::stopDigitalMusic() {
  if (useSound != 0) {
    SoundOutput& output = soundOutput();
    for (int32_t channel : {musicChannelA, musicChannelB}) {
      output.stop(channel);
      output.destroy(channelResource[channel]);
      channelResource[channel] = nullptr;
    }
    streamA = MusicSlot{};
    streamB = MusicSlot{};
  }
  currentTune = -1;
}

void SoundSystem::playQelDigitalMusic(int32_t tune) {
  if (scriptTune || tune < 0 || tune >= numDigitalMusic)
    return;
  if (playDigitalMusic(tune, false) != 0)
    return;
  contactTune = combatTune = enemyKillTune = friendlyKillTune = ambientTune = false;
  scriptTune = true;
}

void SoundSystem::purgeMusic() {
  SoundOutput& output = soundOutput();
  for (MusicSlot* slot : {&streamA, &streamB}) {
    const int32_t channel = slotChannel(*slot, *this);
    if (slot->active || channelResource[channel] != nullptr) {
      output.stop(channel);
      output.destroy(channelResource[channel]);
      channelResource[channel] = nullptr;
    }
    *slot = MusicSlot{};
  }
  // The next mission starts from its own opening tune, not from this one's battle state.
  contactTune = combatTune = enemyKillTune = friendlyKillTune = scriptTune = ambientTune = false;
  currentTune = -1;
}
