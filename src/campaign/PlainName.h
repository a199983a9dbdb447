#pragma once
// Names that data hands to the logistics readers (profile, gift, crew and offer names) become
// parts of file paths. Only a plain base name is accepted, so that data cannot reach a file
// outside the folder the reader means: no separator, no "..", no drive, no control character.

#include <cstddef>

// True for a non-empty name of at most `limit` characters (0: no limit) holding no '/', '\\',
// ':', "..", nor any character below 32 or 127.
bool isPlainBaseName(const char* name, size_t limit = 0);
