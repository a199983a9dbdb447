#pragma once
// What the battlefield's benchmarks share to load their types: a scratch folder of the
// process's own and the one-type object package they write into it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/PacketFile.h"

namespace world_bench {

// "ironvale-<name>-bench-<pid>" in the temporary folder, made if missing.
inline std::filesystem::path benchFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("ironvale-" + name + "-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// The package "bench.pak" in `folder`, holding `text` as the type of id 2. A benchmark that
// cannot write its data has nothing to time, so a failure aborts.
inline void writeBenchPackage(const std::filesystem::path& folder, const std::string& text) {
  PacketFile package;
  if (package.create((folder / "bench.pak").c_str()) != 0 || package.reserve(4) != 0 ||
      package.writePacket(2, reinterpret_cast<const uint8_t*>(text.data()),
                          static_cast<int32_t>(text.size()), packetRaw) <= 0)
    std::abort();
  package.close();
}

} // namespace world_bench
