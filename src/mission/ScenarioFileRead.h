#pragma once
// The scenario file reader's own helpers, shared by its parts (the system blocks, the pilots
// and parts, the trains, carriers and buses, the objectives and groups).
//
// Every check ends in Assert with the file's text. A failure sink may return (the user chose
// to debug on), so each helper also answers false and the reading stops there: nothing is ever
// read on from a value that was refused.

#include <cstdint>
#include <string>

#include "mission/ScenarioFile.h"

class VarEzaFile;

namespace scenario_file {

class Reader {
public:
  Reader(VarEzaFile& file, bool multiplayer) : file(file), multiplayer(multiplayer) {}

  VarEzaFile& file;
  const bool multiplayer;
  // Non-null: the terrain named by the caller stands in for the TerrainSystem block.
  const char* terrainName = nullptr;

  // Refuses the file: Assert with `text` (and `extra` after it), always false.
  bool refuse(uint32_t code, const char* text, const char* extra = nullptr) const;
  // Refuses a number `value` with a text naming where it stands (the current block).
  bool refuseNumber(int32_t value, const char* text) const;

  // A required block, refused with the reader's status.
  bool block(const std::string& name, const char* missing);
  // A required numbered block, refused with `code` (its number) in place of the status.
  bool numberedBlock(const std::string& name, const char* missing, int32_t code);
  // An optional block: whether it is there (it becomes the current block).
  bool optionalBlock(const std::string& name);
  const std::string& currentBlock() const { return current; }

  // Required keys of the current block; `missing` is the file's text for an absent key.
  // Reals must be finite: the start turns them into map cells and table places.
  bool real(const char* key, float& value, const char* missing);
  bool unsignedLong(const char* key, uint32_t& value, const char* missing);
  bool signedLong(const char* key, int32_t& value, const char* missing);
  bool unsignedChar(const char* key, uint8_t& value, const char* missing);
  bool signedChar(const char* key, int8_t& value, const char* missing);
  bool boolean(const char* key, int32_t& value, const char* missing);
  // A text of at most `limit` characters.
  bool text(const char* key, std::string& value, int32_t limit, const char* missing);

  // Optional keys: the value, or `fallback` when the key is absent. A real that is present but
  // not finite is refused (false).
  bool optionalReal(const char* key, float& value, float fallback);
  void optionalLong(const char* key, int32_t& value, int32_t fallback);
  void optionalUnsignedLong(const char* key, uint32_t& value, uint32_t fallback);
  void optionalUnsignedChar(const char* key, uint8_t& value, uint8_t fallback);
  void optionalBoolean(const char* key, int32_t& value, int32_t fallback);
  // Whether a text of at most `limit` characters is there.
  bool optionalText(const char* key, std::string& value, int32_t limit);

private:
  bool finite(const char* key, float value) const;

  std::string current;
};

// "Part%d" and the like.
std::string numbered(const char* format, int32_t number);
std::string numbered(const char* format, int32_t first, int32_t second);

// The reader's parts, each in the file's order; false once something was refused.
bool readSystemBlocks(Reader& in, ScenarioFile& out);
bool readWarriors(Reader& in, ScenarioFile& out);
bool readParts(Reader& in, ScenarioFile& out);
bool readTrains(Reader& in, ScenarioFile& out);
bool readCarriers(Reader& in, ScenarioFile& out);
bool readBuses(Reader& in, ScenarioFile& out);
bool readObjectives(Reader& in, ScenarioFile& out);
bool readGroups(Reader& in, ScenarioFile& out);

} // namespace scenario_file
