#pragma once
// The two readers of WAV sounds: the layout of a whole image held in memory (sounds loaded
// whole), and the header of a file streamed from disk (music). Both take arbitrary bytes: a
// refusal comes back as the sound renderer's fatal text, never as a read outside the bytes.

#include <cstddef>
#include <cstdint>
#include <string>

// The wave format record (the fields of the "fmt " chunk the renderer uses).
struct WaveFormat {
  uint16_t formatTag = 0; // 1 is PCM
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0; // as the file says; never used for timing
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  // Bytes of one frame from bits and channels (0 when they describe none).
  uint32_t frameBytes() const { return static_cast<uint32_t>(bitsPerSample) * channels / 8; }
  // Bytes a second from the rate and the frame size (the header's own figure may be 0).
  uint64_t bytesPerSecond() const { return uint64_t{samplesPerSec} * frameBytes(); }
};

// What a whole image holds: its format and where its samples lie.
struct WaveImageLayout {
  WaveFormat format;
  size_t samplesOffset = 0;
  uint32_t dataSize = 0;
};

inline constexpr const char* waveUnknownFormat = "Unknown Sound File Format!";
inline constexpr const char* waveNoFmt = "Cannot find FMT section!";

// Reads the layout of the image's `size` bytes. The chunk walk ends at the image's end even
// when the RIFF size claims more. Refused (the text returned, else null): no "RIFF"/"WAVE";
// no "fmt " chunk or one under 16 bytes (waveNoFmt); anything but PCM of 8 or 16 bits in one
// or two channels, no "data" chunk, or one running past the end (waveUnknownFormat).
const char* readWaveImage(const uint8_t* image, size_t size, WaveImageLayout* layout);

// Where a stream's header is read from: a file, or memory in tests and fuzzing.
class WaveReader {
public:
  virtual ~WaveReader() = default;
  // Bytes read (fewer at the end).
  virtual int32_t read(void* buffer, int32_t count) = 0;
  // False when the position lies outside the file.
  virtual bool seek(int64_t position) = 0;
  virtual int64_t position() = 0;
  virtual int64_t length() = 0;
};

struct WaveStreamHeader {
  WaveFormat format;
  uint32_t dataOffset = 0;   // file position of the first sample
  uint32_t streamLength = 0; // sample bytes, whole frames, no further than the file's end
  uint32_t durationMs = 0;
};

// Reads a stream's header and leaves the reader at its first sample. Empty on success, else
// the fatal text with the file's name in it.
std::string readWaveStreamHeader(WaveReader& reader, const char* name, WaveStreamHeader* header);

class File;

// Reads a stream's header from an open file.
class FileWaveReader : public WaveReader {
public:
  explicit FileWaveReader(File& file) : file_(file) {}
  int32_t read(void* buffer, int32_t count) override;
  bool seek(int64_t position) override;
  int64_t position() override;
  int64_t length() override;

private:
  File& file_;
};

// Reads a whole image's worth of a memory buffer (tests, fuzzing).
class MemoryWaveReader : public WaveReader {
public:
  MemoryWaveReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  int32_t read(void* buffer, int32_t count) override;
  bool seek(int64_t position) override;
  int64_t position() override { return static_cast<int64_t>(at_); }
  int64_t length() override { return static_cast<int64_t>(size_); }

private:
  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
};
