/*
 * Turns a bracketed text file into an index of byte ranges and answers typed key reads by scanning
 * the chosen range; in the other direction it builds complete lines and appends them. Opening for
 * reading runs loadContent, readHeader and buildIndex in that order, and seekBlock must then pick
 * a block before a key read can succeed. Readers walk the text through lineAt, whose views point
 * into the held content and so last only until the file is closed. Output passes through
 * writeText, which the writing flag gates: writeHeader raises it, and close and abandon drop it.
 */
#include "core/VarEzaFile.h"

#include <cstring>
#include <new>
#include <string>

#include "core/Heaps.h"
#include "core/OvtValue.h"

namespace {

constexpr std::string_view headerMark = "VAReza";
// The mark may start a little way into the first line, but must lie wholly within these
// characters: with six letters in the mark, it can begin at index 5 at the latest.
constexpr size_t headerExamined = 11;
constexpr std::string_view firstLine = "VAReza \r\n";
constexpr std::string_view endLine = "OVTend \r\n";
constexpr std::string_view lineEnd = "\r\n";

// Folds ASCII letters only, so the match does not depend on the locale and bytes above 127 must be
// equal as they stand.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i]))
      return false;
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// Used between array values only; a scalar key may be followed by blanks but not by a comma before
// its "=".
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

bool hasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// A key name the reader finds again: present, on one line, and without "=" (the value starts
// after the line's first "=").
bool usableKey(const char* name) {
  return name && std::string_view(name).find_first_of("\r\n=") == std::string_view::npos;
}

// Builds the lines of an array: the head and the first values on one line, further values on
// continuation lines, no line longer than the reader examines.
class ArrayLines {
public:
  explicit ArrayLines(std::string head) : text(std::move(head)), lineStart(0) {}

  // False when the value does not fit even a line of its own after the head.
  bool add(std::string_view value, bool firstValue) {
    // The line end is not counted, just as lineAt does not count it. With 250 characters on the
    // line, a 4-character value still fits at 254, while a 5-character one starts a new line.
    if (text.size() - lineStart + value.size() > static_cast<size_t>(ovtLineLimit)) {
      // A first value is never moved to a continuation line; the whole array is refused instead.
      if (firstValue)
        return false;
      text += lineEnd;
      lineStart = text.size();
    }
    text += value;
    return true;
  }

  // False when the last line (the head alone, for an empty array) is too long.
  bool fits() const { return text.size() - lineStart <= static_cast<size_t>(ovtLineLimit); }

  // Moves the text out, so the object is spent after this call.
  std::string finish() {
    text += lineEnd;
    return std::move(text);
  }

private:
  std::string text;
  size_t lineStart;
};

} // namespace

// The call has to be made here: once the base destructor runs, virtual calls no longer reach this
// class, and a file being written would miss its end line.
VarEzaFile::~VarEzaFile() { close(); }

// ---------------------------------------------------------------------------------------
// Opening and closing

int32_t VarEzaFile::open(File* parent, int32_t length, int32_t) {
  // Ends whatever was open before, which writes the end line of a file in progress and drops the
  // old index before new content arrives.
  close();
  int32_t result = File::open(parent, length, -1);
  if (result != 0)
    return result;
  return readHeader();
}

int32_t VarEzaFile::open(const char* name, FileMode mode, int32_t children) {
  close();
  int32_t result = File::open(name, mode, children);
  if (result != 0)
    return result;
  // A created file gets its first line at once and has no index, so seekBlock finds nothing in it
  // until it is closed and opened again for reading.
  if (mode == fileModeCreate)
    return writeHeader();
  result = seek(0, 0);
  if (result != 0) {
    File::close();
    return result;
  }
  return readHeader();
}

int32_t VarEzaFile::create(const char* name) { return open(name, fileModeCreate, 50); }

int32_t VarEzaFile::createAtomic(const char* name) {
  close();
  int32_t result = File::createAtomic(name);
  if (result != 0)
    return result;
  // File may have reached our open() on its way; the first line is written once either way.
  return writing ? 0 : writeHeader();
}

