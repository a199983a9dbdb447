/*
 * Finds the format and the samples of WAV sounds in two ways. An image in memory is walked chunk
 * by chunk with offsets checked against its size, while a stream's header is pulled through a
 * WaveReader and searched forwards only, so there the format chunk must come before the samples.
 * Both decode the format record with the same helper and cut the sample length to whole frames,
 * but only the image reader limits bits and channels.
 */
#include "sound/renderer/WaveFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/File.h"

namespace {

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t dword(const uint8_t* p) {
  // Each byte is widened before its shift: a top byte of 0x80 or more, shifted as an int, would
  // reach the sign bit.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

constexpr size_t chunkHeader = 8;
constexpr size_t riffHeader = 12;
constexpr uint32_t pcmTag = 1;
constexpr uint32_t fmtRecord = 16;

WaveFormat formatAt(const uint8_t* p) {
  WaveFormat format;
  format.formatTag = word(p);
  format.channels = word(p + 2);
  format.samplesPerSec = dword(p + 4);
  format.avgBytesPerSec = dword(p + 8);
  format.blockAlign = word(p + 12);
  format.bitsPerSample = word(p + 14);
  return format;
}

bool playablePcm(const WaveFormat& format) {
  return format.formatTag == pcmTag && (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         (format.channels == 1 || format.channels == 2);
}

std::string withName(const char* text, const char* name) {
  char line[320];
  std::snprintf(line, sizeof line, text, name != nullptr ? name : "");
  return line;
}

} // namespace

const char* readWaveImage(const uint8_t* image, size_t size, WaveImageLayout* layout) {
  *layout = {};
  if (image == nullptr || size < riffHeader || std::memcmp(image, "RIFF", 4) != 0 ||
      std::memcmp(image + 8, "WAVE", 4) != 0)
    return waveUnknownFormat;
  // The chunks end where the RIFF size says, but never past the bytes there are.
  const size_t end = std::min<size_t>(size, size_t{8} + dword(image + 4));
  bool haveFormat = false;
  bool haveData = false;
  size_t at = riffHeader;
  // A RIFF size of 0 puts `end` at 8, before the first chunk, so the loop is skipped and the image
  // is refused for its missing format.
  while (at + chunkHeader <= end) {
    const uint8_t* chunk = image + at;
    const uint32_t length = dword(chunk + 4);
    const size_t body = at + chunkHeader;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < fmtRecord || body + fmtRecord > size)
        return waveNoFmt;
      layout->format = formatAt(image + body);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Inside the loop `body` is at most `end`, and so at most `size`: the subtraction cannot
      // wrap.
      if (length > size - body)
        return waveUnknownFormat;
      layout->samplesOffset = body;
      layout->dataSize = length;
      haveData = true;
    }
    // Chunks are padded to an even length: 5 bytes take up 6. A final data chunk of odd length
    // without its pad byte still counts, since its layout is stored before the loop breaks.
    const size_t padded = size_t{length} + (length & 1);
    if (padded > end - body)
      break;
    at = body + padded;
  }
  if (!haveFormat)
    return waveNoFmt;
  // Has to come before the remainder below: the accepted formats have frames of 1, 2 or 4 bytes,
  // so it never divides by zero. With 4-byte frames, 1003 bytes become 1000.
  if (!playablePcm(layout->format) || !haveData)
    return waveUnknownFormat;
  // The samples are played in whole frames.
  layout->dataSize -= layout->dataSize % layout->format.frameBytes();
  return nullptr;
}

std::string readWaveStreamHeader(WaveReader& reader, const char* name, WaveStreamHeader* header) {
  *header = {};
  uint8_t bytes[fmtRecord];
  if (reader.read(bytes, 4) != 4 || std::memcmp(bytes, "RIFF", 4) != 0)
    return withName("Music File %s Not a RIFF file", name);
  if (reader.read(bytes, 8) != 8 || std::memcmp(bytes + 4, "WAVE", 4) != 0)
    return withName("Music File %s Not a WAVE file", name);

  // Finds the next chunk called `id`, skipping others; its size, or false at the end.
  auto findChunk = [&reader, &bytes](const char* id, uint32_t* length) {
    for (;;) {
      if (reader.read(bytes, 8) != 8)
        return false;
      *length = dword(bytes + 4);
      if (std::memcmp(bytes, id, 4) == 0)
        return true;
      // The sum is made in 64 bits, so a huge length cannot wrap round to an earlier position; it
      // fails the seek and the chunk counts as not found.
      if (!reader.seek(reader.position() + *length + (*length & 1)))
        return false;
    }
  };

  uint32_t length = 0;
  if (!findChunk("fmt ", &length))
    return withName("Music File %s Has No FMT Chunk ", name);
  const int64_t formatStart = reader.position();
  // Bytes the file does not supply stay zero: a format chunk of 14 bytes leaves bitsPerSample 0,
  // so the frame size is 0 and the file is refused below.
  std::memset(bytes, 0, sizeof bytes);
  if (reader.read(bytes, 4) != 4 || word(bytes) != pcmTag)
    return withName("Music File %s Not Microsoft Format", name);
  // A length under 4 makes this count negative, which both readers here answer with 0 bytes.
  reader.read(bytes + 4, static_cast<int32_t>(std::min<uint32_t>(length, fmtRecord)) - 4);
  header->format = formatAt(bytes);
  if (header->format.frameBytes() == 0 || header->format.samplesPerSec == 0)
    return withName("Music File %s Not Microsoft Format", name);
  if (!reader.seek(formatStart + length + (length & 1)) || !findChunk("data", &length))
    return withName("Music File %s Has No DATA Chunk ", name);

  const int64_t start = reader.position();
  const uint64_t inFile = static_cast<uint64_t>(std::max<int64_t>(0, reader.length() - start));
  uint64_t samples = std::min<uint64_t>(length, inFile);
  // Whole frames: the remainder by the frame size, which need not be a power of two.
  samples -= samples % header->format.frameBytes();
  header->dataOffset = static_cast<uint32_t>(start);
  header->streamLength = static_cast<uint32_t>(samples);
  // 88200 bytes of 16-bit mono at 22050 Hz run at 44100 bytes a second and give 2000 ms.
  header->durationMs = static_cast<uint32_t>(samples * 1000 / header->format.bytesPerSecond());
  return {};
}

int32_t MemoryWaveReader::read(void* buffer, int32_t count) {
  if (count <= 0 || at_ >= size_)
    return 0;
  const size_t take = std::min(size_ - at_, static_cast<size_t>(count));
  std::memcpy(buffer, bytes_ + at_, take);
  at_ += take;
  return static_cast<int32_t>(take);
}

// The position just past the last byte is allowed, so a chunk that ends the buffer can be skipped
// and the next read returns 0.
bool MemoryWaveReader::seek(int64_t position) {
  if (position < 0 || position > static_cast<int64_t>(size_))
    return false;
  at_ = static_cast<size_t>(position);
  return true;
}

int32_t FileWaveReader::read(void* buffer, int32_t count) {
  return count <= 0 ? 0 : file_.read(buffer, count);
}

bool FileWaveReader::seek(int64_t position) {
  return position >= 0 && position <= file_.getLength() &&
         file_.seek(static_cast<int32_t>(position)) == 0;
}

int64_t FileWaveReader::position() { return file_.getLogicalPosition(); }

int64_t FileWaveReader::length() { return file_.getLength(); }
