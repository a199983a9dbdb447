/*
 * Moves typed keys from the mission file to the bridge and turns each failed read or write into a
 * coded error. The input and output files each have a current block: seek or present selects the
 * one read from, begin starts the one written to, and the key methods work on whichever was chosen
 * last. A caller therefore selects both before copying keys. The two block names are remembered
 * only for the error texts. The file class reports in opposite ways: its reads and seeks return 0
 * on success, its writes return 0 on failure.
 */
#include "campaign/ScenarioBridgeCopy.h"

#include <vector>

#include "campaign/LogisticsError.h"
#include "campaign/ScenarioBridge.h"
#include "core/VarEzaFile.h"

namespace bridge {

int32_t Copier::missingKey(const char* key) {
  const std::string text = " could not find " + std::string(key) + " in " + readBlock + " Block ";
  return logisticsFail(logisticsBadFile, text.c_str());
}

int32_t Copier::unwritten(const char* key) {
  const std::string text =
      " could not write " + std::string(key) + " in " + writtenBlock + " Block of bridge ";
  return logisticsFail(bridgeWriteFailed, text.c_str());
}

// The name is recorded before the search, so later error texts name the block last asked for.
int32_t Copier::seek(const std::string& name, const char* missing) {
  readBlock = name;
  if (in.seekBlock(name.c_str()) != 0)
    return logisticsFail(logisticsBadFile, missing, name.c_str());
  return 0;
}

// More than a test: when it returns true, the block is also the one the next reads come from.
bool Copier::present(const std::string& name) {
  readBlock = name;
  return in.seekBlock(name.c_str()) == 0;
}

int32_t Copier::begin(const std::string& name) {
  writtenBlock = name;
  if (out.writeBlock(name.c_str()) == 0)
    return logisticsFail(bridgeWriteFailed, " could not write block of bridge ", name.c_str());
  return 0;
}

// Reads and writes with the same type, and writes only after a successful read, so a default value
// never reaches the bridge.
int32_t Copier::copy(const KeyCopy& key) {
  int32_t read = 0;
  int32_t written = 1;
  switch (key.type) {
  case KeyType::Long: {
    int32_t value = 0;
    if ((read = in.readIdLong(key.key, value)) == 0)
      written = out.writeIdLong(key.key, value);
    break;
  }
  case KeyType::ULong: {
    uint32_t value = 0;
    if ((read = in.readIdULong(key.key, value)) == 0)
      written = out.writeIdULong(key.key, value);
    break;
  }
  case KeyType::Float: {
    float value = 0.0f;
    if ((read = in.readIdFloat(key.key, value)) == 0)
      written = out.writeIdFloat(key.key, value);
    break;
  }
  case KeyType::UChar: {
    uint8_t value = 0;
    if ((read = in.readIdUChar(key.key, value)) == 0)
      written = out.writeIdUChar(key.key, value);
    break;
  }
  case KeyType::Char: {
    int8_t value = 0;
    if ((read = in.readIdChar(key.key, value)) == 0)
      written = out.writeIdChar(key.key, value);
    break;
  }
  case KeyType::Boolean: {
    int32_t value = 0;
    if ((read = in.readIdBoolean(key.key, value)) == 0)
      written = out.writeIdBoolean(key.key, value != 0);
    break;
  }
  case KeyType::String: {
    // The limit counts characters, so the buffer has one more byte for the terminator: a limit of
    // 255 gives 256 bytes.
    std::vector<char> value(static_cast<size_t>(key.limit) + 1);
    if ((read = in.readIdString(key.key, value.data(), key.limit + 1)) == 0)
      written = out.writeIdString(key.key, value.data());
    break;
  }
  }
  // For an optional key any failed read counts as absence: nothing is written and the copy goes
  // on.
  if (read != 0)
    return key.required ? missingKey(key.key) : 0;
  return written == 0 ? unwritten(key.key) : 0;
}

// The block is looked up before it is begun, so an absent optional block leaves no empty block in
// the bridge. Keys are written in table order, whatever their order in the mission.
int32_t Copier::copyBlock(const char* name, const KeyCopy* keys, int32_t count, bool required) {
  if (!present(name))
    return required ? logisticsFail(logisticsBadFile, " could not find block ", name) : 0;
  if (const int32_t result = begin(name); result != 0)
    return result;
  for (int32_t k = 0; k < count; ++k)
    if (const int32_t result = copy(keys[k]); result != 0)
      return result;
  return 0;
}

// The read helpers take the caller's own error text, whereas the write helpers below build theirs
// from the key and the current block.
int32_t Copier::readLong(const char* key, int32_t& value, const char* missing) {
  return in.readIdLong(key, value) == 0 ? 0 : logisticsFail(logisticsBadFile, missing);
}

int32_t Copier::readULong(const char* key, uint32_t& value, const char* missing) {
  return in.readIdULong(key, value) == 0 ? 0 : logisticsFail(logisticsBadFile, missing);
}

int32_t Copier::readFloat(const char* key, float& value, const char* missing) {
  return in.readIdFloat(key, value) == 0 ? 0 : logisticsFail(logisticsBadFile, missing);
}

int32_t Copier::readText(const char* key, char* buffer, int32_t size, const char* missing) {
  return in.readIdString(key, buffer, size) == 0 ? 0 : logisticsFail(logisticsBadFile, missing);
}

// Turns the file's non-zero success into the 0 that callers chain on with ||.
int32_t Copier::writeLong(const char* key, int32_t value) {
  return out.writeIdLong(key, value) != 0 ? 0 : unwritten(key);
}
int32_t Copier::writeULong(const char* key, uint32_t value) {
  return out.writeIdULong(key, value) != 0 ? 0 : unwritten(key);
}
int32_t Copier::writeFloat(const char* key, float value) {
  return out.writeIdFloat(key, value) != 0 ? 0 : unwritten(key);
}
int32_t Copier::writeChar(const char* key, int8_t value) {
  return out.writeIdChar(key, value) != 0 ? 0 : unwritten(key);
}
int32_t Copier::writeUChar(const char* key, uint8_t value) {
  return out.writeIdUChar(key, value) != 0 ? 0 : unwritten(key);
}
int32_t Copier::writeBoolean(const char* key, bool value) {
  return out.writeIdBoolean(key, value) != 0 ? 0 : unwritten(key);
}
int32_t Copier::writeText(const char* key, const char* value) {
  return out.writeIdString(key, value) != 0 ? 0 : unwritten(key);
}
int32_t Copier::writeLongArray(const char* key, const int32_t* values, int32_t count) {
  return out.writeIdLongArray(key, values, count) != 0 ? 0 : unwritten(key);
}

} // namespace bridge
