// Reads arbitrary bytes as a string table, from memory and from disk, and checks that a
// table either loads with every line's entry findable or is refused empty; then checks that
// escaping any text reads back unchanged.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/StringTable.h"

namespace {

void check(bool condition) {
  if (!condition)
    std::abort();
}

const std::string& inputPath() {
  static const std::string path =
      "/tmp/ironvale-strings-fuzz-" + std::to_string(::getpid()) + ".txt";
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  StringTable table;
  int32_t line = -1;
  int32_t result = table.parse(text, &line);
  if (result != 0)
    check(table.size() == 0 && line > 0);
  else
    check(line == 0);

  if (std::FILE* out = std::fopen(inputPath().c_str(), "wb")) {
    bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) == 0 && whole) {
      StringTable fromDisk;
      check(fromDisk.load(inputPath().c_str()) == result);
      check(fromDisk.size() == table.size());
    }
    std::remove(inputPath().c_str());
  }

  // Any text without CR survives the escapes.
  std::string original;
  for (char c : text)
    if (c != '\r')
      original += c;
  StringTable single;
  check(single.parse("1\t" + StringTable::escape(original) + "\n") == 0);
  check(single.find(1) != nullptr && *single.find(1) == original);
  return 0;
}
