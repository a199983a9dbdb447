// Arbitrary bytes as a saved game in the save folder, read as the save and load list reads
// it: its summary alone, and the list filled from the folder (where a save it cannot read is
// listed as damaged). Findings: any crash, sanitizer report or Fatal; a list that does not
// show the file, or shows a readable one as damaged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "frontend/FileScrollPane.h"
#include "frontend/SaveSummary.h"

namespace {

int abortingSink(uint32_t, const char* line) {
  std::fprintf(stderr, "Fatal reached: %s\n", line);
  std::abort();
}

// A folder of this process's own with the one save in it.
const std::string& saveFolder() {
  static const std::string folder = [] {
    setFailureSink(abortingSink);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("ironvale-savesummary-" + std::to_string(::getpid())))
                                 .string() +
                             "/";
    std::filesystem::create_directories(path);
    createLogisticsHeap(1u << 20);
    return path;
  }();
  return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = saveFolder();
  const std::string path = folder + "fuzz.sav";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr)
    return 0;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !whole)
    return 0;

  SaveSummary summary;
  const bool readable = readSaveSummary(path, summary) == 0;

  // The list without a screen: no widget of its own is made, only its entries.
  FileScrollPane list;
  list.setStartDirectory(folder.c_str());
  if (list.fileCount != 1 || list.isDamaged(0) == readable)
    std::abort();
  list.destroy();
  return 0;
}
