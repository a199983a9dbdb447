#pragma once
// The system file handle service. Every path handed in is spelled the way the game spells it
// (backslashes, drive letters, any letter case) and goes through the path resolver first.
// Reads and writes are positioned: a handle carries no position the callers depend on, so one
// handle can be shared by a file and the child files inside it.
//
// Failures come back as the system's error number (errno; 2 is "no such file").

#include <cstddef>
#include <cstdint>

using SystemHandle = int32_t;
inline constexpr SystemHandle invalidSystemHandle = -1;

enum class SystemAccess : int32_t {
  none,      // the file must exist; reads and writes on the handle fail
  read,      // the file must exist
  readWrite, // the file must exist
};

namespace SystemFile {

// Opens an existing file. Returns the handle, or invalidSystemHandle with *error set.
SystemHandle open(const char* path, SystemAccess access, int32_t* error);
// Creates a file for reading and writing; an existing file is cut to zero length.
SystemHandle create(const char* path, int32_t* error);
void close(SystemHandle handle);

// Reads up to `count` bytes at `offset`; retries short system reads until the end of the
// file. Returns the bytes read, or minus the error number.
int64_t read(SystemHandle handle, void* buffer, size_t count, uint64_t offset);
// Writes `count` bytes at `offset`. Returns the bytes written, or minus the error number.
int64_t write(SystemHandle handle, const void* buffer, size_t count, uint64_t offset);
// Moves the handle's own position (for callers that use it); from is 0 start, 1 current,
// 2 end. Returns the new position, or minus the error number.
int64_t seek(SystemHandle handle, int64_t offset, int32_t from);
// The file's size in bytes, or minus the error number.
int64_t size(SystemHandle handle);
// Forces the file's data to the disk. Returns 0 or the error number.
int32_t sync(SystemHandle handle);

// True when the path names an existing file or folder.
bool exists(const char* path);
// Replaces `to` with `from` in one step (both in the same folder). Returns 0 or the error number.
int32_t rename(const char* from, const char* to);
// Returns 0 or the error number.
int32_t remove(const char* path);
// Forces the folder holding `path` (its entries, e.g. after a rename) to the disk.
int32_t syncFolderOf(const char* path);
// Makes a folder; an existing one is fine. Returns 0 or the error number.
int32_t makeFolder(const char* path);

} // namespace SystemFile
