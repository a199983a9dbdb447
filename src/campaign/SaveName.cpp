#include "campaign/SaveName.h"

#include <string>

namespace {

// The bytes a Windows-1252 text shows as a character (0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// unassigned there, and below 0x20 and 0x7F are controls).
bool printable(unsigned char c) {
  if (c < 0x20 || c == 0x7F)
    return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

bool forbidden(unsigned char c) {
  switch (c) {
  case '/':
  case '\\':
  case ':':
  case '*':
  case '?':
  case '"':
  case '<':
  case '>':
  case '|':
    return true;
  default:
    return false;
  }
}

bool blank(char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; }

void trimBlanks(std::string& text) {
  while (!text.empty() && blank(text.back()))
    text.pop_back();
  size_t first = 0;
  while (first < text.size() && blank(text[first]))
    ++first;
  text.erase(0, first);
}

} // namespace

bool sanitizeSaveName(const char* name, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0)
    return false;
  out[0] = '\0';
  if (name == nullptr)
    return false;
  std::string kept;
  for (const char* at = name; *at != '\0'; ++at) {
    const auto c = static_cast<unsigned char>(*at);
    if (printable(c) && !forbidden(c))
      kept += *at;
  }
  // Dropping ".." or a leading dot or blank can bring another to the front, so repeat.
  for (bool changed = true; changed;) {
    const std::string before = kept;
    for (size_t twoDots = kept.find(".."); twoDots != std::string::npos; twoDots = kept.find(".."))
      kept.erase(twoDots, 2);
    trimBlanks(kept);
    while (!kept.empty() && kept.front() == '.')
      kept.erase(0, 1);
    changed = kept != before;
  }
  const size_t room = outSize - 1 < saveNameMaxLength ? outSize - 1 : saveNameMaxLength;
  if (kept.size() > room)
    kept.resize(room);
  trimBlanks(kept); // the cut may end on a blank
  kept.copy(out, kept.size());
  out[kept.size()] = '\0';
  return !kept.empty();
}
