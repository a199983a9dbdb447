// Opens arbitrary bytes as a packet file, reads every packet and opens each one as a nested
// packet file, reading its packets too. Reaching Fatal is a finding.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Failure.h"
#include "core/PacketFile.h"

namespace {

// Packets larger than this are sought but not read: the fuzzer looks for faults, not memory.
constexpr int32_t readLimit = 8 * 1024 * 1024;

int abortingSink(uint32_t, const char* line) {
  std::fprintf(stderr, "Fatal reached: %s\n", line);
  std::abort();
}

std::filesystem::path& inputFolder() {
  static std::filesystem::path folder;
  return folder;
}

// One input file per process, removed when the process ends.
const std::string& inputPath() {
  static const std::string path = [] {
    // A memory-backed folder keeps the per-run file write from dominating the run time.
    std::string name = "fuzz-packetfile-" + std::to_string(getpid());
    std::error_code error;
    inputFolder() = std::filesystem::path("/dev/shm") / name;
    if (!std::filesystem::create_directories(inputFolder(), error)) {
      inputFolder() = std::filesystem::temp_directory_path() / name;
      std::filesystem::create_directories(inputFolder());
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(inputFolder(), ignored);
    });
    return (inputFolder() / "input.pak").string();
  }();
  return path;
}

void readPackets(PacketFile& file, int depth) {
  // One buffer for every run: packets are read into it whole, never beyond readLimit.
  static std::vector<uint8_t> buffer(readLimit + 1);
  int32_t count = file.getNumPackets();
  for (int32_t i = 0; i < count; ++i) {
    int32_t type = 0;
    file.readPacketOffset(i, &type);
    int32_t sought = file.seekPacket(i);
    int32_t size = file.getPacketSize();
    if (size < 0)
      std::abort();
    if (size <= readLimit) {
      int32_t got = file.readPacket(-1, buffer.data());
      if (got < 0 || got > size)
        std::abort();
    }
    if (sought != 0 || depth > 0 || size > readLimit)
      continue;
    if (file.seekPacket(i) != 0)
      continue;
    PacketFile child;
    if (child.open(&file, file.getPacketSize(), -1) == 0)
      readPackets(child, depth + 1);
    child.close();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (setFailureSink(abortingSink), true);
  (void)ready;
  const std::string& path = inputPath();
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr)
    return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);

  PacketFile file;
  if (file.open(path.c_str(), fileModeRead) == 0)
    readPackets(file, 0);
  file.close();
  return 0;
}