// Clearing the flag before anything else means that a later close(), such as the one in the
// destructor, adds no end line to the abandoned text.
void VarEzaFile::abandon() {
  // No end line: the text goes as it is.
  writing = false;
  clearIndex();
  content.clear();
  content.shrink_to_fit();
  File::abandon();
}

void VarEzaFile::close() {
  // The end line belongs after everything written, so the position is moved to the end first; if
  // that seek fails, the line is left out and the file is still closed.
  if (writing && isOpen() && seek(0, 2) == 0)
    writeText(endLine);
  writing = false;
  clearIndex();
  content.clear();
  content.shrink_to_fit();
  File::close();
}

int32_t VarEzaFile::writeHeader() {
  // Must be set before the first line goes out, because writeText drops everything while the flag
  // is down.
  writing = true;
  if (writeText(firstLine) != static_cast<int32_t>(firstLine.size())) {
    // The code is picked up before File::close runs, and fileShortWrite stands in when the write
    // came up short without leaving an error. The flag is lowered as well, so no end line follows
    // a broken first line.
    int32_t failure = lastError != 0 ? static_cast<int32_t>(lastError) : fileShortWrite;
    writing = false;
    File::close();
    return failure;
  }
  return 0;
}

int32_t VarEzaFile::loadContent() {
  int32_t size = getLength();
  // An empty file is not an error here: data() is then empty, and readHeader refuses it with
  // ovtNotOvt because the mark is absent.
  if (size <= 0)
    return 0;
  // The base class already holds the bytes, and data() serves them from there without a second
  // copy.
  if (inMemory && image)
    return 0;
  try {
    content.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return ovtNoMemory;
  }
  int32_t got = readBytesAt(0, content.data(), size);
  // Trims the buffer to what really arrived, so that zero filler is not parsed as text after a
  // short read.
  content.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return 0;
}

std::string_view VarEzaFile::data() const {
  if (inMemory && image)
    return std::string_view(reinterpret_cast<const char*>(image),
                            length > 0 ? static_cast<size_t>(length) : 0);
  return std::string_view(content.data(), content.size());
}

// Precondition: at is no greater than the content size, since substr throws beyond it. For "l
// A=1\r\nl B=2" and at 0, the text is "l A=1" and next is 7. As long as at is below the size, next
// is greater than at, which is what makes the walking loops end.
VarEzaFile::Line VarEzaFile::lineAt(uint32_t at) const {
  std::string_view all = data();
  size_t end = all.find_first_of("\r\n", at);
  if (end == std::string_view::npos)
    end = all.size();
  size_t next = end;
  if (next < all.size()) {
    if (all[next] == '\r' && next + 1 < all.size() && all[next + 1] == '\n')
      next += 2;
    else
      ++next;
  }
  // Only the returned text is cut; next was taken from the real line end, so the tail of a long
  // line is passed over.
  size_t shown = end - at;
  if (shown > static_cast<size_t>(ovtLineLimit))
    shown = ovtLineLimit;
  return Line{all.substr(at, shown), static_cast<uint32_t>(next)};
}

int32_t VarEzaFile::readHeader() {
  int32_t result = loadContent();
  if (result == 0) {
    Line first = lineAt(0);
    if (first.text.substr(0, headerExamined).find(headerMark) == std::string_view::npos)
      result = ovtNotOvt;
    else
      result = buildIndex(first.next);
  }
  // Failure from any step ends here, including a buildIndex that stopped halfway, so the partly
  // filled block array is released in this one place.
  if (result != 0) {
    clearIndex();
    content.clear();
    File::close();
  }
  return result;
}

