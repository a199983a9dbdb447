// The two line tables of the controller: comp.rsp and objsort.rsp, one number a line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "campaign/LogisticsHeap.h"
#include "core/File.h"

namespace {

// The whole file split at line feeds (a carriage return before one is dropped); a last line
// without its end counts, the empty rest after a final line feed does not.
std::vector<std::string_view> wholeLines(const std::string& bytes) {
  // The views point into bytes, so they hold only while the caller's string stays alive and
  // unchanged.
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // The next start is taken before end is clamped, so an unfinished last line still ends the
    // loop. The bytes "4\r\n\n7" give three lines: "4", an empty one and "7".
    const size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos)
      end = bytes.size();
    std::string_view line(bytes.data() + start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
  return lines;
}

// Rewinds first, so the result does not depend on where the file stood. An empty file succeeds
// with no bytes; a short read fails.
bool readWhole(File& file, std::string& bytes) {
  const int32_t length = file.getLength();
  if (length < 0)
    return false;
  bytes.resize(static_cast<size_t>(length));
  file.seek(0);
  return length == 0 || file.read(bytes.data(), length) == length;
}

} // namespace

// Reading stops at the first character that is not a digit, so " -12 x" gives -12; text without a
// leading number gives 0.
int32_t leadingNumber(const char* text, size_t length) {
  size_t at = 0;
  while (at < length && (text[at] == ' ' || text[at] == '\t'))
    ++at;
  bool negative = false;
  if (at < length && (text[at] == '-' || text[at] == '+'))
    negative = text[at++] == '-';
  int64_t value = 0;
  // Digits stop adding once value has passed INT32_MAX, which keeps it well inside 64 bits however
  // long the run is. 99999999999 stops growing at 9999999999 and is clamped to 2147483647.
  for (; at < length && text[at] >= '0' && text[at] <= '9'; ++at)
    if (value <= INT32_MAX)
      value = value * 10 + (text[at] - '0');
  if (negative)
    value = -value;
  if (value > INT32_MAX)
    return INT32_MAX;
  if (value < INT32_MIN)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}

// The table comes from logMalloc and passes to the caller. An empty file succeeds with a null
// table and count 0; a failure leaves both outputs untouched.
int32_t readComponentNumbers(File& file, int32_t*& numbers, int32_t& count) {
  std::string bytes;
  if (!readWhole(file, bytes))
    return logisticsFail(logisticsBadFile, " could not read componant name file ");
  const std::vector<std::string_view> lines = wholeLines(bytes);
  int32_t* table = nullptr;
  if (!lines.empty()) {
    table = static_cast<int32_t*>(logMalloc(lines.size() * sizeof(int32_t)));
    if (table == nullptr)
      return logisticsFail(logisticsNoMemory, " Not enough memory for componant numbers ");
    for (size_t n = 0; n < lines.size(); ++n)
      table[n] = leadingNumber(lines[n].data(), lines[n].size());
  }
  numbers = table;
  count = static_cast<int32_t>(lines.size());
  return 0;
}

int32_t readComponentSort(File& file, int32_t (&sort)[componentSortEntries]) {
  std::string bytes;
  if (!readWhole(file, bytes))
    return logisticsFail(logisticsBadFile, " could not read object sort file ");
  const std::vector<std::string_view> lines = wholeLines(bytes);
  // Checked before the first write, so a short file leaves sort as it was. Lines past the last
  // entry are ignored.
  if (lines.size() < static_cast<size_t>(componentSortEntries))
    return logisticsFail(logisticsBadFile, " object sort file has fewer than 256 lines ");
  for (int32_t n = 0; n < componentSortEntries; ++n)
    sort[n] = leadingNumber(lines[n].data(), lines[n].size());
  return 0;
}
