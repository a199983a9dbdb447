/*
 * Brings up the game's own subsystems through optional hooks and takes them down again; a null
 * hook skips its step. Start-up runs in the order screen saver, registry, debug windows, sound,
 * colour cycling, lobby, mission. Only a failing sound hook is returned as an error, while a
 * mission failure goes to Fatal. Shutdown is not an exact reverse: the mission goes before the
 * cycling callback, and sound goes last.
 */
#include "app/CommandLine.h"
#include "app/Registry.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "core/Failure.h"
#include "core/FastFile.h"
#include "gui/aCallback.h"
#include "platform/ScreenSaver.h"
#include "render/PaletteCycle.h"

aSubsystemHooks subsystemHooks;
int32_t launchedFromLobby = 0;
int32_t ScreenSaverActive = 0;
int32_t LowPowerActive = 0;
int32_t PowerOffActive = 0;

namespace {

aCallback* colorCallback = nullptr;

} // namespace

int32_t _userInit() {
  // The desktop's saver also governs its power saving, so one switch covers all three.
  ScreenSaverActive = screenSaverEnabled() ? 1 : 0;
  LowPowerActive = 0;
  PowerOffActive = 0;
  if (ScreenSaverActive != 0)
    setScreenSaverEnabled(false);

  WriteRegistryVersionNumber();

  if (subsystemHooks.openDebugWindows != nullptr)
    subsystemHooks.openDebugWindows();

  if (subsystemHooks.createSoundSystem != nullptr && !subsystemHooks.createSoundSystem())
    return userInitNoSound;

  // The cycling reads the preference where the application keeps it.
  colorCycleSources.paletteCycle = application != nullptr ? &application->paletteCycle : nullptr;
  colorCallback = new aCallback;
  if (colorCallback == nullptr) {
    Fatal(0, " No RAM for the colour cycling callback ");
  } else {
    colorCallback->setExec(cycleColors);
    if (application != nullptr)
      application->addCallback(colorCallback);
  }

  launchedFromLobby = 0;
  if (subsystemHooks.createLobbyMultiplayer != nullptr)
    launchedFromLobby = subsystemHooks.createLobbyMultiplayer() ? 1 : 0;

  if (subsystemHooks.createMission != nullptr) {
    // Segment 0 starts the campaign file; any other value starts the mission held in missionName.
    const char* file = globalGameSegment != 0 ? missionName.c_str() : campaignFile;
    const int32_t result = subsystemHooks.createMission(file);
    if (result != 0)
      Fatal(static_cast<uint32_t>(result), "Error initializing mission.");
  }
  return 0;
}

void _userDestroy() {
  if (subsystemHooks.closeDebugWindows != nullptr)
    subsystemHooks.closeDebugWindows();

  // The flag still holds the state found at start-up, so a saver that was already off stays off.
  if (ScreenSaverActive != 0)
    setScreenSaverEnabled(true);
  ScreenSaverActive = 0;

  if (subsystemHooks.destroyMission != nullptr)
    subsystemHooks.destroyMission();

  // Null when start-up stopped at the sound step, before the callback was made.
  if (colorCallback != nullptr) {
    // Unregistering comes before the delete, or the next runCallbacks would call through a
    // dangling pointer.
    if (application != nullptr)
      application->removeCallback(colorCallback);
    colorCallback->destroy();
    delete colorCallback;
    colorCallback = nullptr;
  }
  // This points into the application object, so it is dropped here rather than left to outlive it.
  colorCycleSources.paletteCycle = nullptr;

  if (subsystemHooks.destroyMultiplayer != nullptr)
    subsystemHooks.destroyMultiplayer();

  FastFileFini();

  if (subsystemHooks.destroySoundSystem != nullptr)
    subsystemHooks.destroySoundSystem();
}
