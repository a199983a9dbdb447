/*
 * Holds the global interface pointer and puts questions and sounds through missionHooks, where an
 * unset hook means single player or silence.
 */
#include "mission/InterfaceObject.h"

#include "mission/MissionHooks.h"

InterfaceObject* theInterface = nullptr;

bool interfaceMultiplayer() {
  return missionHooks.multiplayer != nullptr && missionHooks.multiplayer();
}

bool interfaceMultiplayerClient() {
  // Without an isServer hook, a machine in a multiplayer game counts as a client.
  return interfaceMultiplayer() && !(missionHooks.isServer != nullptr && missionHooks.isServer());
}

void interfaceSound(int32_t effect) {
  if (missionHooks.playEffect != nullptr)
    missionHooks.playEffect(effect);
}
