#include "sound/MusicTuneFile.h"

#include "core/File.h"
#include "sound/renderer/WaveFormat.h"

namespace {

class TuneFileReader final : public WaveReader {
public:
  explicit TuneFileReader(File& file) : file_(file) {}
  int32_t read(void* buffer, int32_t count) override {
    return count <= 0 ? 0 : file_.read(buffer, count);
  }
  bool seek(int64_t position) override {
    return position >= 0 && position <= file_.getLength() &&
           file_.seek(static_cast<int32_t>(position)) == 0;
  }
  int64_t position() override { return file_.getLogicalPosition(); }
  int64_t length() override { return file_.getLength(); }

private:
  File& file_;
};

} // namespace

TuneFileCheck checkTuneFile(const std::string& path, std::string& error) {
  File file;
  if (file.open(path.c_str()) != 0)
    return TuneFileCheck::missing;
  TuneFileReader reader(file);
  WaveStreamHeader header;
  error = readWaveStreamHeader(reader, path.c_str(), &header);
  file.close();
  return error.empty() ? TuneFileCheck::unknown : TuneFileCheck::notWave;
}
