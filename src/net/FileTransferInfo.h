#pragma once
// One file on its way between machines. The sender announces it with a begin message
// (guaranteed, so that losing it cannot lose the file) and sends its bytes in guaranteed
// chunks of at most 100 bytes that carry the begin's transfer id; the receiver matches chunks
// by sender and id and knows the file is complete when it holds the size the begin gave.
//
// Begin message, type 7 (guaranteed, to all):
//   bytes 0-7   guaranteed header
//   bytes 8-11  file size in bytes
//   byte 12     transfer id
//   bytes 13-   "name\folder", zero-terminated (no backslash when the folder starts with one)
// Chunk message, type 8 (guaranteed, to all): byte 8 transfer id, bytes 9 to 8 + n the data
// (1 <= n <= 100).
//
// A received file goes only into the home folder, under its plain base name, through a
// temporary file that is renamed when the last byte is in.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "net/KzDPMessage.h"

inline constexpr uint32_t kzChunkBytes = 100;
inline constexpr uint32_t kzDefaultFileCap = 4u << 20;

using KzFileCallback = void (*)(const char* fileName, uintptr_t user);

// True for a name a received file may take: no separator, "..", drive, control character or
// leading dot, 1 to 63 characters.
bool IsPlainFileName(std::string_view name);

class FileTransferInfo {
public:
  enum Direction { Sending, Receiving };

  // Sending: opens `path` to read and measures it. Receiving: creates the temporary file
  // beside `path` (the final name). isOpen() tells whether that worked.
  FileTransferInfo(uint32_t from, uint32_t to, std::string_view fileName, std::string_view folder,
                   uint32_t size, Direction direction, const std::string& path);
  virtual ~FileTransferInfo();
  FileTransferInfo(const FileTransferInfo&) = delete;
  FileTransferInfo& operator=(const FileTransferInfo&) = delete;

  bool isOpen() const { return file_ != nullptr || (complete_ && failed_ == false); }
  // Fills the chunk message with the next bytes; true when the file has been read whole.
  bool PrepareNextMessage();
  // Appends bytes; true when the file is complete (and in place). A chunk past the size, or a
  // failed write, marks the transfer failed.
  bool AddBytes(const uint8_t* bytes, uint32_t count);
  // The begin message, guaranteed header included.
  std::vector<uint8_t> CreateBeginTransferMessage() const;
  // Stops a transfer; a receiving one deletes its temporary file.
  void Abort();
  bool failed() const { return failed_; }

  std::string fileName;
  std::string folder;
  uint8_t transferId = 0;
  uint32_t from;
  uint32_t to;
  uint32_t fileSize;
  uint32_t done = 0;
  KzDPMessage chunk;
  KzFileCallback callback = nullptr;
  uintptr_t user = 0;

private:
  bool finish();

  Direction direction_;
  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool complete_ = false;
  bool failed_ = false;
};
