#pragma once
// A pilot's radio as the sound system builds it: the pilot's voice packet file, its face movie
// name and the messages it says, each a recorded line framed by the noise click and, now and
// then, a burst of static. The pilot's Radio (ai/Radio.h) holds one as its voice. Every radio
// of a scenario is registered here, shares the message table read from "radio.csv", the radio
// heap and the noise file, and goes at the sound system's purge.

#include <cstdint>

#include "ai/Radio.h"

class PacketFile;
class UserHeap;
class VornRider;
class aSmackerWindow;
class MovieDecoder;

inline constexpr uint32_t radioNoPacketFile = 0xFEAD0002u;
inline constexpr uint32_t radioRefused = 0xFEAD0003u;
inline constexpr uint32_t radioHeapSize = 204799;
// The voice packets of a pilot's two static bursts, and the noise file's lead-in click.
inline constexpr int32_t radioBurstPacketA = 9;
inline constexpr int32_t radioBurstPacketB = 10;
inline constexpr int32_t radioClickPacket = 0;
inline constexpr int32_t radioPieceSlots = 16;

// One row of the message table, index = message type (0-39).
struct RadioMessageInfo {
  uint8_t priority = 4; // 1 is the most urgent and interrupts
  char movieLetter = 0; // appended to the video name; 'x': no movie; 0: the name alone
  uint8_t variants = 1; // 1-3
  uint8_t chance[3] = {};
  int32_t basePacket = 0; // variant v is packet basePacket + v
  int32_t noise = 0;      // 1: the message may start with a burst
};

// One queued or playing message (from the radio heap).
struct RadioPiece {
  uint8_t* data = nullptr;
  uint32_t size = 0;
};
struct RadioData {
  int32_t packet = 0;
  int32_t type = 0;
  int32_t leadInPacket = 0;
  RadioPiece pieces[radioPieceSlots] = {};
  RadioPiece leadIns[radioPieceSlots] = {};
  UserHeap* heap = nullptr;
  int32_t turn = 0;
  aSmackerWindow* movieWindow = nullptr;
  MovieDecoder* movie = nullptr; // handed to the window when it starts
  uint8_t priority = 0;
  VornRider* pilot = nullptr;
};

class PilotRadio final : public RadioVoice {
public:
  PilotRadio() = default;
  // Closes the voice file and leaves the registered list.
  ~PilotRadio() override;

  // Opens `audio` + ".pak" in CDsoundPath, keeps the video name, opens the shared noise file
  // and reads the message table the first time: 0, radioNoPacketFile or the open error.
  int32_t init(const char* audio, uint32_t unused, const char* video);
  // Builds message `type` and queues it: the voice packet, or radioRefused.
  int32_t playMessage(int32_t type);
  int32_t play(int32_t type) override { return playMessage(type); }

  // Reads "radio.csv" from soundPath into messageInfo: 0, -1 or the open error.
  static int32_t loadMessageInfo();
  // The purge: every registered radio deleted (its pilot's Radio forgets it), the heap and the
  // noise file gone, the table to be read again.
  static void purgeAll();

  PacketFile* voiceFile = nullptr;
  char* videoName = nullptr;

  static RadioMessageInfo messageInfo[numRadioMessages];
  static bool messageInfoLoaded;
  static bool radioListGo;
  static UserHeap* radioHeap;
  static PacketFile* noiseFile;
};

// The radio opener the pilots' profile reader calls (installed by the sound hooks).
RadioVoice* openPilotRadio(const char* audioName, int32_t bufferSize, const char* videoName);
