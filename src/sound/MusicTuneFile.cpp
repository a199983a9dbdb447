/*
 * Judges a tune's file by its stream header alone, turning the parser's error text into a result.
 */
#include "sound/MusicTuneFile.h"

#include "core/File.h"
#include "sound/renderer/WaveFormat.h"

TuneFileCheck checkTuneFile(const std::string& path, std::string& error) {
  File file;
  // A file that does not open leaves error as the caller passed it.
  if (file.open(path.c_str()) != 0)
    return TuneFileCheck::missing;
  FileWaveReader reader(file);
  WaveStreamHeader header;
  error = readWaveStreamHeader(reader, path.c_str(), &header);
  file.close();
  return error.empty() ? TuneFileCheck::unknown : TuneFileCheck::notWave;
}
