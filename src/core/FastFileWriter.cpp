/*
 * Collects members in memory and lays them out as one archive image: the count, the fixed-size
 * entries, then the data blocks in the same order. addRaw and addCompressed check their input and
 * leave the offset to bytes(), while addEntry takes its numbers unchecked. write() builds the
 * image with bytes() and saves it in a single call.
 */
#include "core/FastFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/FastFile.h"
#include "core/Lzw.h"
#include "platform/SystemFile.h"

namespace {

void putLe32(uint8_t* at, int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<uint8_t>(bits >> (8 * i));
  }
}

// The comparison is strict to leave room for the terminator: 249 characters fit, 250 do not.
bool nameFits(const char* name) {
  return name != nullptr && std::strlen(name) < static_cast<size_t>(fastFileNameSize);
}

} // namespace

bool FastFileWriter::addRaw(const char* name, const uint8_t* data, size_t size) {
  if (!nameFits(name) || size > static_cast<size_t>(fastFileMaximumSize)) {
    return false;
  }
  Member member;
  member.name = name;
  if (size != 0) {
    member.stored.assign(data, data + size);
  }
  member.realSize = static_cast<int32_t>(size);
  members.push_back(std::move(member));
  return true;
}

bool FastFileWriter::addCompressed(const char* name, const uint8_t* data, size_t size) {
  if (!nameFits(name) || size > static_cast<size_t>(fastFileMaximumSize)) {
    return false;
  }
  std::vector<uint8_t> packed(LZCompressBound(size));
  int32_t packedSize = LZCompress(packed.data(), packed.size(), data, size);
  // A negative result from LZCompress also ends up here, so a packing failure still stores the
  // member.
  if (packedSize < 0 || static_cast<size_t>(packedSize) >= size) {
    return addRaw(name, data, size);
  }
  packed.resize(static_cast<size_t>(packedSize));
  Member member;
  member.name = name;
  member.stored = std::move(packed);
  member.realSize = static_cast<int32_t>(size);
  members.push_back(std::move(member));
  return true;
}

void FastFileWriter::addEntry(const char* name, int32_t offset, int32_t storedSize,
                              int32_t realSize, std::vector<uint8_t> stored) {
  Member member;
  member.name = name != nullptr ? name : "";
  member.stored = std::move(stored);
  member.realSize = realSize;
  member.exactEntry = true;
  member.offset = offset;
  member.storedSize = storedSize;
  members.push_back(std::move(member));
}

std::vector<uint8_t> FastFileWriter::bytes() const {
  // Two members of 10 and 20 bytes put the table's end at 4 + 2 * 262 = 528, their data at 528 and
  // 538, and the total at 558.
  size_t tableEnd = 4 + members.size() * fastFileEntrySize;
  size_t total = tableEnd;
  for (const Member& member : members) {
    total += member.stored.size();
  }
  // The zero fill supplies the terminator and padding after each shorter name, since only the
  // name's characters are copied in.
  std::vector<uint8_t> out(total, 0);
  putLe32(out.data(), static_cast<int32_t>(members.size()));
  size_t dataAt = tableEnd;
  for (size_t i = 0; i < members.size(); ++i) {
    const Member& member = members[i];
    uint8_t* entry = out.data() + 4 + i * fastFileEntrySize;
    int32_t storedSize =
        member.exactEntry ? member.storedSize : static_cast<int32_t>(member.stored.size());
    putLe32(entry, member.exactEntry ? member.offset : static_cast<int32_t>(dataAt));
    putLe32(entry + 4, storedSize);
    putLe32(entry + 8, member.realSize);
    // A name longer than the field (only through addEntry) fills it without a terminator.
    std::memcpy(entry + 12, member.name.data(),
                std::min(member.name.size(), static_cast<size_t>(fastFileNameSize)));
    if (!member.stored.empty()) {
      std::memcpy(out.data() + dataAt, member.stored.data(), member.stored.size());
    }
    // Advances for exact entries too: their bytes occupy the image even when the entry points
    // elsewhere, and later members' offsets must allow for them.
    dataAt += member.stored.size();
  }
  return out;
}

int32_t FastFileWriter::write(const char* path) const {
  std::vector<uint8_t> image = bytes();
  int32_t error = 0;
  SystemHandle handle = SystemFile::create(path, &error);
  if (handle == invalidSystemHandle) {
    return error;
  }
  int64_t put = SystemFile::write(handle, image.data(), image.size(), 0);
  SystemFile::close(handle);
  if (put < 0) {
    return static_cast<int32_t>(-put);
  }
  // A short write carries no system error number, so EIO stands for it.
  return put == static_cast<int64_t>(image.size()) ? 0 : EIO;
}
