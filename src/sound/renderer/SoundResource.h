#pragma once
// A sound the renderer plays: a WAV image held in memory (loaded whole from a file, or copied
// from the caller's image) or a WAV file streamed from disk while it plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/renderer/WaveFormat.h"

class File;

enum gosEnum_SoundResourceType : int32_t {
  SOUNDRESOURCE_FILE = 0,   // a file loaded whole
  SOUNDRESOURCE_MEMORY = 1, // a WAV image already in memory
  SOUNDRESOURCE_STREAM = 2, // a file streamed while it plays
};

class SoundResource {
public:
  SoundResource();
  ~SoundResource();
  SoundResource(const SoundResource&) = delete;
  SoundResource& operator=(const SoundResource&) = delete;

  // Fills a resource of `type` from `source`: a file name (types 0 and 2) or a WAV image
  // (type 1, `imageSize` bytes; 0 takes the size from its RIFF header). Empty on success,
  // else the fatal text.
  std::string load(const char* source, gosEnum_SoundResourceType type, size_t imageSize);

  // Streams: back to the first sample, and the next `count` bytes of samples. What lies after
  // the "data" chunk is never read: at its end a looping stream starts again from its first
  // sample, any other is filled up with silence. Always delivers `count` bytes.
  void rewind();
  int32_t Read(uint8_t* buffer, int32_t count, bool looping);
  void CloseStream();

  uint8_t silenceByte() const { return format.bitsPerSample == 8 ? 0x80 : 0; }

  gosEnum_SoundResourceType type = SOUNDRESOURCE_FILE;
  std::string fileName;
  std::vector<uint8_t> data; // the whole image (types 0 and 1: a copy of its own)
  const uint8_t* samples = nullptr;
  uint32_t dataSize = 0;
  uint32_t fileSize = 0;
  WaveFormat format;
  File* streamFile = nullptr;
  uint32_t dataOffset = 0;
  uint32_t streamLength = 0;
  uint32_t durationMs = 0;
  uint32_t streamRead = 0; // bytes of the "data" chunk read since the last rewind
  uint32_t flags = 0;      // stored, never read
};
