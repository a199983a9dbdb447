// The sound system's construction, its configuration file and its teardown.

#include <algorithm>
#include <new>
#include <string>

#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "platform/AudioMixer.h"
#include "platform/MessageBox.h"
#include "sound/SoundDevice.h"
#include "sound/SoundOutput.h"
#include "sound/SoundSamples.h"
#include "sound/SoundSystem.h"

SoundSystem* soundSystem = nullptr;
uint32_t soundHeapSize = 0;
int32_t lastRerovId = -1;
int32_t justInCombat = 0;
uint8_t* pilotLogisticsSpeechPtr = nullptr;
int32_t currentPilotSpeech = -1;
uint8_t* noiseData = nullptr;

namespace {

SoundDeviceProbe deviceProbe = nullptr;

constexpr const char* soundHeapName = "SoundHeap";
constexpr const char* announcerFileName = "Rerov";

// A failed step of the reading: the Assert ends the program. Should the failure sink return
// (a developer chose to go on), the reading stops there with what it has.
bool need(int32_t result, const char* text) {
  if (result == 0)
    return true;
  Assert(0, static_cast<uint32_t>(result), text);
  return false;
}

// The preferences hold 0-255; the sound system's volumes run to 127, so a louder setting is
// full volume rather than its low seven bits.
uint8_t volumeFromPreference(int32_t preference) {
  return static_cast<uint8_t>(std::clamp(preference, 0, 127));
}

void warnNoDevice() {
  const MessageBoxButton ok[] = {{1, "OK"}};
  MessageBoxRequest request;
  request.title = "Sound Error!";
  request.text = "No Digital Sound Hardware Installed";
  request.icon = MessageBoxIcon::warning;
  request.buttons = ok;
  request.defaultButton = 1;
  showMessageBox(request);
}

// Opens `name` + ".pak" in the CD sound folder into a new packet file; the open's code when it
// cannot be opened (the object is then deleted).
int32_t openPacketFile(PacketFile*& file, const char* name) {
  file = newPacketFile();
  if (file == nullptr)
    return static_cast<int32_t>(soundNoMemory);
  const std::string path = CDsoundPath + name + ".pak";
  const int32_t result = file->open(path.c_str());
  if (result != 0) {
    delete file;
    file = nullptr;
  }
  return result;
}

} // namespace

bool soundDeviceAvailable() {
  return deviceProbe != nullptr ? deviceProbe() : audioDeviceAvailable();
}

SoundDeviceProbe setSoundDeviceProbe(SoundDeviceProbe probe) {
  const SoundDeviceProbe previous = deviceProbe;
  deviceProbe = probe;
  return previous;
}

void SoundSystem::init() {
  sampleRate = 22050;
  bitDepth = 8;
  channels = 2;
  maxSoundDistance = 0.0f;
  soundHeap = nullptr;
  soundDataFile = nullptr;
  rerovDataFile = nullptr;
  numBites = 0;
  soundBiteList = nullptr;
  rerovSample = nullptr;
  rerovSampleSize = 0;
  std::fill(std::begin(channelResource), std::end(channelResource), nullptr);
  std::fill(std::begin(channelSampleId), std::end(channelSampleId), -1);
  std::fill(std::begin(channelStarted), std::end(channelStarted), false);
  std::fill(std::begin(channelPosition), std::end(channelPosition), vector_3d{});
  std::fill(std::begin(channelStopRequested), std::end(channelStopRequested), false);
  sfxVolume = radioVolume = musicVolume = 127;
  currentMessage = nullptr;
  std::fill(std::begin(messageQueue), std::end(messageQueue), nullptr);
  queueCount = 0;
  pieceIndex = 0;
  leadInPlayed = false;
  messageDone = true;
  digitalMusicIds = nullptr;
  digitalMusicLoopFlags = nullptr;
  numDigitalMusic = 0;
  streamFadeDownTime = 0.0f;
  streamBitDepth = streamChannels = digitalStreamBufferSize = 0;
  streamA = MusicSlot{};
  streamB = MusicSlot{};
  currentTune = -1;
  contactTune = combatTune = enemyKillTune = friendlyKillTune = scriptTune = ambientTune = false;
  initialised = false;

  // The renderer cannot open a device that is not there, and its failure is fatal: a machine
  // without one runs silent instead (init(name) tells the player when sound was asked for).
  if (!soundDeviceAvailable())
    return;
  SoundOutput& output = soundOutput();
  output.install(soundChannelCount);
  for (int32_t channel = 0; channel < soundChannelCount; ++channel)
    output.setProperties(channel, soundChannelProperties);
}

