// Opens arbitrary bytes as a fast-file archive and reads every member, straight through the
// archive and as a File held in memory. The input goes to one temporary file per process.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Failure.h"
#include "core/FastFile.h"
#include "core/File.h"
#include "core/LzPacketBuffer.h"

namespace {

// Members claiming more than this are looked at but not unpacked, to keep runs fast.
constexpr int32_t readLimit = 1 << 20;

// Loaders answer with codes; any failure report is a finding.
int abortingSink(uint32_t, const char*) { std::abort(); }

const std::string& archivePath() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr ? folder : "/tmp") + "/fuzz_FastFile." +
                       std::to_string(::getpid()) + ".ff";
    return name;
  }();
  static const bool removedAtExit = (std::atexit([] { std::remove(path.c_str()); }), true);
  (void)removedAtExit;
  return path;
}

bool writeInput(const uint8_t* data, size_t size) {
  FILE* out = std::fopen(archivePath().c_str(), "wb");
  if (out == nullptr) {
    return false;
  }
  bool ok = size == 0 || std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && ok;
}

void readMembers(FastFile& archive) {
  std::vector<uint8_t> buffer;
  for (int32_t i = 0; i < archive.memberCount(); ++i) {
    const FastFileEntry* entry = archive.entry(i);
    int32_t index = archive.openFast(entry->name);
    if (index < 0 || index > i) {
      std::abort(); // the name of member i must find member i or an earlier one
    }
    int32_t size = archive.sizeFast(index);
    if (size < 0 || size > fastFileMaximumSize) {
      std::abort();
    }
    if (size <= readLimit) {
      buffer.assign(static_cast<size_t>(size) + 1, 0);
      int32_t got = archive.readFast(index, buffer.data(), size);
      if (got > size) {
        std::abort();
      }
      archive.seekFast(index, size / 2, 0);
      archive.seekFast(index, -1, 1);
      archive.readFast(index, buffer.data(), 1);
    }
    archive.closeFast(index);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (setFailureSink(abortingSink), true);
  (void)installed;
  if (!writeInput(data, size)) {
    return 0;
  }

  FastFile archive;
  if (archive.open(archivePath().c_str()) == 0) {
    readMembers(archive);
  } else if (archive.memberCount() != 0) {
    std::abort(); // a refused archive holds no members
  }
  archive.close();

  // The road of the game: the archive in the table, members opened by name through File.
  FastFileTableInit(1);
  if (FastFileInit(archivePath().c_str()) == 1) {
    FastFile* opened = fastFiles[0];
    for (int32_t i = 0; i < opened->memberCount() && i < 8; ++i) {
      const FastFileEntry* entry = opened->entry(i);
      // A name that exists on disk would open the disk file (a device could block).
      if (entry->realSize > readLimit || File::fileExists(entry->name)) {
        continue;
      }
      File file;
      if (file.open(entry->name) == 0) {
        char line[64];
        while (!file.eof() && file.readLine(line, 63) > 0) {
        }
      }
    }
  }
  FastFileFini();
  LZPacketBufferFree();
  return 0;
}
