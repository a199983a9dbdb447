/*
 * Loads wave data in one of two forms: a whole image held in memory, for static sounds, or an open
 * file that is read piece by piece, for streams. Loading returns an empty string on success and
 * otherwise the error text, which the caller reports. After that a static sound is used through
 * its sample pointer, while a stream is pulled through Read, which keeps its own position and can
 * be sent back to the start.
 */
#include "sound/renderer/SoundResource.h"

#include <algorithm>
#include <cstring>

#include "core/File.h"

SoundResource::SoundResource() = default;

SoundResource::~SoundResource() { CloseStream(); }

std::string SoundResource::load(const char* source, gosEnum_SoundResourceType kind,
                                size_t imageSize) {
  type = kind;
  if (source == nullptr)
    return waveUnknownFormat;
  if (kind == SOUNDRESOURCE_STREAM) {
    fileName = source;
    // If loading fails after this, the destructor closes and deletes the file.
    streamFile = new File;
    if (streamFile == nullptr || streamFile->open(source) != 0)
      return "Could not open Music File " + fileName;
    FileWaveReader reader(*streamFile);
    WaveStreamHeader header;
    std::string error = readWaveStreamHeader(reader, source, &header);
    if (!error.empty())
      return error;
    format = header.format;
    dataOffset = header.dataOffset;
    streamLength = header.streamLength;
    durationMs = header.durationMs;
    rewind();
    return {};
  }
  if (kind == SOUNDRESOURCE_FILE) {
    fileName = source;
    File file;
    if (file.open(source) != 0)
      return "Cannot load sound resource!\n";
    const int32_t length = std::max(file.getLength(), 0);
    data.resize(static_cast<size_t>(length));
    if (file.read(data.data(), length) != length)
      return "Cannot load sound resource!\n";
    file.close();
    fileSize = static_cast<uint32_t>(length);
  } else {
    // The caller may free its image once the sound has been made: keep a copy.
    const auto* image = reinterpret_cast<const uint8_t*>(source);
    if (imageSize == 0) {
      if (std::memcmp(image, "RIFF", 4) != 0)
        return waveUnknownFormat;
      // The RIFF size is little-endian and leaves out the first 8 bytes: 24 08 00 00 in hex is
      // 2084, so the image is 2092 bytes long.
      imageSize = size_t{8} + (uint32_t{image[4]} | (uint32_t{image[5]} << 8) |
                               (uint32_t{image[6]} << 16) | (uint32_t{image[7]} << 24));
    }
    data.assign(image, image + imageSize);
  }
  WaveImageLayout layout;
  if (const char* error = readWaveImage(data.data(), data.size(), &layout))
    return error;
  format = layout.format;
  // This points into the data vector, which must not be resized or reassigned while the sound is
  // in use.
  samples = data.data() + layout.samplesOffset;
  dataSize = layout.dataSize;
  return {};
}

void SoundResource::rewind() {
  streamRead = 0;
  if (streamFile != nullptr)
    streamFile->seek(static_cast<int32_t>(dataOffset));
}

int32_t SoundResource::Read(uint8_t* buffer, int32_t count, bool looping) {
  int32_t filled = 0;
  bool rewound = false;
  // With 1000 bytes wanted and 300 left, a looping stream reads 300, rewinds and reads 700 more;
  // one that does not loop gets 300 bytes and 700 of silence.
  while (filled < count) {
    const uint32_t left = streamLength - std::min(streamRead, streamLength);
    const int32_t want = static_cast<int32_t>(std::min<uint32_t>(left, count - filled));
    const int32_t got =
        want > 0 && streamFile != nullptr ? streamFile->read(buffer + filled, want) : 0;
    filled += got;
    streamRead += static_cast<uint32_t>(got);
    if (got > 0)
      rewound = false;
    if (filled == count)
      break;
    // The data has run out. A looping stream starts again, unless a fresh start gave nothing
    // (an empty stream): then, as for any other, the rest is silence.
    if (!looping || rewound)
      break;
    rewind();
    rewound = true;
  }
  std::memset(buffer + filled, silenceByte(), static_cast<size_t>(count - filled));
  // The full count is returned even when part of it is silence, so a caller cannot tell from it
  // that the data has ended.
  return count;
}

void SoundResource::CloseStream() {
  if (streamFile == nullptr)
    return;
  streamFile->close();
  delete streamFile;
  streamFile = nullptr;
}
