#pragma once
// Number reading and writing for the Ovt text settings format. Everything here is
// independent of the C locale: settings written on one machine read the same on any other.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads an integer value the way settings files spell them. When the text holds "0x"
// anywhere, the hexadecimal digits after it are the value (modulo 2^32). Otherwise a text
// that starts (after white space) with "x" and a hexadecimal digit is hexadecimal too: the
// writer uses that short form for array values whose decimal spelling would not fit the
// reader's nine-character value limit. Anything else is read as a signed decimal number:
// leading white space, an optional sign, digits up to the first non-digit, clamped to the
// 32-bit range. A text holding no number reads as 0.
int32_t ovtReadInteger(std::string_view text);

// Reads a float as the standard library's decimal conversion does (white space, sign,
// decimal or "0x" hexadecimal mantissa, exponent, "inf", "nan"); values beyond the float
// range become infinities. A text holding no number reads as 0.
float ovtReadFloat(std::string_view text);

// Room for any text the writers below produce, terminator included.
inline constexpr size_t ovtNumberTextSize = 64;

// "%f" of the value: fixed notation with six decimals. Returns the length written into out
// (which needs ovtNumberTextSize bytes); out is zero-ended.
size_t ovtWriteFloat(char* out, float value);

// "%d" of the value.
size_t ovtWriteSigned(char* out, int32_t value);

// The shortest spelling of an array value that the reader takes back unchanged within
// `limit` characters: decimal when it fits, else "x" and up to eight hexadecimal digits.
size_t ovtWriteArrayValue(char* out, int32_t value, size_t limit);

// An unsigned scalar: decimal below 2^31, "0x" and eight hexadecimal digits from there on,
// so the signed decimal reader never clamps it.
size_t ovtWriteUnsigned(char* out, uint32_t value);
