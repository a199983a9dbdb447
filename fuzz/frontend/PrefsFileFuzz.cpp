// Arbitrary bytes as an old prefs.cfg: the preferences screen's rewrite of it must always be
// a file the start's reader opens and reads the screen's values back from, and the reader
// must survive the bytes themselves. A missing block or key ends the start through Fatal, so
// the failure sink throws and the throw is caught for the old bytes (never for the rewrite).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "frontend/Preferences.h"

namespace {

struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwingSink(uint32_t, const char* line) { throw Stop(line); }

const std::string& inputPath() {
  static const std::string path = "/tmp/ironvale-prefs-fuzz-" + std::to_string(::getpid()) + ".cfg";
  return path;
}

bool writeFile(const std::string& text) {
  std::FILE* out = std::fopen(inputPath().c_str(), "wb");
  if (out == nullptr)
    return false;
  const bool whole = text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && whole;
}

bool readBack() {
  try {
    readPreferences(inputPath().c_str());
  } catch (const Stop&) {
    return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (setFailureSink(throwingSink), true);
  (void)installed;

  const std::string old(reinterpret_cast<const char*>(data), size);
  if (writeFile(old)) {
    setConfigurationDefaults();
    readBack();
  }

  PreferenceValues values;
  values.paletteCycle = 1;
  values.directDraw = 1;
  values.force16Mb = 1;
  values.difficulty = 2;
  values.brightness = 3;
  values.musicVolume = 11;
  values.radioVolume = 200; // written clamped
  values.sfxVolume = 99;
  if (writeFile(preferencesText(old, values))) {
    setConfigurationDefaults();
    if (!readBack() || MusicVolume != 11 || RadioVolume != 127 || SFXVolume != 99 ||
        GameDifficulty != 2 || prefsGammaLevel != 3 || gFullScreen != 1 || force16MB != 1 ||
        prefsPaletteCycle != 1)
      std::abort();
  }
  std::remove(inputPath().c_str());
  setConfigurationDefaults();
  return 0;
}
