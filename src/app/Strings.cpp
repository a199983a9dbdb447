/*
 * Owns the single string table, copies its entries into callers' buffers and fills their
 * placeholders with text arguments.
 */
#include "app/Strings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/StringTable.h"

namespace {

// Built on first use, so it exists whichever file's static objects ask for it first.
StringTable& table() {
  static StringTable strings;
  return strings;
}

} // namespace

int32_t LoadStringTable(const char* path) { return table().load(path); }

void UnloadStringTable() { table().clear(); }

int32_t cLoadString(int32_t number, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0)
    return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  const std::string* text = table().find(number);
  if (text == nullptr)
    return 0;
  // One byte is held back for the terminator, which the memset has already written.
  size_t copied = std::min(text->size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text->data(), copied);
  return static_cast<int32_t>(copied);
}

std::string formatTableText(std::string_view pattern,
                            std::initializer_list<std::string_view> args) {
  std::string out;
  const std::string_view* next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      char kind = pattern[i + 1];
      if (kind == '%') {
        out += '%';
        ++i;
        continue;
      }
      // Arguments are taken in order, whichever letter is used: "%d of %s" with the single
      // argument "95" gives "95 of %s".
      if ((kind == 's' || kind == 'd') && next != args.end()) {
        out += *next++;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}