// Two walks as the format has always been read: count the headers, then fill the index. A
// header on the last line of the file has no lines and is not a block.
int32_t VarEzaFile::buildIndex(uint32_t from) {
  const uint32_t size = static_cast<uint32_t>(data().size());
  int32_t counted = 0;
  for (uint32_t at = from; at < size;) {
    Line line = lineAt(at);
    if (!line.text.empty() && line.text[0] == '[' && line.next < size)
      ++counted;
    at = line.next;
  }
  // A file with a valid first line and no blocks opens successfully; each seekBlock on it returns
  // ovtNoBlock.
  if (counted == 0)
    return 0;

  blocks = static_cast<OvtBlock*>(systemMalloc(sizeof(OvtBlock) * static_cast<size_t>(counted)));
  if (!blocks)
    return ovtNoMemory;

  int32_t filled = 0;
  for (uint32_t at = from; at < size;) {
    Line line = lineAt(at);
    if (!line.text.empty() && line.text[0] == '[' && line.next < size) {
      if (filled == counted)
        return ovtMoreBlocks;
      // The bracket has to be among the examined characters. One header without it makes the whole
      // open fail, not just that block.
      size_t close = line.text.find(']');
      if (close == std::string_view::npos)
        return ovtBadLine;
      std::string_view name = line.text.substr(1, close - 1);
      if (name.size() > static_cast<size_t>(ovtBlockNameLimit))
        name = name.substr(0, ovtBlockNameLimit);
      OvtBlock& block = blocks[filled];
      if (!name.empty())
        std::memcpy(block.name, name.data(), name.size());
      block.name[name.size()] = '\0';
      block.start = line.next;
      // Runs to the end of the content until the next header corrects it. If "[A]" stands at 8
      // with CR-LF after it and "[B]" stands at 20, block A gets start 13 and end 20, so its size
      // is 7.
      block.end = size;
      if (filled > 0)
        blocks[filled - 1].end = at;
      ++filled;
    }
    at = line.next;
  }
  if (filled != counted)
    return ovtFewerBlocks;
  // Set only once every entry is filled, so seekBlock never looks at an incomplete index.
  numBlocks = counted;
  return 0;
}

// currentBlock points into the array being freed, so it is reset together with it; key reads then
// return ovtNoKey until the next seekBlock.
void VarEzaFile::clearIndex() {
  systemFree(blocks);
  blocks = nullptr;
  numBlocks = 0;
  currentBlock = nullptr;
  currentBlockStart = 0;
  currentBlockSize = 0;
}

// ---------------------------------------------------------------------------------------
// Reading

int32_t VarEzaFile::seekBlock(const char* name) {
  if (!name)
    return ovtNoBlock;
  // The first of several blocks with the same name wins. A name longer than ovtBlockNameLimit
  // cannot match, because the index holds the cut form. When nothing matches, the block chosen
  // earlier stays current.
  for (int32_t i = 0; i < numBlocks; ++i) {
    if (std::strcmp(blocks[i].name, name) == 0) {
      currentBlock = &blocks[i];
      currentBlockStart = blocks[i].start;
      currentBlockSize = blocks[i].end - blocks[i].start;
      return 0;
    }
  }
  return ovtNoBlock;
}

// Scans the current block from its start on each call, so keys can be read in any order and the
// first of duplicate keys wins. For "l Speed=10" with tag "l" and key "Speed", after becomes 7,
// where the "=" stands, and value is "10".
bool VarEzaFile::findScalar(std::string_view tag, const char* name, std::string_view& value) const {
  if (!currentBlock || !name)
    return false;
  const std::string_view key(name);
  const uint32_t end = currentBlockStart + currentBlockSize;
  for (uint32_t at = currentBlockStart; at < end;) {
    Line line = lineAt(at);
    // Advanced before the tests, so that each continue below moves on to the next line.
    at = line.next;
    std::string_view text = line.text;
    // Guarantees that the index and both substr calls below stay inside the line.
    if (text.size() < tag.size() + 1 + key.size())
      continue;
    if (!sameIgnoringCase(text.substr(0, tag.size()), tag) || text[tag.size()] != ' ')
      continue;
    if (!sameIgnoringCase(text.substr(tag.size() + 1, key.size()), key))
      continue;
    size_t after = tag.size() + 1 + key.size();
    while (after < text.size() && isBlank(text[after]))
      ++after;
    // Rejects keys that merely begin with the name: looking for "Spe" in "l Speed=10" stops at the
    // second "e", which is not "=".
    if (after >= text.size() || text[after] != '=')
      continue;
    value = text.substr(text.find('=') + 1);
    return true;
  }
  return false;
}

