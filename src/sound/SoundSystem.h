#pragma once
// The game's one sound manager (soundSystem): the sound configuration, the table of sound
// bites, effects on a fixed plan of renderer channels placed and panned around the camera, the
// announcer, the radio static, the logistics pilot speech, the pilots' radio queue and the two
// music streams with their automatic choice of tune. It addresses the renderer's channels by
// number through SoundOutput (sound/SoundOutput.h), so tests can record what it asks.
//
// Everything runs on the main thread. With useSound 0 every call returns at once.
//
// The work is spread over files by subject: SoundSystemInit.cpp (construction, the
// configuration, teardown), SoundEffects.cpp (effects and the announcer), StaticNoise.cpp,
// PilotSpeech.cpp, SoundUpdate.cpp (the frame's update and the purge), RadioQueue.cpp (the
// radio queue), SoundMusic.cpp and MusicChoice.cpp (the music).

#include <cstdint>

#include "core/UserHeap.h"
#include "core/Vector3d.h"

class GameObject;
class PacketFile;
class VarEzaFile;
class VornRider;
struct RadioData;

// One sound bite of the table: the file's three numbers (no behaviour depends on them), the
// loaded WAV image in the sound heap (size 0 and data null while not loaded) and the bite's own
// volume factor.
struct SoundBite {
  uint32_t priority = 0;
  uint32_t cache = 0;
  uint32_t soundId = 0;
  uint32_t size = 0;
  uint8_t* data = nullptr;
  float volume = 1.0f;
};

// The channel plan.
inline constexpr int32_t soundChannelCount = 18;  // installed on the renderer
inline constexpr int32_t sampleChannelCount = 16; // channels with a sample id (0-15)
inline constexpr int32_t radioChannel = 0;        // radio messages, logistics pilot speech
inline constexpr int32_t firstEffectChannel = 1;  // positional effects 1-9
inline constexpr int32_t lastEffectChannel = 9;
inline constexpr int32_t firstUnplacedChannel = 11; // unpositioned effects 11-13
inline constexpr int32_t lastUnplacedChannel = 13;
inline constexpr int32_t announcerChannel = 14;
inline constexpr int32_t noiseChannel = 15; // the start's static, the fire loop
inline constexpr int32_t musicChannelA = 16;
inline constexpr int32_t musicChannelB = 17;
// Volume and pan control on every channel.
inline constexpr unsigned long soundChannelProperties = 10;

inline constexpr int32_t announcerBiteCount = 38;
inline constexpr uint32_t fireLoopBite = 22;
inline constexpr int32_t noiseStaticPacket = 2; // of the radio's noise file
inline constexpr int32_t radioQueueSlots = 8;

// Renderer channel status.
inline constexpr int32_t channelPlaying = 0;
inline constexpr int32_t channelPaused = 1;
inline constexpr int32_t channelIdle = 2;

// Status codes.
inline constexpr uint32_t soundNoCachedSamples = 0xABBA0008u; // dumpCachedSamples
inline constexpr uint32_t soundNoMemory = 0xABBA000Cu;
inline constexpr uint32_t musicRefused = 0xABBA000Eu;
inline constexpr uint32_t radioQueueFull = 0xABBA0010u;

// Music tunes the code names.
inline constexpr int32_t tuneDemoEnd = 8;
inline constexpr int32_t tuneEnemyKill = 12;
inline constexpr int32_t tuneFriendlyKill = 13;
inline constexpr int32_t tuneQuiet = 21;
inline constexpr int32_t tuneLogistics = 22;
inline constexpr int32_t tuneLogisticsScreen = 23;
inline constexpr int32_t tuneNameSize = 30; // "DMS%d": up to 29 characters

// One music stream slot: A on channel 16, B on channel 17. The fade timer counts seconds:
// positive while fading in (down to 0), negative while fading out (up to 0), 0 when steady.
struct MusicSlot {
  bool active = false;
  float fade = 0.0f;
};

class SoundSystem {
public:
  SoundSystem() = default;
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;
  // With sound on: the purge, then the packet files and the sound heap go.
  ~SoundSystem();

