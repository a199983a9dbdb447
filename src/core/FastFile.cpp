/*
 * Reads members out of archives and keeps the table of opened archives. FastFile::open loads and
 * checks the entry table once; after that openFast turns a name into an index, and seekFast,
 * readFast, sizeFast and closeFast work on that index while the member is marked in use. Reads
 * pass explicit offsets, so members share one system handle without disturbing each other.
 * FastFileTableInit must run before FastFileInit can add an archive; FastFileFind then searches
 * the slots in order, and FastFileFini frees them.
 */
#include "core/FastFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

#include "core/LzPacketBuffer.h"
#include "core/Lzw.h"

FastFile** fastFiles = nullptr;
int32_t numFastFiles = 0;
int32_t maxFastFiles = 0;
int32_t ffLastError = 0;

namespace {

// Assembles the value from single bytes, so neither host byte order nor alignment matters: 06 01
// 00 00 gives 6 + 256 = 262. A top byte of 0x80 or more gives a negative number, which open()
// refuses for counts, offsets and sizes.
int32_t readLe32(const uint8_t* bytes) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
      (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

} // namespace

FastFile::~FastFile() { close(); }

// Passes the error through, so a failing step of open() can undo everything and return in one
// statement.
int32_t FastFile::fail(int32_t error) {
  close();
  return error;
}

int32_t FastFile::open(const char* name) {
  close();
  if (name == nullptr) {
    return ENOENT;
  }
  size_t nameLength = std::strlen(name);
  fileName = static_cast<char*>(std::malloc(nameLength + 1));
  if (fileName == nullptr) {
    return fastFileNoMemory;
  }
  std::memcpy(fileName, name, nameLength + 1);

  int32_t error = 0;
  handle = SystemFile::open(name, SystemAccess::read, &error);
  if (handle == invalidSystemHandle) {
    return fail(error);
  }
  // A negative size is minus the system's error number, hence the sign change.
  fileSize = SystemFile::size(handle);
  if (fileSize < 0) {
    return fail(static_cast<int32_t>(-fileSize));
  }

  uint8_t countBytes[4];
  int64_t got = SystemFile::read(handle, countBytes, 4, 0);
  if (got < 0) {
    return fail(static_cast<int32_t>(-got));
  }
  if (got != 4) {
    return fail(fastFileCorrupt);
  }
  int32_t count = readLe32(countBytes);
  // Two members need 4 + 2 * 262 = 528 bytes. The product is 64-bit so a huge count cannot wrap,
  // and the check comes before the allocations so that the file's real size bounds them.
  if (count < 0 || 4 + int64_t{fastFileEntrySize} * count > fileSize) {
    return fail(fastFileCorrupt);
  }
  // An empty archive is valid: it stays open with `files` null, which close() allows for.
  if (count == 0) {
    filePosition = 4;
    return 0;
  }

  size_t tableBytes = static_cast<size_t>(count) * fastFileEntrySize;
  auto* raw = static_cast<uint8_t*>(std::malloc(tableBytes));
  auto* entries = new (std::nothrow) FastFileEntry[static_cast<size_t>(count)];
  files = new (std::nothrow) MemberRecord[static_cast<size_t>(count)];
  // The entries are not attached to the records yet, so close() could not find them and they must
  // be freed here. `files` is already a field and is left to close().
  if (raw == nullptr || entries == nullptr || files == nullptr) {
    std::free(raw);
    delete[] entries;
    return fail(fastFileNoMemory);
  }
  // The entries hang off the records; until every one is checked the table is not counted,
  // so a failure below frees them through close() without the archive ever holding members.
  for (int32_t i = 0; i < count; ++i) {
    files[i].entry = &entries[i];
  }
  got = SystemFile::read(handle, raw, tableBytes, 4);
  if (got != static_cast<int64_t>(tableBytes)) {
    std::free(raw);
    return fail(got < 0 ? static_cast<int32_t>(-got) : fastFileCorrupt);
  }
  numFiles = count;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* at = raw + static_cast<size_t>(i) * fastFileEntrySize;
    FastFileEntry& entry = entries[i];
    entry.offset = readLe32(at);
    entry.storedSize = readLe32(at + 4);
    entry.realSize = readLe32(at + 8);
    std::memcpy(entry.name, at + 12, fastFileNameSize);
    bool terminated = std::memchr(entry.name, 0, fastFileNameSize) != nullptr;
    // The sum is 64-bit so that large offsets cannot wrap. A member at 528 with 100 stored bytes
    // needs a file of at least 628.
    bool inside = entry.offset >= 0 && entry.storedSize >= 0 &&
                  int64_t{entry.offset} + entry.storedSize <= fileSize;
    bool sized = entry.realSize >= 0 && entry.realSize <= fastFileMaximumSize;
    if (!terminated || !inside || !sized) {
      std::free(raw);
      return fail(fastFileCorrupt);
    }
  }
  std::free(raw);
  filePosition = 4 + static_cast<int64_t>(tableBytes);
  return 0;
}

// Puts every field back to its unopened state, so it may be called on an archive that is already
// closed or only partly opened.
void FastFile::close() {
  if (handle != invalidSystemHandle) {
    SystemFile::close(handle);
    handle = invalidSystemHandle;
  }
  std::free(fileName);
  fileName = nullptr;
  if (files != nullptr) {
    // All entries live in one block, the first record's.
    delete[] files[0].entry;
    delete[] files;
    files = nullptr;
  }
  numFiles = 0;
  fileSize = 0;
  filePosition = 0;
}

bool FastFile::validIndex(int32_t index) const {
  return index >= 0 && index < numFiles && files[index].inUse != 0;
}

