/*
 * Saves and loads the window layout as named booleans in one block. Saving depends on its order:
 * the temporary file is filled and closed, flushed to disk and renamed over the layout, and then
 * the folder is synced. A failure between creation and rename removes the temporary file and
 * returns false. Loading reads the layout file directly and changes the caller's status key by
 * key.
 */
#include "mission/WindowStatusFile.h"

#include "core/VarEzaFile.h"
#include "mission/MissionSettings.h"
#include "platform/SystemFile.h"

namespace {

// An empty folder gives the bare name, and a folder ending in either slash gets no second one.
std::string pathIn(const std::string& folder, const char* name) {
  if (folder.empty())
    return name;
  const char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

// The written file's bytes reach the disk before the rename makes them the layout.
bool syncFile(const std::string& path) {
  int32_t error = 0;
  const SystemHandle handle = SystemFile::open(path.c_str(), SystemAccess::readWrite, &error);
  if (handle == invalidSystemHandle)
    return false;
  const bool synced = SystemFile::sync(handle) == 0;
  SystemFile::close(handle);
  return synced;
}

} // namespace

std::string windowStatusPath(const std::string& folder) { return pathIn(folder, windowStatusFile); }

bool writeWindowStatus(const std::string& folder, const WindowStatus& status) {
  const std::string temp = pathIn(folder, windowStatusTempFile);
  {
    VarEzaFile file;
    if (file.create(temp.c_str()) != 0)
      return false;
    bool written = file.writeBlock("Info") > 0;
    if (status.hasMainZoom)
      written = written && file.writeIdBoolean("MainZoomed", status.mainZoomed) > 0;
    // The && stops further writes after the first failure, and that failure is kept for the test
    // below.
    written = written && file.writeIdBoolean("TacHidden", status.tacticalMapHidden) > 0;
    written = written && file.writeIdBoolean("ShowPalette", status.showPalette) > 0;
    // Errors of the close are read from this shared value, so it is cleared first to keep an older
    // error from failing a good write.
    File::lastError = 0;
    file.close();
    if (!written || File::lastError != 0) {
      SystemFile::remove(temp.c_str());
      return false;
    }
  }
  if (!syncFile(temp) || SystemFile::rename(temp.c_str(), windowStatusPath(folder).c_str()) != 0) {
    SystemFile::remove(temp.c_str());
    return false;
  }
  // The new layout is already in place here, so the result of this sync does not change the
  // answer.
  SystemFile::syncFolderOf(windowStatusPath(folder).c_str());
  return true;
}

bool readWindowStatus(const std::string& folder, WindowStatus& status) {
  VarEzaFile file;
  if (file.open(windowStatusPath(folder).c_str()) != 0 || file.seekBlock("Info") != 0)
    return false;
  int32_t value = 0;
  if (file.readIdBoolean("MainZoomed", value) == 0) {
    status.hasMainZoom = true;
    status.mainZoomed = value != 0;
  }
  if (file.readIdBoolean("TacHidden", value) == 0)
    status.tacticalMapHidden = value != 0;
  if (file.readIdBoolean("ShowPalette", value) == 0)
    status.showPalette = value != 0;
  return true;
}