int32_t VarEzaFile::readIdFloat(const char* name, float& value) {
  std::string_view text;
  if (!findScalar("f", name, text)) {
    value = 0.0f;
    return ovtNoKey;
  }
  value = ovtReadFloat(text);
  return 0;
}

// The integer tags differ only in the width the value is kept to.
template <typename T>
int32_t VarEzaFile::readIntegerKey(std::string_view tag, const char* name, T& value) const {
  std::string_view text;
  if (!findScalar(tag, name, text)) {
    // A missing key also sets the value to zero, so a caller that wants its own default must test
    // the return code and assign it afterwards.
    value = 0;
    return ovtNoKey;
  }
  // Numbers outside the type's range are neither clamped nor reported: 300 read as uint8_t becomes
  // 44.
  value = static_cast<T>(ovtReadInteger(text));
  return 0;
}

int32_t VarEzaFile::readIdLong(const char* name, int32_t& value) {
  return readIntegerKey("l", name, value);
}

int32_t VarEzaFile::readIdULong(const char* name, uint32_t& value) {
  return readIntegerKey("ul", name, value);
}

int32_t VarEzaFile::readIdShort(const char* name, int16_t& value) {
  return readIntegerKey("s", name, value);
}

int32_t VarEzaFile::readIdChar(const char* name, int8_t& value) {
  return readIntegerKey("c", name, value);
}

int32_t VarEzaFile::readIdUChar(const char* name, uint8_t& value) {
  return readIntegerKey("uc", name, value);
}

int32_t VarEzaFile::readIdBoolean(const char* name, int32_t& value) {
  std::string_view text;
  if (!findScalar("b", name, text)) {
    value = 0;
    return ovtNoKey;
  }
  size_t at = 0;
  while (at < text.size() && isBlank(text[at]))
    ++at;
  // Only the first letter decides, so "TRUE", "true" and "t" all give 1. Other text is stored as
  // ovtReadInteger returns it, so the result is not limited to 0 and 1.
  if (at < text.size() && (text[at] == 'T' || text[at] == 't'))
    value = 1;
  else
    value = ovtReadInteger(text);
  return 0;
}

int32_t VarEzaFile::readIdString(const char* name, char* buffer, int32_t size) {
  std::string_view text;
  if (!findScalar("st", name, text))
    return ovtNoKey;
  // Between the first quote and the next one; without quotes the string is empty, and an
  // unclosed string runs to the end of the examined line.
  std::string_view string;
  size_t open = text.find('"');
  if (open != std::string_view::npos) {
    string = text.substr(open + 1);
    string = string.substr(0, string.find('"'));
  }
  // Room for the terminator is required: "text" needs a size of at least 5. On this failure, as
  // for a missing key, the buffer is left untouched.
  if (!buffer || size <= 0 || string.size() >= static_cast<size_t>(size))
    return ovtTooLong;
  if (!string.empty())
    std::memcpy(buffer, string.data(), string.size());
  buffer[string.size()] = '\0';
  return 0;
}

