#include "RenderCache.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "DataFolder.h"

namespace fs = std::filesystem;

namespace {

std::string generatorHash(const fs::path& program) {
  std::ifstream in(program, std::ios::binary);
  uint64_t hash = 14695981039346656037ull;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    for (std::streamsize i = 0; i < in.gcount(); ++i)
      hash = (hash ^ static_cast<uint8_t>(buffer[i])) * 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void copyFolder(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  fs::copy(from, to, fs::copy_options::overwrite_existing | fs::copy_options::recursive, error);
  if (error)
    generatorFailed("cannot copy the art cache " + from.string() + ": " + error.message(),
                    error.value());
}

// Entries of earlier builds of this generator are of no more use.
void removeOlderEntries(const fs::path& root, const fs::path& current, const std::string& name) {
  std::error_code error;
  const std::string suffix = "-" + name;
  for (const auto& item : fs::directory_iterator(root, error)) {
    const std::string file = item.path().filename().string();
    if (item.path() != current && file.size() == 16 + suffix.size() &&
        file.compare(16, suffix.size(), suffix) == 0)
      fs::remove_all(item.path(), error);
  }
}

} // namespace

void cachedFiles(const std::string& name, const std::string& target,
                 const std::function<void(const std::string&)>& render) {
  std::error_code error;
  // IRONVALE_ART_CACHE=off renders every time: checks that two renders agree byte for byte,
  // and measuring the cold render, must not be served from the cache.
  const char* cache = std::getenv("IRONVALE_ART_CACHE");
  const bool bypass = cache != nullptr && std::strcmp(cache, "off") == 0;
  const fs::path program = bypass ? fs::path() : fs::read_symlink("/proc/self/exe", error);
  if (bypass || error) {
    // Renders get an empty folder of their own, as they do in the cache.
    fs::create_directories(target, error);
    render(target);
    return;
  }
  const fs::path root = program.parent_path() / "art-cache";
  const fs::path entry = root / (generatorHash(program) + "-" + name);
  if (!fs::is_directory(entry)) {
    fs::create_directories(root, error);
    // The one that takes the lock renders; the others wait for its entry (or, after a long
    // wait, render themselves: a run that died leaves its lock behind).
    const fs::path lock = fs::path(entry.string() + ".lock");
    const bool mine = fs::create_directory(lock, error);
    for (int waited = 0; !mine && !fs::is_directory(entry) && waited < 3000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!fs::is_directory(entry)) {
      std::random_device seed;
      const fs::path scratch =
          fs::path(entry.string() + ".tmp-" + std::to_string(seed()) +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
      fs::create_directories(scratch);
      render(scratch.string());
      fs::rename(scratch, entry, error);
      if (error) // another run published first: its bytes are the same
        fs::remove_all(scratch, error);
      else
        removeOlderEntries(root, entry, name);
    }
    if (mine)
      fs::remove(lock, error);
  }
  copyFolder(entry, target);
}
