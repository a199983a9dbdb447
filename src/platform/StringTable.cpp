/*
 * Loads the whole file into memory, then parses it line by line into a map from number to text.
 * Both load and parse replace the previous contents instead of adding to them, and a bad line
 * empties the table, so callers see a complete table or none. The escape function prepares text so
 * that parsing turns it back into the same characters, apart from dropped CRs.
 */
#include "platform/StringTable.h"

#include <vector>

#include "platform/SystemFile.h"

namespace {

// Digits only, no sign, at most the int32 range.
bool parseNumber(std::string_view digits, int32_t& number) {
  // Ten digits cannot overflow the int64 below. Leading zeros count towards the limit, and "07" is
  // the same number as "7".
  if (digits.empty() || digits.size() > 10)
    return false;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + (c - '0');
  }
  if (value > INT32_MAX)
    return false;
  number = static_cast<int32_t>(value);
  return true;
}

std::string unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      // Steps over the escaped character so that it cannot start another escape: two backslashes
      // followed by n become one backslash and an n.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

} // namespace

int32_t StringTable::load(const char* path, int32_t* badLine) {
  // parse clears as well, but the returns before it must also leave the table empty.
  clear();
  if (badLine)
    *badLine = 0;
  int32_t error = 0;
  SystemHandle handle = SystemFile::open(path, SystemAccess::read, &error);
  if (handle == invalidSystemHandle)
    return error != 0 ? error : stringTableReadFailed;
  int64_t size = SystemFile::size(handle);
  if (size < 0) {
    SystemFile::close(handle);
    return stringTableReadFailed;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > stringTableMaximumSize) {
    SystemFile::close(handle);
    return stringTableTooLarge;
  }
  std::vector<char> bytes(static_cast<size_t>(size));
  int64_t got = size == 0 ? 0 : SystemFile::read(handle, bytes.data(), bytes.size(), 0);
  SystemFile::close(handle);
  if (got != size)
    return stringTableReadFailed;
  return parse(std::string_view(bytes.data(), bytes.size()), badLine);
}

int32_t StringTable::parse(std::string_view text, int32_t* badLine) {
  clear();
  if (badLine)
    *badLine = 0;
  int32_t lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.empty() || line.front() == '#')
      continue;
    size_t tab = line.find('\t');
    int32_t number = 0;
    int32_t result = 0;
    // Only the first tab separates; later ones belong to the text, which may be empty.
    if (tab == std::string_view::npos || !parseNumber(line.substr(0, tab), number))
      result = stringTableBadLine;
    else if (!entries.emplace(number, unescape(line.substr(tab + 1))).second)
      result = stringTableDuplicate;
    if (result != 0) {
      clear();
      if (badLine)
        *badLine = lineNumber;
      // For a duplicate, the line reported is the second occurrence.
      return result;
    }
  }
  return 0;
}

const std::string* StringTable::find(int32_t number) const {
  auto found = entries.find(number);
  // The pointer stays valid until the table is cleared, loaded again or destroyed.
  return found == entries.end() ? nullptr : &found->second;
}

std::string StringTable::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\\')
      out += "\\\\";
    else if (c != '\r')
      out += c;
  }
  return out;
}
