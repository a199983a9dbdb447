// File transfer: announcing and sending a file in chunks, and writing received files into the
// home folder only.

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "net/SessionManager.h"

namespace {

// Transfers one sender may have under way at once.
constexpr size_t transfersPerSender = 4;
// Chunks sent per transfer in one pass: the verify window holds any excess in order.
constexpr int chunksPerPass = 8;

} // namespace

// Announces the file to group 0 and queues it; UpdateFilesToSend sends the contents later. The
// result is the transfer id, or -1 without a session, for a name that is not plain, or for a file
// that cannot be opened or exceeds the cap.
int32_t SessionManager::BroadcastFile(const char* fileName, const char* folder,
                                      KzFileCallback callback, uintptr_t user) {
  std::lock_guard guard(lock_);
  if (fileName == nullptr || !IsPlainFileName(fileName) || localId_ == 0) {
    return -1;
  }
  std::string folderText = folder != nullptr ? folder : "";
  std::string local = folderText;
  // Only the local path gets forward slashes; the announcement keeps the folder as given. Folder
  // "maps\a" and file "x.dat" give home_ + "/maps/a/x.dat".
  std::replace(local.begin(), local.end(), '\\', '/');
  std::string path = home_ + "/" + local;
  if (!local.empty() && local.back() != '/') {
    path += "/";
  }
  path += fileName;
  auto transfer = std::make_unique<FileTransferInfo>(localId_, 0, fileName, folderText, 0,
                                                     FileTransferInfo::Sending, path);
  if (!transfer->isOpen() || transfer->fileSize > fileCap_) {
    return -1;
  }
  // The id is one byte, so 255 is followed by 0.
  transfer->transferId = nextTransferId_++;
  transfer->callback = callback;
  transfer->user = user;
  std::vector<uint8_t> begin = transfer->CreateBeginTransferMessage();
  if (begin.size() > kzMessageCapacity) {
    return -1;
  }
  SendMessageToGroupGuaranteed(0, begin.data(), static_cast<uint32_t>(begin.size()));
  const int32_t id = transfer->transferId;
  outgoing_.push_back(std::move(transfer));
  return id;
}

void SessionManager::UpdateFilesToSend() {
  std::lock_guard guard(lock_);
  for (size_t i = 0; i < outgoing_.size();) {
    FileTransferInfo& transfer = *outgoing_[i];
    bool complete = false;
    for (int n = 0; n < chunksPerPass && !complete; ++n) {
      complete = transfer.PrepareNextMessage();
      // Eight header bytes and the transfer id make 9, so a chunk of size 9 carries no file bytes
      // and is not sent.
      if (transfer.chunk.size > 9) {
        SendMessageFromInfo(&transfer.chunk);
      }
    }
    if (!complete) {
      ++i;
      continue;
    }
    // Taken out of the list before the callback, which may start another transfer or leave the
    // session and so change outgoing_. The index stays put because the next transfer moves into
    // this place. The callback means the last chunk was passed on, not that anyone has received
    // it.
    std::unique_ptr<FileTransferInfo> done = std::move(outgoing_[i]);
    outgoing_.erase(outgoing_.begin() + static_cast<ptrdiff_t>(i));
    if (done->callback != nullptr) {
      done->callback(done->fileName.c_str(), done->user);
    }
  }
}

// Reads the file size at byte 8, the transfer id at byte 12 and the text at byte 13, where the
// name ends at the first backslash: "map.bin\data" gives "map.bin".
void SessionManager::HandleFileBegin(KzDPMessage* message) {
  const uint32_t size = readLE32(message->data + 8);
  const uint8_t id = message->data[12];
  std::string text(reinterpret_cast<const char*>(message->data + 13));
  std::string name = text.substr(0, text.find('\\'));
  // The peer's folder is not used: a received file lands in the home folder, by base name.
  if (!IsPlainFileName(name)) {
    Drop(KzDrop::FileName);
    return;
  }
  if (size > fileCap_) {
    Drop(KzDrop::FileSize);
    return;
  }
  // A repeated id from one sender replaces its unfinished transfer.
  std::erase_if(incoming_, [&](const std::unique_ptr<FileTransferInfo>& t) {
    return t->from == message->sender && t->transferId == id;
  });
  // Counted after the replacement above, so a sender with four transfers may still restart one of
  // them, while a fifth id is dropped.
  size_t fromSender = std::count_if(
      incoming_.begin(), incoming_.end(),
      [&](const std::unique_ptr<FileTransferInfo>& t) { return t->from == message->sender; });
  if (fromSender >= transfersPerSender) {
    Drop(KzDrop::FileSize);
    return;
  }
  std::error_code error;
  // The error is not looked at here: if the folder is missing, the file fails to open below and is
  // counted as FileWrite.
  std::filesystem::create_directories(home_, error);
  auto transfer = std::make_unique<FileTransferInfo>(
      message->sender, localId_, name, "", size, FileTransferInfo::Receiving, home_ + "/" + name);
  transfer->transferId = id;
  if (!transfer->isOpen() || transfer->failed()) {
    Drop(KzDrop::FileWrite);
    return;
  }
  // An empty file is complete at once, as its sender sends no chunk for it; waiting in incoming_
  // it would never finish.
  if (size == 0) {
    if (fileCallback_ != nullptr) {
      fileCallback_(transfer->fileName.c_str(), fileUser_);
    }
    return;
  }
  incoming_.push_back(std::move(transfer));
}

// The id alone is not unique, since every sender counts its own, so the sender must match too.
// Chunks of a refused transfer end up here as UnknownTransfer. The message must hold at least 9
// bytes, or the length passed on would wrap.
void SessionManager::HandleFileChunk(KzDPMessage* message) {
  const uint8_t id = message->data[8];
  auto found = std::find_if(incoming_.begin(), incoming_.end(),
                            [&](const std::unique_ptr<FileTransferInfo>& t) {
                              return t->from == message->sender && t->transferId == id;
                            });
  if (found == incoming_.end()) {
    Drop(KzDrop::UnknownTransfer);
    return;
  }
  FileTransferInfo& transfer = **found;
  const bool complete = transfer.AddBytes(message->data + 9, message->size - 9);
  // Checked before completion, so a failed transfer never reaches the callback.
  if (transfer.failed()) {
    Drop(KzDrop::FileSize);
    incoming_.erase(found);
    return;
  }
  if (!complete) {
    return;
  }
  // Moved out first, so the file name stays valid even if the callback leaves the session and
  // clears incoming_.
  std::unique_ptr<FileTransferInfo> done = std::move(*found);
  incoming_.erase(found);
  if (fileCallback_ != nullptr) {
    fileCallback_(done->fileName.c_str(), fileUser_);
  }
}

// Drops the sender's unfinished transfers without calling the file callback; those of other
// senders go on.
void SessionManager::AbortTransfersFrom(uint32_t sender) {
  std::erase_if(incoming_,
                [&](const std::unique_ptr<FileTransferInfo>& t) { return t->from == sender; });
}
