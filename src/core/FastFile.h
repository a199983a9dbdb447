#pragma once
// Fast-file archives: one read-only file holding many data files (members), each stored raw
// or LZW-compressed. The archives are opened at start-up; File::open asks them for a member
// whenever a file is not on disk.
//
// Layout (32-bit little-endian):
//   0    member count n
//   4    n entries of 262 bytes: data offset, stored size, real size, 250-byte name (zero-ended)
//   ...  member data at the entries' offsets
// A member whose stored size equals its real size is stored as it is; otherwise its data is
// an LZW stream that unpacks to the real size.
//
// Everything read from the archive is checked when it is opened: the count against the file
// size, every name's terminator, every member's data range against the file, and the real
// size against fastFileMaximumSize. An archive failing any check holds no members.

#include <cstdint>

#include "platform/SystemFile.h"

inline constexpr int32_t fastFileEntrySize = 262;
inline constexpr int32_t fastFileNameSize = 250;
// Largest real (unpacked) size of a member the reader accepts.
inline constexpr int32_t fastFileMaximumSize = 256 * 1024 * 1024;

// The archive's header, entries or member ranges are inconsistent with its size.
inline constexpr int32_t fastFileCorrupt = static_cast<int32_t>(0xBADF0020u);
// No memory for the archive's tables.
inline constexpr int32_t fastFileNoMemory = static_cast<int32_t>(0xBADF0021u);
// seekFast outside the member (as File::seek).
inline constexpr int32_t fastFileSeekOutside = static_cast<int32_t>(0xBADF0008u);
// Index out of range or member not open.
inline constexpr int32_t fastFileNotOpen = static_cast<int32_t>(0xBADF0010u);

struct FastFileEntry {
  int32_t offset = 0;
  int32_t storedSize = 0;
  int32_t realSize = 0;
  char name[fastFileNameSize] = {};
};

class FastFile {
public:
  FastFile() = default;
  ~FastFile();
  FastFile(const FastFile&) = delete;
  FastFile& operator=(const FastFile&) = delete;

  // Opens the archive and reads its entries. 0, the system's error number, fastFileCorrupt
  // or fastFileNoMemory; on failure the archive holds no members.
  int32_t open(const char* name);
  void close();

  // Index of the first member named `path` (any letter case), opened at position 0; -1 when
  // there is none.
  int32_t openFast(const char* path);
  void closeFast(int32_t index);
  // from 0 start, 1 current, 2 end. The new position, fastFileNotOpen, fastFileSeekOutside.
  int32_t seekFast(int32_t index, int32_t offset, int32_t from);
  // Raw member: up to `count` bytes at the member's position (stops at the member's end).
  // Compressed member: the whole member unpacked into `buffer` (`count` must be at least the
  // real size); 0 when it does not unpack to exactly the real size or no staging buffer can
  // be had. fastFileNotOpen for a bad index; minus the system's error number on a read failure.
  int32_t readFast(int32_t index, void* buffer, int32_t count);
  // The member's real size; -1 for an index out of range or a closed member.
  int32_t sizeFast(int32_t index) const;

  int32_t memberCount() const { return numFiles; }
  const FastFileEntry* entry(int32_t index) const;
  const char* archiveName() const { return fileName; }
  bool isOpen() const { return handle != invalidSystemHandle; }

private:
  struct MemberRecord {
    int32_t inUse = 0;
    int32_t position = 0;
    FastFileEntry* entry = nullptr;
  };

  bool validIndex(int32_t index) const;
  int32_t fail(int32_t error);

  int32_t numFiles = 0;
  MemberRecord* files = nullptr;
  char* fileName = nullptr;
  SystemHandle handle = invalidSystemHandle;
  int64_t fileSize = 0;
  int64_t filePosition = 0;
};

// The archive table, filled at start-up from the "FastFiles" block of the configuration.
extern FastFile** fastFiles;
extern int32_t numFastFiles;
extern int32_t maxFastFiles;
// The last archive opening error; -1 when the table was full.
extern int32_t ffLastError;

// Allocates and clears a table of `slots` archive slots (any earlier table is closed first).
// False when the table cannot be had; `slots` <= 0 leaves no table.
bool FastFileTableInit(int32_t slots);
// Opens archive `name` into the next slot: 1 when it opened, 0 otherwise (ffLastError tells
// why; -1 when the table is full or missing). An archive that fails keeps its slot.
int FastFileInit(const char* name);
// The first archive, in slot order, holding a member named `path` (left open in it).
FastFile* FastFileFind(const char* path);
// Closes and deletes every archive and frees the table.
void FastFileFini();
