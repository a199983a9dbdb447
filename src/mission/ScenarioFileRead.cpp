/*
 * Reads typed values from a scenario file and turns a missing block, a missing key or a bad number
 * into a refusal that carries the file's text. Reader seeks a block, then reads keys from it, and
 * remembers the block's name so that refusals can say where they arose. Required reads answer
 * false after a refusal, optional ones mostly fill in a fallback, and readScenarioFile chains the
 * parts so that the first false ends the reading. Later parts rely on earlier results: readGroups
 * checks its mates against the parts already read.
 */
#include "mission/ScenarioFileRead.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/Failure.h"
#include "core/VarEzaFile.h"

namespace scenario_file {

bool Reader::refuse(uint32_t code, const char* text, const char* extra) const {
  Assert(0, code, text, extra);
  return false;
}

// The block name follows the text with a space between: a text ending in a space gets "[Part3]",
// another gets " [Part3]". The value serves as the code, so -1 is passed as 4294967295.
bool Reader::refuseNumber(int32_t value, const char* text) const {
  const std::string_view said = text;
  const std::string where = (said.empty() || said.back() != ' ' ? " [" : "[") + current + "]";
  return refuse(static_cast<uint32_t>(value), text, where.c_str());
}

bool Reader::block(const std::string& name, const char* missing) {
  // Set before the seek so that current names the missing block if the seek fails.
  current = name;
  const int32_t result = file.seekBlock(name.c_str());
  return result == 0 || refuse(static_cast<uint32_t>(result), missing);
}

bool Reader::numberedBlock(const std::string& name, const char* missing, int32_t code) {
  current = name;
  return file.seekBlock(name.c_str()) == 0 || refuse(static_cast<uint32_t>(code), missing);
}

bool Reader::optionalBlock(const std::string& name) {
  if (file.seekBlock(name.c_str()) != 0)
    return false;
  // Changed after a successful seek, so a missing optional block leaves the earlier name in
  // current.
  current = name;
  return true;
}

bool Reader::finite(const char* key, float value) const {
  if (std::isfinite(value))
    return true;
  const std::string where = std::string(key) + " [" + current + "]";
  return refuse(0, " Not a finite number: ", where.c_str());
}

bool Reader::real(const char* key, float& value, const char* missing) {
  const int32_t result = file.readIdFloat(key, value);
  if (result != 0)
    return refuse(static_cast<uint32_t>(result), missing);
  return finite(key, value);
}

bool Reader::unsignedLong(const char* key, uint32_t& value, const char* missing) {
  const int32_t result = file.readIdULong(key, value);
  return result == 0 || refuse(static_cast<uint32_t>(result), missing);
}

bool Reader::signedLong(const char* key, int32_t& value, const char* missing) {
  const int32_t result = file.readIdLong(key, value);
  return result == 0 || refuse(static_cast<uint32_t>(result), missing);
}

bool Reader::unsignedChar(const char* key, uint8_t& value, const char* missing) {
  const int32_t result = file.readIdUChar(key, value);
  return result == 0 || refuse(static_cast<uint32_t>(result), missing);
}

bool Reader::signedChar(const char* key, int8_t& value, const char* missing) {
  const int32_t result = file.readIdChar(key, value);
  return result == 0 || refuse(static_cast<uint32_t>(result), missing);
}

bool Reader::boolean(const char* key, int32_t& value, const char* missing) {
  const int32_t result = file.readIdBoolean(key, value);
  return result == 0 || refuse(static_cast<uint32_t>(result), missing);
}

bool Reader::text(const char* key, std::string& value, int32_t limit, const char* missing) {
  // One byte beyond the limit holds the terminator: a limit of 79 gives an 80-byte buffer. The
  // value is assigned after a successful read, so a refused key leaves it as it was.
  std::vector<char> buffer(static_cast<size_t>(limit) + 1, '\0');
  const int32_t result = file.readIdString(key, buffer.data(), limit + 1);
  if (result != 0)
    return refuse(static_cast<uint32_t>(result), missing);
  value = buffer.data();
  return true;
}

bool Reader::optionalReal(const char* key, float& value, float fallback) {
  // Absence is not a failure here: the fallback counts as success, and false means that a present
  // value was infinite or NaN.
  if (file.readIdFloat(key, value) != 0) {
    value = fallback;
    return true;
  }
  return finite(key, value);
}

void Reader::optionalLong(const char* key, int32_t& value, int32_t fallback) {
  if (file.readIdLong(key, value) != 0)
    value = fallback;
}

void Reader::optionalUnsignedLong(const char* key, uint32_t& value, uint32_t fallback) {
  if (file.readIdULong(key, value) != 0)
    value = fallback;
}

void Reader::optionalUnsignedChar(const char* key, uint8_t& value, uint8_t fallback) {
  if (file.readIdUChar(key, value) != 0)
    value = fallback;
}

void Reader::optionalBoolean(const char* key, int32_t& value, int32_t fallback) {
  if (file.readIdBoolean(key, value) != 0)
    value = fallback;
}

bool Reader::optionalText(const char* key, std::string& value, int32_t limit) {
  std::vector<char> buffer(static_cast<size_t>(limit) + 1, '\0');
  if (file.readIdString(key, buffer.data(), limit + 1) != 0)
    return false;
  value = buffer.data();
  return true;
}

// The format must take exactly one int; a name longer than 63 characters is cut to fit the buffer.
std::string numbered(const char* format, int32_t number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

std::string numbered(const char* format, int32_t first, int32_t second) {
  char name[64];
  std::snprintf(name, sizeof name, format, first, second);
  return name;
}

} // namespace scenario_file

int32_t scenarioCommanders(bool multiplayer, int32_t alliedTeam) {
  if (multiplayer)
    return 6;
  return alliedTeam != 0 ? 3 : 2;
}

void readScenarioFile(VarEzaFile& file, bool multiplayer, ScenarioFile& out) {
  readScenarioFile(file, multiplayer, out, nullptr);
}

void readScenarioFile(VarEzaFile& file, bool multiplayer, ScenarioFile& out,
                      const char* terrainName) {
  using namespace scenario_file;
  // Clears what an earlier reading left, so a refused file leaves defaults in the fields not yet
  // reached.
  out = ScenarioFile{};
  Reader in(file, multiplayer);
  in.terrainName = terrainName;
  // Each part stops at its first refusal, and so does the whole.
  if (!readSystemBlocks(in, out) || !readWarriors(in, out) || !readParts(in, out) ||
      !readTrains(in, out) || !readCarriers(in, out) || !readBuses(in, out) ||
      !readObjectives(in, out) || !readGroups(in, out))
    return;
  // The block's presence alone sets the flag; its keys are not read.
  out.outputEnabled = file.seekBlock("Output") == 0;
}
