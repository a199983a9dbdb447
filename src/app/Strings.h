#pragma once
// The user-visible texts, loaded by number from the string table (platform/StringTable.h
// describes the file). Callers add languageOffset (SystemConfig.h) to the number, except
// where a text must not change with the language.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The table's file, in the data folder beside the other game files.
inline constexpr const char* stringTableFileName = "data\\strings.txt";

// Replaces the loaded table with the file at `path`. 0, or the code of StringTable::load
// (the table is then empty and every text loads as empty).
int32_t LoadStringTable(const char* path = stringTableFileName);
void UnloadStringTable();

// Clears `size` bytes of `buffer` and copies entry `number` into it, cut to size - 1
// characters. Returns the characters copied; 0 when there is no such entry.
int32_t cLoadString(int32_t number, char* buffer, int32_t size);

// Fills a pattern loaded from the table: each "%s" or "%d" takes the next argument as text,
// "%%" is a percent sign, and anything else (a further placeholder, an unknown one) stays as
// written. A table text never reaches printf, so a damaged table cannot read stray arguments.
std::string formatTableText(std::string_view pattern, std::initializer_list<std::string_view> args);
