// Arbitrary bytes as a screen file through the full screen reader under a logistics heap. The
// art folder is the sample data's (IRONVALE_SAMPLE_DATA), so seeds naming its art build whole
// screens, or a fresh folder holding a background, a button picture and the slider knob.
// A refusal must carry its code and leave nothing of the screen; a screen made is shown, each
// of its blocks shown, hidden and deleted. Findings: any crash, sanitizer report, Fatal or
// Assert, a refusal with something left, or a logistics heap not back where it was.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../draw/DrawFuzzGuard.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "frontend/GenericScreen.h"
#include "gui/GuiGlobals.h"

namespace {

// A colour-mapped 8-bit TGA of one colour.
void writeArt(const std::string& path, int32_t width, int32_t height, uint8_t colour) {
  std::vector<uint8_t> bytes(786, 0);
  bytes[1] = 1;
  bytes[2] = 1;
  bytes[6] = 1;
  bytes[7] = 24;
  bytes[12] = uint8_t(width);
  bytes[14] = uint8_t(height);
  bytes[16] = 8;
  bytes.resize(bytes.size() + size_t(width) * size_t(height), colour);
  if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
}

// The folder the inputs are written to; the art folder set once.
std::string stage() {
  static const std::string work = [] {
    char folder[] = "/tmp/screen-file-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr || !createLogisticsHeap(16u << 20))
      return std::string();
    const std::string own = std::string(folder) + "/";
    std::string art = own;
    if (const char* sample = std::getenv("IRONVALE_SAMPLE_DATA"))
      art = std::string(sample) + "/data/art/";
    if (art.size() >= sizeof artPath)
      return std::string();
    std::strcpy(artPath, art.c_str());
    writeArt(own + "bk.tga", 64, 48, 5);
    writeArt(own + "b.tga", 16, 8, 9);
    writeArt(own + "prefs_02.tga", 4, 8, 3);
    return own;
  }();
  return work;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  const std::string work = stage();
  if (work.empty())
    return 0;
  const std::string path = work + "input.ovt";
  if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
    const bool written = std::fwrite(data, 1, size, out) == size;
    std::fclose(out);
    if (!written)
      return 0;
  } else {
    return 0;
  }
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  {
    VarEzaFile file;
    if (file.open(path.c_str()) != 0)
      return 0;
    clearLogisticsError();
    auto* screen = new JxSplashScreen;
    if (screen == nullptr)
      std::abort();
    const int32_t status = screen->init(file);
    if (status != 0) {
      if (logisticsErrorCode() != status || screen->elements != nullptr ||
          screen->numberOfChildren() != 0 || screen->blocks != nullptr)
        std::abort();
    } else {
      screen->ShowGUIWindow(1);
      for (int32_t b = -1; b <= screen->blockCount; ++b)
        screen->showBlock(b);
      screen->ShowGUIWindow(0);
    }
    delete screen;
  }
  if (logisticsHeap()->totalCoreLeft() != before || JxSplashScreen::genericPort != nullptr)
    std::abort();
  return 0;
}