// Finds the line that holds both the tag with its bracket and the name, checks the count, then
// collects values over as many lines as it takes. For "l[4] Table=1,2," followed by "3,4,", the
// count is 4, the first line gives two values and the second gives the rest. Values stored before
// an error stay in the caller's array.
template <typename T, typename Convert>
int32_t VarEzaFile::readArray(std::string_view tag, const char* name, T* values, int32_t capacity,
                              Convert convert) const {
  if (!currentBlock || !name)
    return ovtNoKey;
  const std::string opening = std::string(tag) + "[";
  const std::string closing = std::string("] ") + name;
  const uint32_t end = currentBlockStart + currentBlockSize;

  Line line{};
  bool found = false;
  for (uint32_t at = currentBlockStart; at < end && !found;) {
    line = lineAt(at);
    at = line.next;
    found = line.text.find(opening) != std::string_view::npos &&
            line.text.find(closing) != std::string_view::npos;
  }
  if (!found)
    return ovtNoKey;

  std::string_view text = line.text;
  size_t countStart = text.find(opening) + opening.size();
  size_t countEnd = text.find(']', countStart);
  // Nine characters at most keep the count within int32_t, the largest being 999999999.
  if (countEnd == std::string_view::npos || countEnd - countStart > size_t(ovtCountLimit))
    return ovtCountTooLong;
  int32_t count = ovtReadInteger(text.substr(countStart, countEnd - countStart));
  // Tested before the first store, so values is never written past capacity.
  if (count < 0 || count > capacity)
    return ovtCountOverCapacity;
  size_t equals = text.find('=');
  if (equals == std::string_view::npos)
    return ovtBadLine;

  int32_t stored = 0;
  size_t at = equals + 1;
  while (stored < count) {
    // Values of one line: separated by blanks, tabs or commas, ended by "/" or the line end.
    while (at < text.size() && text[at] != '/') {
      if (isSeparator(text[at])) {
        ++at;
        continue;
      }
      size_t valueEnd = at;
      while (valueEnd < text.size() && !isSeparator(text[valueEnd]) && text[valueEnd] != '/')
        ++valueEnd;
      if (valueEnd - at > static_cast<size_t>(ovtValueLimit))
        return ovtTooLong;
      values[stored++] = convert(text.substr(at, valueEnd - at));
      // Stops as soon as the count is met; further values on the line are ignored.
      if (stored == count)
        return 0;
      at = valueEnd;
    }
    // Continuation lines are taken only from within the block, so a short array never borrows
    // values from the next block.
    if (line.next >= end)
      return ovtShortArray;
    line = lineAt(line.next);
    text = line.text;
    at = 0;
  }
  // Reached only when the count is 0, since a filled array returns from inside the loop.
  return 0;
}

int32_t VarEzaFile::readIdFloatArray(const char* name, float* values, int32_t capacity) {
  return readArray("f", name, values, capacity, [](std::string_view v) { return ovtReadFloat(v); });
}

int32_t VarEzaFile::readIdLongArray(const char* name, int32_t* values, int32_t capacity) {
  return readArray("l", name, values, capacity,
                   [](std::string_view v) { return ovtReadInteger(v); });
}

int32_t VarEzaFile::readIdCharArray(const char* name, int8_t* values, int32_t capacity) {
  return readArray("c", name, values, capacity,
                   [](std::string_view v) { return static_cast<int8_t>(ovtReadInteger(v)); });
}

int32_t VarEzaFile::readIdUCharArray(const char* name, uint8_t* values, int32_t capacity) {
  return readArray("uc", name, values, capacity,
                   [](std::string_view v) { return static_cast<uint8_t>(ovtReadInteger(v)); });
}

// ---------------------------------------------------------------------------------------
// Writing

int32_t VarEzaFile::writeText(std::string_view text) {
  if (!writing || text.empty())
    return 0;
  int32_t written = write(text.data(), static_cast<int32_t>(text.size()));
  // A failed write and a refused one both come back as 0; callers cannot tell them apart from the
  // result alone.
  return written > 0 ? written : 0;
}

int32_t VarEzaFile::writeScalar(std::string_view tag, const char* name, std::string_view value) {
  if (!usableKey(name))
    return 0;
  std::string line;
  line.reserve(tag.size() + std::strlen(name) + value.size() + 4);
  line += tag;
  line += ' ';
  line += name;
  line += '=';
  line += value;
  // Measured without the line end, as the reader does. A longer line would be read back cut, so
  // nothing is written.
  if (line.size() > static_cast<size_t>(ovtLineLimit))
    return 0;
  line += lineEnd;
  return writeText(line);
}

