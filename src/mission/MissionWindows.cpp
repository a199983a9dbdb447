// The in-mission window layout kept between scenarios and runs (see WindowStatusFile.h).

#include "mission/Mission.h"
#include "mission/MissionServices.h"
#include "mission/WindowStatusFile.h"
#include "platform/UserFolders.h"
#include "render/Camera.h"
#include "render/aMainWindow.h"

namespace {

// The user's settings folder, where the program keeps what the registry once held.
std::string layoutFolder() {
  return windowStatusFolder.empty() ? userFolder(UserFolder::Config) : windowStatusFolder;
}

} // namespace

void Mission::saveWindowStatus() {
  WindowStatus status;
  if (mainHolder != nullptr) {
    aObject* pane = mainHolder->GetPane(0);
    Camera* camera = pane != nullptr ? pane->GetCamera() : nullptr;
    if (camera != nullptr) {
      status.hasMainZoom = true;
      status.mainZoomed = camera->zoom != cameraFullZoom;
    }
  }
  status.tacticalMapHidden = missionServices.tacticalMapHidden();
  status.showPalette = missionServices.paletteShowing();
  const std::string folder = layoutFolder();
  if (!folder.empty())
    writeWindowStatus(folder, status);
}

void Mission::loadWindowStatus() {
  if (mainHolder != nullptr)
    mainHolder->SetTiled(0);
  missionServices.showTacticalMap();
  const std::string folder = layoutFolder();
  WindowStatus status;
  if (folder.empty() || !readWindowStatus(folder, status))
    return;
  // Only the palette's switch is read back; the zoom toggles the active pane as it opens.
  if (mainHolder != nullptr)
    mainHolder->ZoomActivePane();
  missionServices.showTacticalMap();
  missionServices.showPalette(status.showPalette);
}
