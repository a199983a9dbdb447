/*
 * Carries one file in chunks. A sending object opens its source in the constructor and refills the
 * public chunk on each PrepareNextMessage call; a receiving one writes what AddBytes brings to a
 * temporary file, which finish renames to the final path. Both directions share file_, done and
 * complete_, and Abort or the destructor cleans up whatever stayed incomplete. transferId must be
 * set before a begin message or chunk is built, because both copy it.
 */
#include "net/FileTransferInfo.h"

#include <algorithm>
#include <cstring>

namespace {
// Keeps temporary names apart when one sender has several files arriving in the same folder.
uint32_t temporarySerial = 0;
} // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 63 || name.front() == '.' || name.find("..") != name.npos) {
    return false;
  }
  for (char c : name) {
    // Where char is signed, bytes from 128 up would be negative and count as control characters;
    // the cast lets them pass.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || c == '/' || c == '\\' || c == ':') {
      return false;
    }
  }
  return true;
}

FileTransferInfo::FileTransferInfo(uint32_t from, uint32_t to, std::string_view fileName,
                                   std::string_view folder, uint32_t size, Direction direction,
                                   const std::string& path)
    : fileName(fileName), folder(folder.empty() ? std::string("\\") : std::string(folder)),
      from(from), to(to), fileSize(size), direction_(direction), path_(path) {
  chunk.sender = from;
  chunk.destination = 0;
  if (direction == Sending) {
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ != nullptr && std::fseek(file_, 0, SEEK_END) == 0) {
      long length = std::ftell(file_);
      std::rewind(file_);
      fileSize = length < 0 ? 0 : static_cast<uint32_t>(std::min<long>(length, UINT32_MAX));
    }
    return;
  }
  // Without a slash, npos + 1 wraps to 0 and the prefix is empty. With "in/a.dat" from sender 7,
  // the first temporary file is "in/.receiving-7-1".
  size_t slash = path.rfind('/');
  temporary_ = path.substr(0, slash + 1) + ".receiving-" + std::to_string(from) + "-" +
               std::to_string(++temporarySerial);
  std::remove(temporary_.c_str());
  // "x": never writes through something already at that name.
  file_ = std::fopen(temporary_.c_str(), "wbx");
  // An empty file has no last byte to trigger finish, so it is put in place at once.
  if (file_ != nullptr && fileSize == 0) {
    finish();
  }
}

FileTransferInfo::~FileTransferInfo() {
  if (!complete_) {
    Abort();
  }
}

void FileTransferInfo::Abort() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (direction_ == Receiving && !complete_ && !temporary_.empty()) {
    std::remove(temporary_.c_str());
  }
}

bool FileTransferInfo::PrepareNextMessage() {
  uint32_t count = 0;
  if (file_ != nullptr && done < fileSize) {
    // A file of 250 bytes goes out as 100, 100 and 50; the third call returns true.
    count = static_cast<uint32_t>(
        std::fread(chunk.data + 9, 1, std::min(kzChunkBytes, fileSize - done), file_));
  }
  kzSetHeader(chunk.data, kzFileChunk | kzGuaranteed);
  MessageTagger::Clear(chunk.data);
  chunk.data[8] = transferId;
  chunk.size = 9 + count;
  done += count;
  if (count == 0 || done >= fileSize) {
    complete_ = true;
    if (file_ != nullptr) {
      std::fclose(file_);
      file_ = nullptr;
    }
    return true;
  }
  return false;
}

bool FileTransferInfo::finish() {
  bool ok = std::fflush(file_) == 0;
  // fclose stands first so that it runs even after a failed flush; the file must be closed before
  // the rename.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    std::remove(temporary_.c_str());
    failed_ = true;
    return false;
  }
  complete_ = true;
  return true;
}

bool FileTransferInfo::AddBytes(const uint8_t* bytes, uint32_t count) {
  if (file_ == nullptr || complete_ || failed_) {
    return false;
  }
  // Since done never passes fileSize here, the subtraction cannot wrap, whereas done + count
  // could.
  if (count > fileSize - done || std::fwrite(bytes, 1, count, file_) != count) {
    failed_ = true;
    Abort();
    return false;
  }
  done += count;
  return done == fileSize && finish();
}

std::vector<uint8_t> FileTransferInfo::CreateBeginTransferMessage() const {
  std::string text = fileName + (folder.front() == '\\' ? "" : "\\") + folder;
  std::vector<uint8_t> message(13 + text.size() + 1, 0);
  kzSetHeader(message.data(), kzFileBegin | kzGuaranteed);
  writeLE32(message.data() + 8, fileSize);
  message[12] = transferId;
  std::memcpy(message.data() + 13, text.data(), text.size());
  return message;
}