// Puts an empty line before the header: "Sound" becomes 11 bytes, CR-LF, "[Sound]" and CR-LF. A
// longer name would be cut in the index and a "]" would end it early, so seekBlock could not find
// either again. Names already used are not detected.
int32_t VarEzaFile::writeBlock(const char* name) {
  if (!name)
    return 0;
  std::string_view text(name);
  if (text.size() > static_cast<size_t>(ovtBlockNameLimit) || hasLineBreak(text) ||
      text.find(']') != std::string_view::npos)
    return 0;
  std::string line;
  line += lineEnd;
  line += '[';
  line += text;
  line += ']';
  line += lineEnd;
  return writeText(line);
}

int32_t VarEzaFile::writeIdFloat(const char* name, float value) {
  char number[ovtNumberTextSize];
  return writeScalar("f", name, std::string_view(number, ovtWriteFloat(number, value)));
}

int32_t VarEzaFile::writeIdBoolean(const char* name, bool value) {
  return writeScalar("b", name, value ? "TRUE" : "FALSE");
}

int32_t VarEzaFile::writeIdLong(const char* name, int32_t value) {
  char number[ovtNumberTextSize];
  return writeScalar("l", name, std::string_view(number, ovtWriteSigned(number, value)));
}

int32_t VarEzaFile::writeIdULong(const char* name, uint32_t value) {
  char number[ovtNumberTextSize];
  return writeScalar("ul", name, std::string_view(number, ovtWriteUnsigned(number, value)));
}

int32_t VarEzaFile::writeIdChar(const char* name, int8_t value) {
  char number[ovtNumberTextSize];
  return writeScalar("c", name, std::string_view(number, ovtWriteSigned(number, value)));
}

int32_t VarEzaFile::writeIdUChar(const char* name, uint8_t value) {
  char number[ovtNumberTextSize];
  return writeScalar("uc", name, std::string_view(number, ovtWriteSigned(number, value)));
}

// The quotes, tag and key share the line limit with the value: under the key "Name" they take 10
// characters, which leaves 244 for the text.
int32_t VarEzaFile::writeIdString(const char* name, const char* value) {
  if (!value)
    return 0;
  std::string_view text(value);
  if (text.find_first_of("\"\r\n") != std::string_view::npos)
    return 0;
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return writeScalar("st", name, quoted);
}

// The complete array is built in memory before writeText is called, so a refusal at any value
// leaves the file as it was.
int32_t VarEzaFile::writeIdLongArray(const char* name, const int32_t* values, int32_t count) {
  if (!usableKey(name) || count < 0 || (count > 0 && !values))
    return 0;
  // The two extra characters leave room for the comma added after the number.
  char number[ovtNumberTextSize + 2];
  ArrayLines lines("l[" + std::string(number, ovtWriteSigned(number, count)) + "] " + name + "=");
  for (int32_t i = 0; i < count; ++i) {
    size_t length = ovtWriteArrayValue(number, values[i], ovtValueLimit);
    number[length++] = ',';
    if (!lines.add(std::string_view(number, length), i == 0))
      return 0;
  }
  if (!lines.fits())
    return 0;
  return writeText(lines.finish());
}

int32_t VarEzaFile::writeIdUCharArray(const char* name, const uint8_t* values, int32_t count) {
  if (!usableKey(name) || count < 0 || (count > 0 && !values))
    return 0;
  char number[ovtNumberTextSize + 2];
  ArrayLines lines("uc[" + std::string(number, ovtWriteSigned(number, count)) + "] " + name + "=");
  for (int32_t i = 0; i < count; ++i) {
    size_t length = 0;
    // Later values carry a leading space, giving "uc[2] K=1, 2," for 1 and 2. The reader skips the
    // space, the trailing comma and a space that opens a continuation line.
    if (i > 0)
      number[length++] = ' ';
    length += ovtWriteSigned(number + length, values[i]);
    number[length++] = ',';
    if (!lines.add(std::string_view(number, length), i == 0))
      return 0;
  }
  if (!lines.fits())
    return 0;
  return writeText(lines.finish());
}
