/*
 * Turns the bytes of the radio table into one RadioMessageInfo per message type, the row's
 * position being its type. LineReader cuts the lines, splitFields the columns, and readRow
 * converts them over the defaults. loadMessageInfo reads the whole file first and publishes the
 * rows to the shared messageInfo only when the table is complete.
 */
#include "sound/RadioTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/File.h"

namespace {

// Splits `bytes` into lines at CR, CR-LF or LF; a line longer than the reader's buffer keeps
// its first characters. A last line without an end still counts when it holds anything.
class LineReader {
public:
  LineReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

  // Answers false only when no bytes are left; a blank line is a line, and becomes a row of
  // defaults.
  bool next(std::string& line) {
    line.clear();
    if (at_ >= size_)
      return false;
    while (at_ < size_) {
      const char c = static_cast<char>(bytes_[at_++]);
      if (c == '\r') {
        if (at_ < size_ && bytes_[at_] == '\n')
          ++at_;
        return true;
      }
      if (c == '\n')
        return true;
      // Characters past the limit are dropped but still consumed, so the rest of a long line is
      // not taken for the next row.
      if (line.size() < static_cast<size_t>(radioTableLineSize - 1))
        line.push_back(c);
    }
    return true;
  }

private:
  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
};

// Skipped empty fields shift the later columns left: "a,,b" gives two fields, with b at index 1.
// No returned field is empty, which lets readRow look at a field's first character unchecked.
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (start <= line.size()) {
    size_t comma = line.find(',', start);
    if (comma == std::string::npos)
      comma = line.size();
    if (comma > start)
      fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  return fields;
}

// Text that does not start with a number gives 0.
int32_t number(const std::string& field) {
  return static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 10));
}

// Keeps the low eight bits, so 256 becomes 0 and -1 becomes 255.
uint8_t byteOf(const std::string& field) { return static_cast<uint8_t>(number(field) & 0xFF); }

RadioMessageInfo readRow(const std::string& line, int32_t type) {
  const std::vector<std::string> fields = splitFields(line);
  const size_t count = fields.size();
  RadioMessageInfo row;
  if (count > 1)
    row.priority = byteOf(fields[1]);
  if (count > 3)
    row.movieLetter = fields[3][0];
  if (count > 4) {
    const int32_t variants = number(fields[4]);
    // Clamped before the narrowing to a byte: 256 is used as 3, where a plain cast would make it
    // 0.
    if (variants < 1 || variants > 3) {
      const int32_t clamped = variants < 1 ? 1 : 3;
      std::fprintf(stderr, "radio.csv: message %d has %d variants, %d used\n", type, variants,
                   clamped);
      row.variants = static_cast<uint8_t>(clamped);
    } else {
      row.variants = static_cast<uint8_t>(variants);
    }
  }
  for (size_t i = 0; i < 3; ++i)
    if (count > 5 + i)
      row.chance[i] = byteOf(fields[5 + i]);
  if (count > 8)
    row.noise = fields[8][0] == 'y' ? 1 : 0;
  if (count > 9)
    row.basePacket = number(fields[9]);
  return row;
}

} // namespace

int32_t readRadioTable(const uint8_t* bytes, size_t size,
                       RadioMessageInfo (&rows)[numRadioMessages]) {
  LineReader reader(bytes, size);
  std::string line;
  if (!reader.next(line))
    return 0; // not even a header
  int32_t read = 0;
  while (read < numRadioMessages && reader.next(line)) {
    rows[read] = readRow(line, read);
    ++read;
  }
  return read;
}

int32_t PilotRadio::loadMessageInfo() {
  auto* file = new File;
  if (file == nullptr)
    return -1;
  const std::string path = soundPath + radioTableName + ".csv";
  if (const int32_t error = file->open(path.c_str()); error != 0) {
    delete file;
    return error;
  }
  const int32_t length = file->getLength();
  std::vector<uint8_t> bytes(static_cast<size_t>(length > 0 ? length : 0));
  const int32_t got = bytes.empty() ? 0 : file->read(bytes.data(), length);
  delete file;
  bytes.resize(static_cast<size_t>(got > 0 ? got : 0));
  // Read into a local array so that a short table leaves messageInfo as it was.
  RadioMessageInfo rows[numRadioMessages];
  if (readRadioTable(bytes.data(), bytes.size(), rows) < numRadioMessages) {
    Fatal(0, "Bad Message Info File");
    return -1;
  }
  std::copy(std::begin(rows), std::end(rows), messageInfo);
  messageInfoLoaded = true;
  return 0;
}
