#pragma once
// Whether a tune's file can be streamed. The renderer treats a stream that is not RIFF/WAVE
// PCM as fatal; a music file should never end a mission, so the music reads the header first
// with the renderer's own parser and plays nothing when it would refuse.

#include <cstdint>
#include <string>

enum class TuneFileCheck : uint8_t {
  unknown = 0, // not looked at yet, or found playable (looked at again on each start)
  missing = 1, // neither on disk nor in an open archive
  notWave = 2, // the renderer would refuse it
};

// Opens `path` and reads its stream header. `error` receives the renderer's text for a file
// it would refuse.
TuneFileCheck checkTuneFile(const std::string& path, std::string& error);
