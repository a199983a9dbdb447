#pragma once
// Builds fast-file archives (the format FastFile reads) for the data generator, the tests and
// the fuzz seeds. Members keep the order they were added in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FastFileWriter {
public:
  // Adds a member stored as it is. False when the name does not fit the 250-byte field.
  bool addRaw(const char* name, const uint8_t* data, size_t size);
  // Adds a member stored LZW-compressed; stored as it is when packing does not make it
  // smaller (a member whose stored size equals its real size is read as raw).
  bool addCompressed(const char* name, const uint8_t* data, size_t size);
  // Adds a member with the entry given exactly, for archives that must be malformed.
  void addEntry(const char* name, int32_t offset, int32_t storedSize, int32_t realSize,
                std::vector<uint8_t> stored);

  // The whole archive. An entry added with addEntry keeps its offset; the others get the
  // offset of their data.
  std::vector<uint8_t> bytes() const;
  // Writes the archive to `path` (spelled as the game spells paths). 0 or an error number.
  int32_t write(const char* path) const;

  size_t memberCount() const { return members.size(); }

private:
  struct Member {
    std::string name;
    std::vector<uint8_t> stored;
    int32_t realSize = 0;
    bool exactEntry = false; // addEntry: offset and stored size as given
    int32_t offset = 0;
    int32_t storedSize = 0;
  };
  std::vector<Member> members;
};
