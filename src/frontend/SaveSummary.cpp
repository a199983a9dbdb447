/*
 * Pulls the few numbers a save list needs out of two text sources, a save's packet 0 and the
 * master mission file. readSaveSummary opens the save, descends from packet to block to key, and
 * keeps nothing between calls. OperationTable holds its file open instead, so open has to succeed
 * before lookup can answer. Both stop at the first failure and return the code logisticsFail
 * gives.
 */
#include "frontend/SaveSummary.h"

#include <cstdio>

#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "core/File.h"
#include "core/PacketFile.h"

namespace {

// The campaign's master file when the folder settings name none.
constexpr const char* defaultMasterFile = "Tarvessa1.ovt";

} // namespace

int32_t readSaveSummary(const std::string& path, SaveSummary& summary) {
  // Cleared first so that a failed read can't show numbers from the save read before it. A failure
  // after MissionNumber still leaves that field filled, so the result code decides whether the
  // summary counts.
  summary = SaveSummary{};
  PacketFile file;
  if (const int32_t result = file.open(path.c_str()); result != 0)
    return result == fileNotFound
               ? logisticsFail(logisticsNoFile, " Could not find save game file ", path.c_str())
               : logisticsFail(logisticsBadFile, " could not open save game file ", path.c_str());
  // The order matters: getPacketSize speaks of the packet seekPacket has just selected, and that
  // size becomes the length of the text opened below.
  if (file.getNumPackets() < 1 || file.seekPacket(0) != 0 || file.getPacketSize() <= 0)
    return logisticsFail(logisticsBadFile, " could not find packet 0 in save game file ",
                         path.c_str());
  VarEzaFile text;
  if (text.open(&file, file.getPacketSize()) != 0)
    return logisticsFail(logisticsBadFile, " could not open save game file ", path.c_str());
  if (text.seekBlock("General") != 0)
    return logisticsFail(logisticsBadFile, " could not find General Block in save game file ",
                         path.c_str());
  if (text.readIdLong("MissionNumber", summary.missionNumber) != 0)
    return logisticsFail(logisticsBadFile, " Could not find MissionNumber in save game file ",
                         path.c_str());
  if (text.seekBlock("ResourcePoints") != 0)
    return logisticsFail(logisticsBadFile,
                         " could not find ResourcePoints Block in save game file ", path.c_str());
  if (text.readIdULong("numPoints", summary.points) != 0)
    return logisticsFail(logisticsBadFile, " Could not find numPoints in save game file ",
                         path.c_str());
  return 0;
}

int32_t OperationTable::open() {
  // Dropped before anything can fail, so a failed second open leaves lookup refusing even if the
  // first one had worked.
  opened = false;
  // Path and name are joined with nothing between them, so missionPath must end in its own
  // separator.
  const std::string name = missionName.empty() ? std::string(defaultMasterFile) : missionName;
  if (master.open((missionPath + name).c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open master mission file ");
  if (master.seekBlock("OpInfo") != 0)
    return logisticsFail(logisticsBadFile,
                         " could not find operation information in master mission file ");
  opened = true;
  return 0;
}

int32_t OperationTable::lookup(int32_t index, int32_t& operation, int32_t& mission) {
  operation = -1;
  mission = -1;
  if (!opened)
    return logisticsFail(logisticsNoFile, " could not open master mission file ");
  // Each read looks the key up from the block's start, so the order of lookups is free.
  if (master.seekBlock("OpInfo") != 0)
    return logisticsFail(logisticsBadFile,
                         " could not find operation information in master mission file ");
  char key[48];
  // Index 3 asks for "Scenario3Operation". The longest int32_t makes 28 characters, well within
  // the key.
  std::snprintf(key, sizeof key, "Scenario%iOperation", index);
  if (master.readIdLong(key, operation) != 0) {
    operation = -1;
    return logisticsFail(logisticsBadFile,
                         " could not find operation number in master mission file ");
  }
  std::snprintf(key, sizeof key, "Scenario%iMission", index);
  if (master.readIdLong(key, mission) != 0) {
    // The operation was already read, but it is withdrawn too, so the caller gets both numbers or
    // -1 twice.
    operation = -1;
    mission = -1;
    return logisticsFail(logisticsBadFile,
                         " could not find mission number in master mission file ");
  }
  return 0;
}
