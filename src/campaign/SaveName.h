#pragma once
// The one check of a saved game's name, used by save, load, delete and the automatic saves:
// the name becomes part of a path, so only printable Windows-1252 characters other than
// / \ : * ? " < > | stay, blanks are trimmed, a leading dot or ".." goes, and at most
// saveNameMaxLength characters are kept.

#include <cstddef>
#include <cstdint>

inline constexpr size_t saveNameMaxLength = 31;

// Writes the cleaned name into `out` (room for saveNameMaxLength + 1 bytes); false when
// nothing usable is left (the caller then takes the automatic name).
bool sanitizeSaveName(const char* name, char* out, size_t outSize);
