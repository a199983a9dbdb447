#pragma once
// A data folder of the controller's own files for the tests: the component tables, the
// game-system blocks and a mission with a "Campaign" block, with the folder settings pointing
// into it while the fixture lives.

#include <cstdint>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace logtest {

std::string objsortText(int32_t lines);
std::string gameSystemText(const std::string& warriorExtra = "");
// A mission file whose "Campaign" block has `zones` drop zones of `slots` slots each.
std::string missionText(int32_t zones = 3, int32_t slots = 4);

class DataFolder {
public:
  DataFolder();
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // `relative` below the data folder, e.g. "data/missions/x.ovt".
  void write(const std::string& relative, const std::string& text) const;
  void remove(const std::string& relative) const;

  testsupport::TempFolder temp;

private:
  std::vector<std::string> savedFolders;
  std::string savedArt;
  uint32_t savedHeapSize = 0;
};

} // namespace logtest
