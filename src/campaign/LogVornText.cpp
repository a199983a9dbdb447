/*
 * Fetches descriptions, class names and structure values for campaign records. Texts pass through
 * a stack buffer and come back as heap copies that the caller owns, while readCutString fills a
 * buffer of the caller's. Each file is opened for a single call and nothing is cached, so the
 * functions can be called in any order.
 */
#include "campaign/LogVornText.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"

namespace {

constexpr const char* descriptionPrefix = "%fc4";
constexpr const char* bodyLocationKeys[8] = {"Head",    "CenterTorso", "LeftTorso", "RightTorso",
                                             "LeftArm", "RightArm",    "LeftLeg",   "RightLeg"};

// The copy holds at most 255 characters, the most the buffer can take with its terminator.
char* copyTableText(int32_t number) {
  char text[256];
  cLoadString(number, text, sizeof text);
  return logCopyText(text, sizeof text - 1);
}

} // namespace

int32_t loadLogDescription(int32_t index, char** out) {
  VarEzaFile file;
  if (file.open((objectPath + "desc.ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, "Could not open description file");
  char blockName[24];
  std::snprintf(blockName, sizeof blockName, "Desc%d", index);
  // A missing block counts as success and `out` is not written, so the caller must have set it to
  // null beforehand.
  if (file.seekBlock(blockName) != 0)
    return 0;
  // An Ovt line is shorter than the buffer, so every string read fits whole.
  char text[descriptionTextLimit + 1];
  if (file.readIdString("DescString", text, sizeof text) != 0)
    return logisticsFail(logisticsBadFile, "Could not read description string");
  const std::string whole = std::string(descriptionPrefix) + text;
  *out = logCopyText(whole.c_str(), whole.size());
  if (*out == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for description");
  return 0;
}

char* loadLogTableText(int32_t number) { return copyTableText(languageOffset + number); }

char* loadLogTableTextRaw(int32_t number) { return copyTableText(number); }

int32_t readCutString(VarEzaFile* file, const char* key, char* buffer, int32_t limit) {
  // Ovt lines are at most ovtLineLimit characters, so this buffer takes any value whole.
  char whole[ovtLineLimit + 2];
  const int32_t result = file->readIdString(key, whole, sizeof whole);
  if (result != 0)
    return result;
  // strncpy adds no terminator when the value fills the limit, so the next line does. With a limit
  // of 19, a 25 character value keeps its first 19 and buffer[19] ends it.
  std::strncpy(buffer, whole, static_cast<size_t>(limit));
  buffer[limit] = '\0';
  return 0;
}

int32_t checkObjectPackage() {
  PacketFile package;
  if (package.open((objectPath + "object2.pak").c_str()) != 0)
    return logisticsNoFile;
  return 0;
}

int32_t readInternalMaxima(uint32_t chassis, uint8_t (*maxima)[2], int32_t locations) {
  PacketFile package;
  if (package.open((objectPath + "object2.pak").c_str()) != 0)
    return logisticsNoFile;
  // The unsigned test comes first because a chassis of 0x80000000 would turn negative in the cast
  // and slip under the packet count.
  if (chassis > 0x7FFFFFFFu || static_cast<int32_t>(chassis) >= package.getNumPackets() ||
      package.seekPacket(static_cast<int32_t>(chassis)) != 0)
    return logisticsBadPackage;
  const int32_t size = package.getPacketSize();
  if (size <= 0)
    return logisticsBadPackage;
  VarEzaFile type;
  if (type.open(&package, size) != 0 || type.seekBlock("InternalStructure") != 0)
    return logisticsBadPackage;
  // Only column 0 is written; the current values in column 1 are left alone. When a key is
  // missing, the locations before it have already been filled, so a caller should discard the
  // array on failure.
  for (int32_t i = 0; i < locations && i < 8; ++i)
    if (type.readIdUChar(bodyLocationKeys[i], maxima[i][0]) != 0)
      return logisticsBadPackage;
  return 0;
}