  // Resets every field, installs the renderer with 18 channels and gives each volume and pan
  // control.
  void init();
  // init(), then (with useSound) reads the configuration `name` + ".snd" from soundPath. A
  // missing block or key is an Assert failure with its text; no audio device turns sound off
  // with a warning. Returns 0.
  int32_t init(const char* name);

  // ---- Effects (SoundEffects.cpp).
  // Sound bite `id` at `source` (the camera when null or `unpositioned`); `far` lets it carry
  // 15 times further. The channel used, or -1.
  int32_t playDigitalSample(uint32_t id, uint32_t unused, GameObject* source, int32_t unpositioned,
                            int32_t far);
  // Fades a playing channel out (the update does it) and forgets its sample id; the channel
  // status (0 with sound off).
  int32_t stopDigitalSample(uint32_t channel);
  // 1 when a channel 0-15 plays bite `id`.
  int32_t isPlayingSample(int32_t id);
  // 1 when 0 <= channel <= 16 and the channel plays.
  int32_t isChannelPlaying(int32_t channel);
  // Announcer bite n (0-37) on channel 14, cutting off the one playing: 14, or -1.
  int32_t playRerovSample(uint32_t n);
  uint8_t* loadRerovSample(int32_t n);
  // Loads bite i from the sample packet file into the sound heap; null when it cannot.
  SoundBite* preloadSoundBite(int32_t i);
  // The start's burst of radio static that dies away, and its end.
  void playStaticNoise();
  void stopStaticNoise();
  // A logistics screen's pilot voice (packet of name + ".pak"): 0, 1 no memory, 2 no packet
  // file, or the packet file's error. Plays nothing while an earlier speech is loaded.
  int32_t playPilotSpeech(const char* name, int32_t packet);

  // Operations kept for their callers' sake; they do nothing.
  void startSmackerSound() {}
  uint32_t dumpCachedSamples() { return soundNoCachedSamples; }
  int32_t playMidiMusic(int32_t) { return 0; }
  void stopMidiMusic() {}
  void setDigitalMasterVolume(int32_t) {}
  void setMidiMasterVolume(int32_t) {}
  int32_t getDigitalMasterVolume() { return 0; }
  int32_t getMidiMasterVolume() { return 0; }

  // ---- The frame (SoundUpdate.cpp).
  // Once a frame: speech clean-up, the radio queue, the music, the fire loop, the distance
  // cut-off of unpositioned effects and the channel fades.
  void update();
  // The end of a scenario: streams, radio, channels, battle flags, radios, loaded bites.
  void purgeSoundSystem();

  // ---- Script hooks.
  void playQelSFX(int32_t n) { playDigitalSample(static_cast<uint32_t>(n), 1, nullptr, 0, 0); }
  void playQelVideo(int32_t) {}
  void playQelDigitalMusic(int32_t tune);
  void stopQelMusic() { stopDigitalMusic(); }

  // ---- The radio queue (RadioQueue.cpp).
  int32_t checkMessage(VornRider* pilot, uint8_t priority, uint32_t type);
  // 0, or radioQueueFull.
  int32_t queueRadioMessage(RadioData* message);
  void removeQueuedMessage(int32_t n);
  void removeCurrentMessage();
  void moveFromQueueToPlaying();
  // The update's radio step.
  void updateRadio();
  // The purge's radio part: every message, every registered radio, the radio heap, the noise
  // file; the message table is read again next scenario.
  void purgeRadio();

  // ---- Music (SoundMusic.cpp, MusicChoice.cpp).
  // Block "DigitalMusic" of the open configuration: 0, or the Assert's code.
  int32_t readMusicSettings(VarEzaFile& file);
  // 0, or musicRefused (the tune is current, or a cross-fade runs).
  int32_t playDigitalMusic(int32_t tune, bool loop);
  void stopDigitalMusic();
  // The update's music steps: fades, the end of a tune, the automatic choice.
  void updateMusic();
  // The purge's music part: both streams stopped, current tune -1.
  void purgeMusic();

  // ---- State. Public so the hooks and tests can read it.
  uint32_t sampleRate = 22050;
  uint32_t bitDepth = 8;
  uint32_t channels = 2;
  float maxSoundDistance = 0.0f;

