/*
 * Runs the program from the memory check to the final clean-up. The string table is loaded first
 * and unloaded last, the default folders are set before the application starts, and stop follows
 * only a start that returned 0. The application object is deleted in both cases.
 */
#include "app/ProgramEntry.h"

#include "app/MemoryCheck.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "core/Failure.h"
#include "core/Random.h"
#include "gui/EventRouter.h"
#include "platform/SystemInfo.h"
#include "platform/UserFolders.h"

void setDefaultFolders() {
  // Must come first: it writes every path, savePath included, and would undo the user's folder set
  // below.
  setConfigurationDefaults();
  const std::string data = userFolderPath(UserFolder::Data);
  if (!data.empty()) {
    savePath = data + "/";
    saveTempPath = savePath + "temp/";
  }
}

int32_t RealWinMain(const char* commandLine) {
  // The memory check speaks through the string table.
  LoadStringTable();
  const uint64_t memory = totalMemoryBytes();
  // A system that does not tell its memory is given the benefit of the doubt.
  if (memory != 0)
    CheckTotalMemory(memory);

  seedRandomFromClock();
  setDefaultFolders();

  application = new aSystem;
  if (application == nullptr) {
    GeneralMsg("Initialization Failure!");
    return programNoApplication;
  }

  oldMouseX = -1;
  oldMouseY = -1;
  leftMouseButtonDown = 0;
  rightMouseButtonDown = 0;
  int32_t result = 0;
  if (application->start(commandLine, startScreenWidth, startScreenHeight) != 0) {
    result = programStartFailed;
  } else {
    application->run();
    application->stop();
  }

  delete application;
  application = nullptr;
  UnloadStringTable();
  return result;
}
