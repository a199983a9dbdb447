/*
 * Converts numbers to and from settings text with from_chars, to_chars and hand-written digit
 * loops, none of which consult the locale. The integer reader and the writers are a matched pair:
 * values that signed decimal text cannot carry, or cannot carry briefly enough, are written in a
 * hexadecimal form that ovtReadInteger recognises by its prefix. The readers report no errors and
 * fall back to 0 when no number is found.
 */
#include "core/OvtValue.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Stops at the first character that is no hexadecimal digit. Unsigned wraparound keeps the low 32
// bits, so "123456789" gives 0x23456789, and no digits give 0.
uint32_t readHex(std::string_view digits) {
  uint32_t value = 0;
  for (char c : digits) {
    int digit = hexDigit(c);
    if (digit < 0)
      break;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

size_t skipSpace(std::string_view text, size_t at) {
  while (at < text.size() && isSpace(text[at]))
    ++at;
  return at;
}

// A decimal or hexadecimal float whose exact value lies outside double: decide from the
// spelling whether it was too small (zero) or too large (infinity).
bool spellsTinyNumber(std::string_view matched) {
  for (size_t i = 0; i + 1 < matched.size(); ++i) {
    char c = matched[i];
    if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && matched[i + 1] == '-')
      return true;
  }
  for (char c : matched) {
    if (c >= '1' && c <= '9')
      return false;
    if (c == '.')
      return true;
  }
  return true;
}

} // namespace

int32_t ovtReadInteger(std::string_view text) {
  // This search comes before any sign handling, so text ahead of the prefix is ignored: "-0x10"
  // reads as 16.
  size_t prefix = text.find("0x");
  if (prefix != std::string_view::npos)
    return static_cast<int32_t>(readHex(text.substr(prefix + 2)));

  size_t at = skipSpace(text, 0);
  // Requiring a digit after the x sends a word such as "xyz" on to the decimal path, where it
  // reads as 0.
  if (at + 1 < text.size() && text[at] == 'x' && hexDigit(text[at + 1]) >= 0)
    return static_cast<int32_t>(readHex(text.substr(at + 1)));

  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // Accumulate towards the sign so INT32_MIN is reached exactly; clamp like strtol.
  int64_t value = 0;
  // The limit is a magnitude: 2147483648 for a negative number, 2147483647 otherwise. Clamping
  // after each digit also keeps the 64-bit value from overflowing, however many digits follow.
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                 : int64_t(std::numeric_limits<int32_t>::max());
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > limit)
      value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

float ovtReadFloat(std::string_view text) {
  size_t at = skipSpace(text, 0);
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  std::chars_format format = std::chars_format::general;
  if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    // "0x" with no hexadecimal digit after it reads as the 0 before the x.
    if (at + 2 >= text.size() || (hexDigit(text[at + 2]) < 0 && text[at + 2] != '.'))
      return negative ? -0.0f : 0.0f;
    // from_chars does not accept a "0x" prefix in hex format, so it is stepped over here.
    at += 2;
    format = std::chars_format::hex;
  }
  // A second sign ("+-1") is no number; from_chars would take it.
  if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    return 0.0f;

  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  double value = 0.0;
  std::from_chars_result result = std::from_chars(first, last, value, format);
  // On this error from_chars leaves value untouched but still sets ptr past the matched text, so
  // the result has to be chosen from the spelling.
  if (result.ec == std::errc::result_out_of_range) {
    value = spellsTinyNumber(std::string_view(first, static_cast<size_t>(result.ptr - first)))
                ? 0.0
                : std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  // Negating last keeps the sign of a zero: "-0" gives -0.0.
  return static_cast<float>(negative ? -value : value);
}

// The longest finite result has a sign, 39 digits, a point and six decimals, 47 characters in all,
// so it fits. One byte is held back for the terminator.
size_t ovtWriteFloat(char* out, float value) {
  std::to_chars_result result = std::to_chars(
      out, out + ovtNumberTextSize - 1, static_cast<double>(value), std::chars_format::fixed, 6);
  *result.ptr = '\0';
  return static_cast<size_t>(result.ptr - out);
}

size_t ovtWriteSigned(char* out, int32_t value) {
  std::to_chars_result result = std::to_chars(out, out + ovtNumberTextSize - 1, value);
  *result.ptr = '\0';
  return static_cast<size_t>(result.ptr - out);
}

size_t ovtWriteArrayValue(char* out, int32_t value, size_t limit) {
  size_t length = ovtWriteSigned(out, value);
  if (length <= limit)
    return length;
  // The bits are written as unsigned, so no sign is needed. With a limit of 9, -123456789 takes 10
  // characters in decimal and becomes "xf8a432eb", which the reader converts back to the same
  // value.
  out[0] = 'x';
  std::to_chars_result result =
      std::to_chars(out + 1, out + ovtNumberTextSize - 1, static_cast<uint32_t>(value), 16);
  *result.ptr = '\0';
  return static_cast<size_t>(result.ptr - out);
}

size_t ovtWriteUnsigned(char* out, uint32_t value) {
  if (value <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
    return ovtWriteSigned(out, static_cast<int32_t>(value));
  static const char digits[] = "0123456789ABCDEF";
  out[0] = '0';
  out[1] = 'x';
  // Takes four bits at a time from the top, with shifts of 28 down to 0, so 2147483648 becomes
  // "0x80000000".
  for (int i = 0; i < 8; ++i)
    out[2 + i] = digits[(value >> (28 - 4 * i)) & 0xF];
  out[10] = '\0';
  return 10;
}