  UserHeap* soundHeap = nullptr;
  PacketFile* soundDataFile = nullptr;
  PacketFile* rerovDataFile = nullptr;
  uint32_t numBites = 0;
  SoundBite* soundBiteList = nullptr;
  uint8_t* rerovSample = nullptr;
  uint32_t rerovSampleSize = 0;

  void* channelResource[soundChannelCount] = {};
  int32_t channelSampleId[sampleChannelCount] = {};
  bool channelStarted[sampleChannelCount] = {};
  vector_3d channelPosition[sampleChannelCount] = {};
  bool channelStopRequested[sampleChannelCount] = {};

  // 0-127; a volume v reaches the renderer as v / 128.
  uint8_t sfxVolume = 127;
  uint8_t radioVolume = 127;
  uint8_t musicVolume = 127;

  // The radio queue: the message playing, eight slots most urgent first (empty ones last).
  RadioData* currentMessage = nullptr;
  RadioData* messageQueue[radioQueueSlots] = {};
  int32_t queueCount = 0;
  int32_t pieceIndex = 0;
  bool leadInPlayed = false;
  bool messageDone = true;

  // Music.
  char** digitalMusicIds = nullptr; // numDigitalMusic names in the sound heap (null: "NONE")
  bool* digitalMusicLoopFlags = nullptr;
  int32_t numDigitalMusic = 0;
  float streamFadeDownTime = 0.0f;
  uint32_t streamBitDepth = 0;
  uint32_t streamChannels = 0;
  uint32_t digitalStreamBufferSize = 0;
  MusicSlot streamA;
  MusicSlot streamB;
  int32_t currentTune = -1;
  bool contactTune = false;
  bool combatTune = false;
  bool enemyKillTune = false;
  bool friendlyKillTune = false;
  bool scriptTune = false;
  bool ambientTune = false;

  bool initialised = false;

  // ---- Music: what a tune's file was found to be (MusicTuneFile.h), one byte a tune in the
  // sound heap beside the names, so a missing or unplayable file is neither looked for nor
  // reported again every frame.
  uint8_t* tuneFileChecks = nullptr;

  // ---- Effects: what the hooks ask beyond the calls above.
  // Sound bite `id` looping with `source` on a positional channel until stopDigitalSample (a
  // structure's sound while it is on screen): the channel, or -1 as playDigitalSample.
  int32_t playLoopingSample(uint32_t id, GameObject* source);
  // Plays a WAV image (already checked) on `channel` in place of the resource there: centred,
  // at the volume byte's level, looping or not. The caller sets the channel's stop request.
  void playImage(int32_t channel, const uint8_t* image, uint32_t size, uint8_t volume,
                 bool looping);
  // playDigitalSample with the channel's looping flag given.
  int32_t startEffect(uint32_t id, GameObject* source, int32_t unpositioned, int32_t far,
                      bool looping);
  // The update's and the purge's clean-ups: the logistics speech once channel 0 is quiet (or
  // forgotten when the logistics heap it came from has gone), the static-noise sample.
  void releasePilotSpeech();
  void releaseNoiseData();
  // The update's steps of the effects (SoundUpdate.cpp).
  void updateFireLoop();
  void cutOffDistantEffects();
  void fadeChannels();
};

extern SoundSystem* soundSystem;

// Bytes of the sound heap, from the configuration.
extern uint32_t soundHeapSize;
// The announcer bite last loaded into rerovSample.
extern int32_t lastRerovId;
// Battle flags the music reads; the purge clears them with the world's and mission's own.
extern int32_t justInCombat;
// The logistics pilot speech: its buffer in the logistics heap while loaded, and its packet.
extern uint8_t* pilotLogisticsSpeechPtr;
extern int32_t currentPilotSpeech;
// The static-noise sample, in the sound heap while loaded.
extern uint8_t* noiseData;

// True when the buffer begins with "RIFF" and has "WAVE" at byte 8 (`size` bytes readable).
bool WaveDataOK(const uint8_t* data, uint32_t size);
