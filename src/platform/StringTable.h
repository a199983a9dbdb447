#pragma once
// The program's string table: the user-visible texts by number. It is a text file of 8-bit
// characters, one entry a line:
//
//   number<TAB>text
//
// The number is decimal (0 to 2,147,483,647). Lines end with LF or CR-LF. In the text a
// backslash starts an escape: "\n" is a line break and "\\" a backslash; any other backslash
// stays as it is. Empty lines and lines beginning with '#' are comments. A number given
// twice, a line without a tab, or a number that is not one makes the whole load fail, so a
// damaged table is noticed at start rather than showing wrong texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The file is larger than stringTableMaximumSize.
inline constexpr int32_t stringTableTooLarge = static_cast<int32_t>(0xBADE0001u);
// A line is neither a comment nor "number<TAB>text" (bad or missing number, no tab).
inline constexpr int32_t stringTableBadLine = static_cast<int32_t>(0xBADE0002u);
// A number appears on two lines.
inline constexpr int32_t stringTableDuplicate = static_cast<int32_t>(0xBADE0003u);
// The file could not be read whole.
inline constexpr int32_t stringTableReadFailed = static_cast<int32_t>(0xBADE0004u);

inline constexpr int64_t stringTableMaximumSize = 4 * 1024 * 1024;

class StringTable {
public:
  // Reads the file at `path` (spelled the game's way: backslashes, any letter case). 0, the
  // system's error number when it cannot be opened (2: no such file), or a code above; on
  // failure the table is empty. `badLine` receives the 1-based line of a bad or duplicate
  // entry (0 otherwise).
  int32_t load(const char* path, int32_t* badLine = nullptr);
  // Reads entries from text held in memory; same results as load.
  int32_t parse(std::string_view text, int32_t* badLine = nullptr);
  void clear() { entries.clear(); }

  // The text of entry `number`, escapes already turned into characters; null when there is
  // no such entry.
  const std::string* find(int32_t number) const;
  size_t size() const { return entries.size(); }

  // Writes a text the way a table line holds it (the inverse of the escapes above); a CR
  // has no escape and is dropped.
  static std::string escape(std::string_view text);

private:
  std::unordered_map<int32_t, std::string> entries;
};
