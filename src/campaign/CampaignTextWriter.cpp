/*
 * Writes one keyed text file at a time and remembers the first failure, so callers can issue a run
 * of writes without testing each. After create succeeds, the block and write methods pass their
 * results to check, and finish reports the outcome. Before create, or after finish or abandon, the
 * write methods do nothing. A text that fails or is given up is deleted from disk.
 */
#include "campaign/CampaignTextWriter.h"

#include <cstdio>

#include "app/SystemConfig.h"
#include "platform/SystemFile.h"

int32_t CampaignTextWriter::create(const std::string& name) {
  abandon();
  // The folder is made when the settings are read; a removed one is made again.
  SystemFile::makeFolder(saveTempPath.c_str());
  // The path may change only after the abandon above, which deletes the earlier unfinished text by
  // its old path.
  path = name;
  failure = 0;
  const int32_t result = file.create(path.c_str());
  if (result != 0) {
    file.close();
    SystemFile::remove(path.c_str());
    return result;
  }
  open = true;
  return 0;
}

// Later failures do not replace the first code. When the file layer has recorded no error,
// fileShortWrite stands in, so a failed write still leaves a nonzero code.
void CampaignTextWriter::check(int32_t written) {
  if (written <= 0 && failure == 0)
    failure = File::lastError != 0 ? static_cast<int32_t>(File::lastError) : fileShortWrite;
}

int32_t CampaignTextWriter::finish() {
  if (!open)
    return failure != 0 ? failure : fileNotOpen;
  if (failure != 0) {
    abandon();
    return failure;
  }
  // Cleared so that an error seen after the close can only come from the close itself.
  File::lastError = 0;
  file.close();
  open = false;
  // The end line is the last write: a text without it would read as a damaged file.
  if (File::lastError != 0) {
    failure = static_cast<int32_t>(File::lastError);
    SystemFile::remove(path.c_str());
    return failure;
  }
  return 0;
}

// A finished text is no longer open, so the destructor's call leaves it on disk.
void CampaignTextWriter::abandon() {
  if (!open)
    return;
  file.abandon();
  SystemFile::remove(path.c_str());
  open = false;
}

void CampaignTextWriter::block(const char* name) {
  if (open)
    check(file.writeBlock(name));
}

void CampaignTextWriter::block(const char* stem, int32_t index) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%d", stem, index);
  block(name);
}

void CampaignTextWriter::comment(const char* text) {
  // Writing an empty comment may give 0, which check would take as a failure, so success here
  // means not negative.
  if (open)
    check(file.writeString(text) >= 0 && file.writeString("\r\n") >= 0 ? 1 : 0);
}

void CampaignTextWriter::writeLong(const char* key, int32_t value) {
  if (open)
    check(file.writeIdLong(key, value));
}

void CampaignTextWriter::writeULong(const char* key, uint32_t value) {
  if (open)
    check(file.writeIdULong(key, value));
}

void CampaignTextWriter::writeFloat(const char* key, float value) {
  if (open)
    check(file.writeIdFloat(key, value));
}

void CampaignTextWriter::writeBool(const char* key, bool value) {
  if (open)
    check(file.writeIdBoolean(key, value));
}

void CampaignTextWriter::writeChar(const char* key, int8_t value) {
  if (open)
    check(file.writeIdChar(key, value));
}

void CampaignTextWriter::writeUChar(const char* key, uint8_t value) {
  if (open)
    check(file.writeIdUChar(key, value));
}

void CampaignTextWriter::writeString(const char* key, const char* value) {
  if (!open)
    return;
  std::string text = value != nullptr ? value : "";
  for (char& c : text) {
    if (c == '"')
      c = '\'';
    else if (c == '\r' || c == '\n')
      c = ' ';
  }
  // A line the reader could not take whole is cut rather than refused.
  const size_t room = static_cast<size_t>(ovtLineLimit) - std::string(key).size() - 8;
  // The space for the value is the line limit less the key and 8 more characters: a key of 4
  // leaves the limit minus 12.
  if (text.size() > room)
    text.resize(room);
  check(file.writeIdString(key, text.c_str()));
}

void CampaignTextWriter::writeUCharArray(const char* key, const uint8_t* values, int32_t count) {
  if (open)
    check(file.writeIdUCharArray(key, values, count));
}

int8_t cutToChar(float value) {
  // Written as a negated test so that NaN, which fails every comparison, also gives -128. Values
  // in range lose their fraction toward zero: 12.9 gives 12 and -3.7 gives -3.
  if (!(value > -128.0f))
    return -128;
  if (value > 127.0f)
    return 127;
  return static_cast<int8_t>(value);
}
