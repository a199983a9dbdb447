/*
 * Passes the battle key and the per-frame callbacks on through guiHooks; adding or removing a
 * callback gives -1 while its hook is null.
 */
#include "app/GameLayerHooks.h"

#include "gui/GuiInput.h"

void setDeveloperBattleKey(void (*start)()) { guiHooks.developerBattle = start; }

int32_t addGameFrameCallback(void (*function)()) {
  return guiHooks.addFrameCallback != nullptr ? guiHooks.addFrameCallback(function) : -1;
}

int32_t removeGameFrameCallback(void (*function)()) {
  return guiHooks.removeFrameCallback != nullptr ? guiHooks.removeFrameCallback(function) : -1;
}
