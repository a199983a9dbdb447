// State 20: the feature picture at the demo's end, shown until any key, with its own palette
// and tune.

#include <cstdio>
#include <vector>

#include "app/aSystem.h"
#include "core/Failure.h"
#include "core/File.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/MissionServices.h"
#include "mission/MissionSettings.h"

namespace {

constexpr int32_t featureTune = 8;
constexpr int32_t featureWidth = 640;
constexpr int32_t featureHeight = 480;
// The TGA colour map: 256 entries of blue, green, red from byte 18 of the file.
constexpr size_t colourMapOffset = 18;
constexpr size_t colourMapEntries = 256;

// The picture's bytes from the art folder, else the working folder; empty when neither
// gives any. `tried` is the last path tried.
std::vector<uint8_t> readFeaturePicture(std::string& tried) {
  std::vector<uint8_t> bytes;
  for (const std::string& path :
       {std::string(artPath) + featurePictureFile, std::string(featurePictureFile)}) {
    tried = path;
    File file;
    if (file.open(path.c_str()) != 0)
      continue;
    const int32_t length = file.getLength();
    if (length <= 0)
      continue;
    bytes.resize(static_cast<size_t>(length));
    if (file.read(bytes.data(), length) != length) {
      bytes.clear();
      continue;
    }
    return bytes;
  }
  return bytes;
}

// Shows the picture: false (after the error message) when it cannot be had.
bool showFeatureScreen() {
  std::string tried;
  const std::vector<uint8_t> bytes = readFeaturePicture(tried);
  if (bytes.size() < colourMapOffset + colourMapEntries * 3) {
    char message[300];
    std::snprintf(message, sizeof message, "Error reading '%s'", tried.c_str());
    GeneralMsg(message);
    return false;
  }
  // The display takes six-bit red, green, blue.
  uint8_t palette[colourMapEntries * 3];
  for (size_t i = 0; i < colourMapEntries; ++i) {
    const uint8_t* entry = &bytes[colourMapOffset + i * 3];
    palette[i * 3] = static_cast<uint8_t>(entry[2] >> 2);
    palette[i * 3 + 1] = static_cast<uint8_t>(entry[1] >> 2);
    palette[i * 3 + 2] = static_cast<uint8_t>(entry[0] >> 2);
  }
  missionServices.showCursor(false);

  auto* screen = new aObject;
  if (screen == nullptr || screen->init(0, 0, featureWidth, featureHeight) != 0) {
    delete screen;
    return false;
  }
  aPort picture;
  if (picture.init(featurePictureFile) == 0 && screen->port() != nullptr)
    picture.copyTo(screen->port()->frame(), 0, 0, 0);
  picture.destroy();
  if (screenWindow != nullptr)
    screenWindow->addChild(screen);
  screen->ShowGUIWindow(1);
  featureScreen = screen;
  featureScreenDone = 0;
  if (application != nullptr)
    application->activatePalette(palette, 0, static_cast<int32_t>(colourMapEntries));
  return true;
}

} // namespace

void Mission::runFeatureScreen() {
  if (featureScreen == nullptr) {
    showFeatureScreen();
    return;
  }
  if (featureMusicPlaying == 0 && missionHooks.playTune != nullptr) {
    missionHooks.playTune(featureTune, false);
    featureMusicPlaying = 1;
  }
  if (featureScreenDone == 0)
    return;
  aObject* screen = featureScreen;
  featureScreen = nullptr;
  screen->destroy();
  delete screen;
  gameState = quitGame;
}
