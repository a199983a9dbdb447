/*
 * Finds campaign files in the save folder and reads checked pieces of them. A caller takes a path
 * from campaignFilePath, opens packet 0 as text with openCampaignText, then reads list counts and
 * numbered blocks from that text or opens later packets of the same file as profiles. The text
 * keeps its current block between calls, so the block helpers seek their own block before reading
 * a key. The helpers that return int32_t give 0 or the result of logisticsFail, and the code holds
 * no state of its own.
 */
#include "campaign/CampaignLoad.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

} // namespace

std::string campaignFilePath(const std::string& name, const std::string& extension) {
  const std::string exact = savePath + name + extension;
  if (File::fileExists(exact.c_str()))
    return exact;
  // The error code overload keeps a missing or unreadable folder from throwing on open; the loop
  // then runs zero times and the exact path is returned.
  std::error_code error;
  std::string folder = savePath;
  // Only the copy used for listing gets forward slashes; the returned path keeps savePath as it is
  // written.
  for (char& c : folder)
    if (c == '\\')
      c = '/';
  const std::string wanted = name + extension;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string found = entry.path().filename().string();
    if (sameIgnoringCase(found, wanted))
      return savePath + found;
  }
  // With no match the path names a file that does not exist, so callers must still check for it or
  // handle a failed open.
  return exact;
}

int32_t openProfilePacket(PacketFile& file, uint32_t packetNum, VarEzaFile& profile,
                          const char* missing) {
  // Packet 0 is the campaign text; a profile is never there nor past the table.
  if (packetNum >= static_cast<uint32_t>(file.getNumPackets()) - 1u || file.getNumPackets() < 2)
    return logisticsFail(logisticsBadFile, missing, " (PacketNum past the packets)");
  // With 3 packets in the file, numbers 0 and 1 pass and open packets 1 and 2, while 2 is refused.
  // An empty file needs the separate count test above, because 0 - 1u wraps to a huge limit.
  const auto packet = static_cast<int32_t>(packetNum + 1);
  if (file.seekPacket(packet) != 0 || file.getPacketSize() <= 0)
    return logisticsFail(logisticsBadFile, missing);
  if (profile.open(&file, file.getPacketSize()) != 0)
    return logisticsFail(logisticsBadFile, missing, " (the packet is not a profile)");
  return 0;
}

int32_t openCampaignText(PacketFile& file, const std::string& path, VarEzaFile& text,
                         const char* notValid, const char* noPacket, const char* noText,
                         const char* noGeneral) {
  if (const int32_t result = file.open(path.c_str()); result != 0)
    return logisticsFail(result == fileNotFound ? logisticsNoFile : logisticsBadFile, notValid,
                         path.c_str());
  if (file.getNumPackets() < 1 || file.seekPacket(0) != 0 || file.getPacketSize() <= 0)
    return logisticsFail(logisticsBadFile, noPacket);
  if (text.open(&file, file.getPacketSize()) != 0)
    return logisticsFail(logisticsBadFile, noText);
  if (text.seekBlock("General") != 0)
    return logisticsFail(logisticsBadFile, noGeneral);
  return 0;
}

int32_t readListCount(VarEzaFile& text, const char* block, const char* key, int32_t limit,
                      int32_t& count, const char* missing) {
  // Cleared first, so an absent block gives the caller's loop nothing to do.
  count = 0;
  if (text.seekBlock(block) != 0)
    return 0;
  uint32_t value = 0;
  if (text.readIdULong(key, value) != 0)
    return logisticsFail(logisticsBadFile, missing);
  // Compared unsigned before the cast: 4294967295 is refused here instead of turning into -1. The
  // limit must not be negative.
  if (value > static_cast<uint32_t>(limit))
    return logisticsFail(logisticsBadFile, missing, " (count out of range)");
  count = static_cast<int32_t>(value);
  return 0;
}

int32_t readComponentBlock(VarEzaFile& text, int32_t index, uint8_t& masterId, int32_t& count) {
  char block[32];
  std::snprintf(block, sizeof block, "Componant%d", index);
  if (text.seekBlock(block) != 0)
    return logisticsFail(logisticsBadFile, "Could not find Component Block", block);
  if (text.readIdUChar("ComponantID", masterId) != 0)
    return logisticsFail(logisticsBadFile, "Could not find Component Master ID", block);
  // The count is signed and not range checked here, nor is the master id looked up; the caller has
  // to do both.
  if (text.readIdLong("NumAvailable", count) != 0)
    return logisticsFail(logisticsBadFile, "Could not find Component numAvailable", block);
  return 0;
}
