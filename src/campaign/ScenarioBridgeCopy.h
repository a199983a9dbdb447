#pragma once
// Key-by-key copying from a mission file into its bridge: each key is read with its own type
// and written back with the same type, so the bridge reads as the mission file did. Every
// failure becomes the coded error naming the key and its block.

#include <cstdint>
#include <string>

class VarEzaFile;

namespace bridge {

enum class KeyType { Long, ULong, Float, UChar, Char, Boolean, String };

struct KeyCopy {
  const char* key;
  KeyType type;
  int32_t limit = 0;    // strings: characters at most
  bool required = true; // else copied only when present
};

class Copier {
public:
  Copier(VarEzaFile& in, VarEzaFile& out) : in(in), out(out) {}

  // Makes `name` the block read from; the coded error `missing` when it is not there.
  int32_t seek(const std::string& name, const char* missing);
  bool present(const std::string& name);
  // Starts a block of the bridge.
  int32_t begin(const std::string& name);
  // Copies one key of the current block into the block being written.
  int32_t copy(const KeyCopy& key);
  // Copies a whole block that has the same name in both files.
  int32_t copyBlock(const char* name, const KeyCopy* keys, int32_t count, bool required = true);

  int32_t readLong(const char* key, int32_t& value, const char* missing);
  int32_t readULong(const char* key, uint32_t& value, const char* missing);
  int32_t readFloat(const char* key, float& value, const char* missing);
  int32_t readText(const char* key, char* buffer, int32_t size, const char* missing);

  int32_t writeLong(const char* key, int32_t value);
  int32_t writeULong(const char* key, uint32_t value);
  int32_t writeFloat(const char* key, float value);
  int32_t writeChar(const char* key, int8_t value);
  int32_t writeUChar(const char* key, uint8_t value);
  int32_t writeBoolean(const char* key, bool value);
  int32_t writeText(const char* key, const char* value);
  int32_t writeLongArray(const char* key, const int32_t* values, int32_t count);

  // The texts " could not find KEY in BLOCK Block " and " could not write ... ".
  int32_t missingKey(const char* key);
  int32_t unwritten(const char* key);

  VarEzaFile& in;
  VarEzaFile& out;
  std::string readBlock;
  std::string writtenBlock;
};

} // namespace bridge
