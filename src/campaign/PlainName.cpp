/*
 * Checks a name before it becomes part of a path; null and empty go first because strlen needs a
 * string.
 */
#include "campaign/PlainName.h"

#include <cstring>

bool isPlainBaseName(const char* name, size_t limit) {
  if (name == nullptr || name[0] == '\0')
    return false;
  const size_t length = std::strlen(name);
  if (limit != 0 && length > limit)
    return false;
  if (std::strstr(name, "..") != nullptr)
    return false;
  for (size_t i = 0; i < length; ++i) {
    // Unsigned, so that where char is signed, bytes from 128 up do not turn negative and count as
    // control characters.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':')
      return false;
  }
  return true;
}