const FastFileEntry* FastFile::entry(int32_t index) const {
  return index >= 0 && index < numFiles ? files[index].entry : nullptr;
}

// A member has a single record, so opening it again rewinds it for whoever already holds its
// index.
int32_t FastFile::openFast(const char* path) {
  if (path == nullptr) {
    return -1;
  }
  for (int32_t i = 0; i < numFiles; ++i) {
    if (strcasecmp(files[i].entry->name, path) == 0) {
      files[i].inUse = 1;
      files[i].position = 0;
      return i;
    }
  }
  return -1;
}

void FastFile::closeFast(int32_t index) {
  if (validIndex(index)) {
    files[index].inUse = 0;
    files[index].position = 0;
  }
}

// The end itself is a valid target. In a member of 100 bytes, -10 from the end gives 90; from
// there +10 gives 100, while +11 is refused and leaves the position as it was.
int32_t FastFile::seekFast(int32_t index, int32_t offset, int32_t from) {
  if (!validIndex(index)) {
    return fastFileNotOpen;
  }
  MemberRecord& record = files[index];
  int64_t size = record.entry->realSize;
  int64_t target;
  switch (from) {
  case 0:
    target = offset;
    break;
  case 1:
    target = int64_t{record.position} + offset;
    break;
  case 2:
    if (offset > 0) {
      return fastFileSeekOutside;
    }
    target = size + offset;
    break;
  default:
    return fastFileSeekOutside;
  }
  if (target < 0 || target > size) {
    return fastFileSeekOutside;
  }
  record.position = static_cast<int32_t>(target);
  filePosition = int64_t{record.entry->offset} + target;
  return record.position;
}

int32_t FastFile::readFast(int32_t index, void* buffer, int32_t count) {
  if (!validIndex(index)) {
    return fastFileNotOpen;
  }
  if (buffer == nullptr || count < 0) {
    return 0;
  }
  MemberRecord& record = files[index];
  const FastFileEntry& member = *record.entry;

  if (member.storedSize == member.realSize) {
    // With a real size of 100 and the position at 90, a request for 20 bytes is cut to 10.
    int32_t left = member.realSize - record.position;
    int32_t wanted = count < left ? count : left;
    if (wanted <= 0) {
      return 0;
    }
    int64_t got = SystemFile::read(handle, buffer, static_cast<size_t>(wanted),
                                   static_cast<uint64_t>(member.offset) +
                                       static_cast<uint64_t>(record.position));
    if (got < 0) {
      return static_cast<int32_t>(got);
    }
    record.position += static_cast<int32_t>(got);
    filePosition = int64_t{member.offset} + record.position;
    return static_cast<int32_t>(got);
  }

  // A compressed member is unpacked whole or not at all; its position is neither used nor moved.
  if (count < member.realSize) {
    return 0;
  }
  uint32_t stored = static_cast<uint32_t>(member.storedSize);
  uint8_t* staging = LZPacketBufferReserve(stored == 0 ? 1 : stored);
  if (staging == nullptr) {
    return 0;
  }
  int64_t got = SystemFile::read(handle, staging, stored, static_cast<uint64_t>(member.offset));
  if (got < 0) {
    return static_cast<int32_t>(got);
  }
  filePosition = int64_t{member.offset} + got;
  if (got != static_cast<int64_t>(stored)) {
    return 0;
  }
  int32_t unpacked = LZDecomp(static_cast<uint8_t*>(buffer), static_cast<size_t>(member.realSize),
                              staging, stored);
  // A stream that unpacks to another length is reported as 0, though `buffer` may already have
  // been written to.
  return unpacked == member.realSize ? unpacked : 0;
}

int32_t FastFile::sizeFast(int32_t index) const {
  return validIndex(index) ? files[index].entry->realSize : -1;
}

bool FastFileTableInit(int32_t slots) {
  FastFileFini();
  if (slots <= 0) {
    return true;
  }
  // Zeroed slots matter: FastFileFini deletes all of them, and deleting a null pointer does
  // nothing.
  fastFiles = static_cast<FastFile**>(std::calloc(static_cast<size_t>(slots), sizeof(FastFile*)));
  if (fastFiles == nullptr) {
    return false;
  }
  maxFastFiles = slots;
  return true;
}

int FastFileInit(const char* name) {
  if (fastFiles == nullptr || numFastFiles >= maxFastFiles) {
    ffLastError = -1;
    return 0;
  }
  auto* archive = new (std::nothrow) FastFile;
  if (archive == nullptr) {
    ffLastError = fastFileNoMemory;
    return 0;
  }
  // The archive enters the table before it is opened, so FastFileFini also frees one that failed.
  // Having no members, it is passed over by FastFileFind.
  fastFiles[numFastFiles++] = archive;
  int32_t result = archive->open(name);
  if (result != 0) {
    ffLastError = result;
    return 0;
  }
  return 1;
}

FastFile* FastFileFind(const char* path) {
  if (fastFiles == nullptr) {
    return nullptr;
  }
  for (int32_t i = 0; i < numFastFiles; ++i) {
    // A match leaves the member marked in use, so the caller has to close it; calling openFast
    // again on the returned archive yields the index.
    if (fastFiles[i] != nullptr && fastFiles[i]->openFast(path) != -1) {
      return fastFiles[i];
    }
  }
  return nullptr;
}

// Pointers obtained from FastFileFind are dangling after this. The resets let it run with no
// table, as on the first FastFileTableInit.
void FastFileFini() {
  if (fastFiles != nullptr) {
    for (int32_t i = 0; i < maxFastFiles; ++i) {
      delete fastFiles[i];
    }
    std::free(fastFiles);
  }
  fastFiles = nullptr;
  numFastFiles = 0;
  maxFastFiles = 0;
}
