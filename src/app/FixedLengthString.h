#pragma once
// A text that never grows past its capacity: appending copies as much as still fits, so a
// report built from unbounded pieces (symbol names, library lists) keeps a known size.

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class FixedLengthString {
public:
  explicit FixedLengthString(size_t capacity) : capacity(capacity) { buffer.reserve(capacity); }

  // Characters that fit: capacity less one for the terminator the original kept.
  void append(std::string_view text) {
    size_t room = capacity > 0 ? capacity - 1 - buffer.size() : 0;
    buffer.append(text.substr(0, room));
  }
  void append(int64_t value) { append(std::to_string(value)); }

  __attribute__((format(printf, 2, 3))) void appendFormat(const char* format, ...) {
    char piece[1024];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(piece, sizeof piece, format, arguments);
    va_end(arguments);
    if (length > 0)
      append(std::string_view(piece, std::min(static_cast<size_t>(length), sizeof piece - 1)));
  }

  const std::string& text() const { return buffer; }
  size_t length() const { return buffer.size(); }

private:
  size_t capacity;
  std::string buffer;
};
