/*
 * Runs the battle scene on the tools' screen by passing it two callbacks: paint draws and presents
 * a camera pass, goOn decides before each frame whether to continue. They share the quit flag and
 * the frame limit, which runBattleWindow sets before the run. The working folder is changed for
 * the run and restored afterwards.
 */
#include "BattleWindow.h"

#include <filesystem>
#include <system_error>

#include "BattleScene.h"
#include "BattleSound.h"
#include "ToolScreen.h"
#include "app/MainLoop.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/Camera.h"

namespace {

// One frame at fifteen a second: 1000 / 15 is 66.7, rounded up.
constexpr int64_t pacedFrameMilliseconds = 67;

int64_t frameLimit = 0;
bool quit = false;

void paint(Camera& camera) {
  InputMessage message;
  while (!quit && inputNextMessage(&message))
    quit = toolQuitMessage(message);
  _pane* pane = toolCanvas()->port()->frame();
  _pane* const savedPane = globalPane;
  _window* const savedWindow = globalWindow;
  // The tool screen's pane and window are current only while the camera renders.
  globalPane = pane;
  globalWindow = pane->window;
  camera.render();
  globalPane = savedPane;
  globalWindow = savedWindow;
  UpdateDisplay(0, 0, 0, 0, 0);
  if (frameLimit <= 0)
    clockSleep(pacedFrameMilliseconds);
}

bool goOn(long framesRun) {
  if (frameLimit <= 0) {
    // A battle without a camera 1 never paints: the messages are read here then.
    InputMessage message;
    while (!quit && inputNextMessage(&message))
      quit = toolQuitMessage(message);
  }
  // With a limit of 3, frames run at counts 0, 1 and 2, and the count of 3 stops the battle.
  return !quit && (frameLimit <= 0 || framesRun < frameLimit);
}

} // namespace

int32_t runBattleWindow(const BattleSceneOptions& options, std::FILE* out) {
  // The screen reads the palette and the cursors from the working folder.
  std::error_code error;
  // Made absolute before the working folder changes, since a relative path would then resolve
  // against the new folder.
  const std::filesystem::path folder = std::filesystem::absolute(options.folder, error);
  const std::filesystem::path before = std::filesystem::current_path(error);
  std::filesystem::current_path(folder, error);
  if (error) {
    std::fprintf(stderr, "battle: cannot enter the data folder %s\n", options.folder.c_str());
    return 1;
  }
  quit = false;
  frameLimit = exitAfterFrames();
  int32_t result = 1;
  if (openToolScreen("battle", "Ironvale battle")) {
    BattleSceneOptions inFolder = options;
    inFolder.folder = folder.string();
    {
      // The scenario ends (and purges the sound) before the sound system goes.
      const BattleSound sound(inFolder.folder);
      result = playBattleScene(inFolder, out, paint, goOn);
    }
    closeToolScreen();
  }
  std::filesystem::current_path(before, error);
  return result;
}