int32_t SoundSystem::init(const char* name) {
  init();
  if (useSound == 0)
    return 0;

  // The reader closes itself on every way out, a thrown failure included.
  VarEzaFile file;
  const std::string path = soundPath + name + ".snd";
  int32_t result = file.open(path.c_str());
  if (!need(result, " Error opening .snd file. "))
    return result;

  if (!need(result = file.seekBlock("SoundSetup"), " Error seeking block in .snd file. ") ||
      !need(result = file.readIdULong("sampleRate", sampleRate),
            " Couldn't find sampleRate in .snd file. ") ||
      !need(result = file.readIdULong("bitDepth", bitDepth),
            " Couldn't find bitDepth in .snd file. ") ||
      !need(result = file.readIdULong("channels", channels),
            " Couldn't find channels in .snd file. "))
    return result;
  uint32_t unused = 0;
  if (!need(result = file.readIdULong("DirectSound", unused),
            " Couldn't find DirectSound in .snd file. ") ||
      !need(result = file.readIdULong("soundHeapSize", soundHeapSize),
            " Couldn't find soundHeapSize in .snd file. "))
    return result;

  sfxVolume = volumeFromPreference(SFXVolume);
  radioVolume = volumeFromPreference(RadioVolume);
  musicVolume = volumeFromPreference(MusicVolume);

  if (!need(result = file.readIdFloat("MaxSoundDistance", maxSoundDistance),
            " Couldn't find maxSoundDistance in .snd file. "))
    return result;
  for (const char* key : {"wcSampleRate", "wcBitDepth", "wcChannels"})
    if (!need(result = file.readIdULong(key, unused), " Couldn't find a variable in .snd file. "))
      return result;

  // Said here, before the heap is made, so the message names the file's key.
  if (!need(soundHeapSize > maxUserHeapSize ? static_cast<int32_t>(soundNoMemory) : 0,
            " soundHeapSize in .snd file is too large. "))
    return static_cast<int32_t>(soundNoMemory);
  soundHeap = new (std::nothrow) UserHeap;
  if (!need(soundHeap == nullptr ? static_cast<int32_t>(soundNoMemory) : 0,
            " Couldn't allocate soundHeap. "))
    return static_cast<int32_t>(soundNoMemory);
  if (!need(result = soundHeap->init(soundHeapSize, soundHeapName), " Couldn't init soundHeap. "))
    return result;

  if (!soundDeviceAvailable()) {
    warnNoDevice();
    useSound = 0;
    return 0;
  }

  std::fill(std::begin(channelSampleId), std::end(channelSampleId), -1);
  std::fill(std::begin(channelPosition), std::end(channelPosition), vector_3d{});

  result = openPacketFile(soundDataFile, name);
  if (result == static_cast<int32_t>(soundNoMemory)) {
    need(result, " Couldn't allocate soundDataFile. ");
    return result;
  }
  if (!need(result, " Sound file initialization failed. "))
    return result;
  result = openPacketFile(rerovDataFile, announcerFileName);
  if (result == static_cast<int32_t>(soundNoMemory)) {
    need(result, " Couldn't allocate rerovDataFile. ");
    return result;
  }
  if (!need(result, " Couldn't open rerovDataFile. "))
    return result;

  uint32_t biteCount = 0;
  if (!need(result = file.seekBlock("SoundBites"), " Couldn't find a variable in rerov file. ") ||
      !need(result = file.readIdULong("numBites", biteCount),
            " Couldn't find a variable in rerov file. "))
    return result;
  // Sized from our own records; a count whose table cannot fit 32 bits cannot fit the heap.
  const uint64_t tableBytes = uint64_t{biteCount} * sizeof(SoundBite);
  void* table = tableBytes <= UINT32_MAX && tableBytes != 0
                    ? soundHeap->malloc(static_cast<uint32_t>(tableBytes))
                    : nullptr;
  if (biteCount != 0 && !need(table == nullptr ? static_cast<int32_t>(soundNoMemory) : 0,
                              " Couldn't allocate soundBiteList. "))
    return static_cast<int32_t>(soundNoMemory);
  soundBiteList = static_cast<SoundBite*>(table);
  for (uint32_t i = 0; i < biteCount; ++i)
    new (&soundBiteList[i]) SoundBite{};
  numBites = biteCount;

  for (uint32_t i = 0; i < numBites; ++i) {
    SoundBite& bite = soundBiteList[i];
    const std::string block = "SoundBite" + std::to_string(i);
    constexpr const char* missing = " Couldn't find a variable in rerov file. ";
    if (!need(result = file.seekBlock(block.c_str()), missing) ||
        !need(result = file.readIdULong("priority", bite.priority), missing) ||
        !need(result = file.readIdULong("cache", bite.cache), missing) ||
        !need(result = file.readIdULong("soundId", bite.soundId), missing))
      return result;
    uint32_t preload = 0;
    if (file.readIdULong("preload", preload) == 0 && preload != 0)
      preloadSoundBite(static_cast<int32_t>(i));
    if (!need(result = file.readIdFloat("volume", bite.volume), missing))
      return result;
  }

  if ((result = readMusicSettings(file)) != 0)
    return result;

  file.close();
  messageDone = true;
  initialised = true;
  return 0;
}

SoundSystem::~SoundSystem() {
  if (useSound != 0)
    purgeSoundSystem();
  // A run without a device made the heap before it found out: it goes too.
  delete soundDataFile;
  delete rerovDataFile;
  soundDataFile = rerovDataFile = nullptr;
  soundBiteList = nullptr;
  numBites = 0;
  rerovSample = nullptr;
  if (soundHeap != nullptr && noiseData != nullptr && soundHeap->owns(noiseData))
    noiseData = nullptr;
  delete soundHeap;
  soundHeap = nullptr;
}
