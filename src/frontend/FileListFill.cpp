// Filling the save and load list from its folder: the names (sorted ignoring case, so every
// machine lists them alike) and, for saved games, the summary each line shows. A save whose
// summary cannot be read stays in the list as damaged, so the player can still delete it; a
// file whose name could not have been written by a save is left out, as its name would go
// into the paths of load and delete.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "app/Strings.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/SaveName.h"
#include "frontend/FileScrollPane.h"
#include "frontend/SaveSummary.h"
#include "platform/FolderListing.h"
#include "platform/PathResolver.h"

namespace {

constexpr int32_t emptyEntryText = 897;

// Byte order of the lower-cased names, then of the names themselves, so the order is total.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb)
      return ca < cb;
  }
  if (a.size() != b.size())
    return a.size() < b.size();
  return a < b;
}

// A name the save name check leaves as it is.
bool isSafeName(const std::string& name) {
  char cleaned[saveNameMaxLength + 1] = {};
  return sanitizeSaveName(name.c_str(), cleaned, sizeof cleaned) && name == cleaned;
}

bool campaignLoaded() { return globalLogPtr != nullptr && globalLogPtr->currentMissionIndex >= 0; }

} // namespace

void FileScrollPane::freeEntries() {
  if (fileNames != nullptr)
    for (int32_t i = 0; i < fileCount; ++i)
      logFree(fileNames[i]);
  logFree(fileNames);
  logFree(operations);
  logFree(missions);
  logFree(points);
  logFree(damaged);
  fileNames = nullptr;
  operations = missions = points = nullptr;
  damaged = nullptr;
  fileCount = 0;
  hasEmptyEntry = false;
}

bool FileScrollPane::allocateEntries(int32_t count) {
  const size_t n = size_t(count);
  fileNames = static_cast<char**>(logMalloc(n * sizeof(char*)));
  damaged = static_cast<uint8_t*>(logMalloc(n));
  if (fileNames == nullptr || damaged == nullptr)
    return false;
  std::memset(fileNames, 0, n * sizeof(char*));
  std::memset(damaged, 0, n);
  if (multiplayerMode)
    return true;
  operations = static_cast<int32_t*>(logMalloc(n * sizeof(int32_t)));
  missions = static_cast<int32_t*>(logMalloc(n * sizeof(int32_t)));
  points = static_cast<int32_t*>(logMalloc(n * sizeof(int32_t)));
  if (operations == nullptr || missions == nullptr || points == nullptr)
    return false;
  std::fill_n(operations, n, -1);
  std::fill_n(missions, n, -1);
  std::fill_n(points, n, 0);
  return true;
}

void FileScrollPane::setStartDirectory(const char* path) {
  logFree(startDirectory);
  startDirectory = logCopyText(path != nullptr ? path : "", 4096);
  getAllFiles(multiplayerMode ? ".mpk" : ".sav");
}

void FileScrollPane::setMultiplayer(bool flag) {
  multiplayerMode = flag;
  getAllFiles(multiplayerMode ? ".mpk" : ".sav");
}

void FileScrollPane::getAllFiles(const char* extension) {
  closeNameField();
  freeEntries();
  const std::string ext = extension != nullptr ? extension : "";
  std::string folder = resolvePath(startDirectory != nullptr ? startDirectory : "");
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  std::vector<std::string> files;
  if (startDirectory != nullptr && !folder.empty())
    for (std::string& file : listFilesWithExtension(folder, ext))
      if (isSafeName(file.substr(0, file.size() - ext.size())))
        files.push_back(std::move(file));
  std::sort(files.begin(), files.end(), lessIgnoringCase);

  const bool emptyEntry = savePane && campaignLoaded();
  const int32_t count = int32_t(files.size()) + (emptyEntry ? 1 : 0);
  if (count == 0) {
    setSelectedFile(-1);
    return;
  }
  if (!allocateEntries(count)) {
    freeEntries();
    setSelectedFile(-1);
    return;
  }
  fileCount = count;
  hasEmptyEntry = emptyEntry;
  if (emptyEntry) {
    char label[64];
    if (cLoadString(emptyEntryText, label, sizeof label) <= 0)
      std::strcpy(label, "<empty>");
    fileNames[0] = logCopyText(label, sizeof label);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    fileNames[size_t(i) + (emptyEntry ? 1 : 0)] =
        logCopyText(file.substr(0, file.size() - ext.size()).c_str(), saveNameMaxLength + 1);
  }
  if (!multiplayerMode)
    fillSummaries(folder, files);
  if (selectedIndex >= fileCount)
    selectedIndex = -1;
  drawFiles();
}

void FileScrollPane::fillSummaries(const std::string& folder,
                                   const std::vector<std::string>& files) {
  // Listing is no operation of the player's: the failure a load or save reported stays the
  // last one, whatever the summaries say.
  const int32_t earlierCode = logisticsErrorCode();
  const std::string earlierText = logisticsErrorText();
  readSummaries(folder, files);
  if (earlierCode != 0)
    logisticsFail(earlierCode, earlierText.c_str());
  else
    clearLogisticsError();
}

void FileScrollPane::readSummaries(const std::string& folder,
                                   const std::vector<std::string>& files) {
  OperationTable table;
  // Without the master file the numbers stay unknown and the labels blank; the saves are
  // still listed.
  table.open();
  int32_t entry = 0;
  if (hasEmptyEntry) {
    table.lookup(globalLogPtr->currentMissionIndex, operations[0], missions[0]);
    points[0] = ResourcePoints;
    entry = 1;
  }
  for (const std::string& file : files) {
    SaveSummary summary;
    if (readSaveSummary(folder + file, summary) != 0) {
      damaged[entry] = 1;
    } else {
      points[entry] = int32_t(summary.points);
      // A mission the master file does not know leaves the numbers unknown.
      table.lookup(summary.missionNumber, operations[entry], missions[entry]);
    }
    ++entry;
  }
}

const char* FileScrollPane::selectedName() const {
  if (selectedIndex < 0 || selectedIndex >= fileCount || fileNames == nullptr)
    return nullptr;
  return fileNames[selectedIndex];
}

bool FileScrollPane::selectedIsEmptyEntry() const {
  if (selectedIndex < 0 || selectedIndex >= fileCount)
    return false;
  return (hasEmptyEntry && selectedIndex == 0) || isDamaged(selectedIndex);
}

bool FileScrollPane::isDamaged(int32_t index) const {
  return damaged != nullptr && index >= 0 && index < fileCount && damaged[index] != 0;
}
