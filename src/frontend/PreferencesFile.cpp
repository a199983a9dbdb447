// prefs.cfg rewritten by the preferences screen: the "Ironvale" block gets the screen's keys
// at its top and loses its old lines of those keys; every other line of the file, in that
// block or another, stays as it was. A file the start's reader could not read (no header, a
// block header without "]") is replaced by one holding only the screen's keys.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/File.h"
#include "frontend/Preferences.h"

namespace {

constexpr std::string_view headerMark = "VAReza";
constexpr size_t headerExamined = 11;
constexpr std::string_view blockName = "Ironvale";
constexpr std::string_view lineEnd = "\r\n";
// The reader looks at no more of a line than this.
constexpr size_t lineExamined = 254;
constexpr size_t blockNameKept = 51;

// The keys the screen writes, in the order it writes them.
const char* const writtenKeys[] = {"PaletteCycle", "DirectDraw",  "Use90Pixel", "Force45Pixel",
                                   "Force16Mb",    "Force32Mb",   "Difficulty", "Brightness",
                                   "MusicVolume",  "RadioVolume", "SFXVolume"};

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i]))
      return false;
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The file's lines without their ends (CR, CR-LF or LF, as the reader splits them).
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

bool isHeader(std::string_view line) { return !line.empty() && line[0] == '['; }

// The block name of a header line as the reader sees it; false without "]".
bool headerName(std::string_view line, std::string_view& name) {
  const std::string_view examined = line.substr(0, lineExamined);
  const size_t close = examined.find(']');
  if (close == std::string_view::npos)
    return false;
  // The reader keeps 51 characters of a name and compares them as a C string.
  name = examined.substr(1, close - 1).substr(0, blockNameKept);
  name = name.substr(0, name.find('\0'));
  return true;
}

// Whether the start's reader would open the file: the header mark on the first line and a
// "]" on every block header that has a line after it.
bool readable(const std::vector<std::string_view>& lines) {
  if (lines.empty() ||
      lines[0].substr(0, headerExamined).find(headerMark) == std::string_view::npos)
    return false;
  std::string_view name;
  for (size_t i = 1; i + 1 < lines.size(); ++i)
    if (isHeader(lines[i]) && !headerName(lines[i], name))
      return false;
  return true;
}

// A line setting one of the screen's keys, with whatever type tag.
bool isWrittenKey(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && !isBlank(line[at]) && line[at] != '=')
    ++at;
  while (at < line.size() && isBlank(line[at]))
    ++at;
  const size_t start = at;
  while (at < line.size() && !isBlank(line[at]) && line[at] != '=')
    ++at;
  const std::string_view key = line.substr(start, at - start);
  for (const char* written : writtenKeys)
    if (sameIgnoringCase(key, written))
      return true;
  return false;
}

void appendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append(lineEnd);
}

void appendKeys(std::string& out, const PreferenceValues& values) {
  auto flag = [&out](const char* key, int32_t value) {
    appendLine(out, std::string("b ") + key + "=" + (value != 0 ? "TRUE" : "FALSE"));
  };
  auto number = [&out](const char* key, int32_t value) {
    appendLine(out, std::string("l ") + key + "=" + std::to_string(value));
  };
  flag("PaletteCycle", values.paletteCycle);
  flag("DirectDraw", values.directDraw);
  flag("Use90Pixel", values.use90Pixel);
  flag("Force45Pixel", values.force45Pixel);
  flag("Force16Mb", values.force16Mb);
  flag("Force32Mb", values.force32Mb);
  number("Difficulty", values.difficulty);
  number("Brightness", values.brightness);
  number("MusicVolume", clampVolume(values.musicVolume));
  number("RadioVolume", clampVolume(values.radioVolume));
  number("SFXVolume", clampVolume(values.sfxVolume));
}

std::string freshText(const PreferenceValues& values) {
  std::string out = "VAReza ";
  out.append(lineEnd);
  out.append("[Ironvale]");
  out.append(lineEnd);
  appendKeys(out, values);
  out.append("OVTend ");
  out.append(lineEnd);
  return out;
}

// The old file's bytes; empty when it cannot be read.
std::string readWhole(const std::string& path) {
  File file;
  if (file.open(path.c_str()) != 0)
    return {};
  const int32_t size = file.getLength();
  std::string bytes;
  if (size > 0) {
    bytes.resize(size_t(size));
    const int32_t got = file.read(bytes.data(), size);
    bytes.resize(got > 0 ? size_t(got) : 0);
  }
  file.close();
  return bytes;
}

} // namespace

int32_t clampVolume(int32_t volume) { return volume < 0 ? 0 : (volume > 127 ? 127 : volume); }

std::string preferencesText(const std::string& old, const PreferenceValues& values) {
  const std::vector<std::string_view> lines = splitLines(old);
  if (!readable(lines))
    return freshText(values);

  std::string out;
  appendLine(out, lines[0]);
  // The reader takes the first block of the name; that one gets the keys.
  bool written = false;
  bool inBlock = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (isHeader(line)) {
      std::string_view name;
      inBlock = !written && headerName(line, name) && name == blockName;
      appendLine(out, line);
      if (inBlock) {
        appendKeys(out, values);
        written = true;
      }
      continue;
    }
    if (inBlock && isWrittenKey(line.substr(0, lineExamined)))
      continue;
    appendLine(out, line);
  }
  if (!written) {
    // A block of its own right after the header line.
    std::string block = "[Ironvale]";
    block.append(lineEnd);
    appendKeys(block, values);
    out.insert(lines[0].size() + lineEnd.size(), block);
  }
  return out;
}

int32_t rewritePreferences(const std::string& path, const PreferenceValues& values) {
  const std::string text = preferencesText(readWhole(path), values);
  File file;
  if (const int32_t result = file.createAtomic(path.c_str()); result != 0)
    return result;
  if (file.write(text.data(), int32_t(text.size())) != int32_t(text.size())) {
    const int32_t failure = File::lastError != 0 ? int32_t(File::lastError) : -1;
    file.abandon();
    return failure;
  }
  File::lastError = 0;
  file.close();
  return int32_t(File::lastError);
}
