/*
 * Guards SDL's screen saver calls with a check that its video subsystem has been initialised.
 */
#include "platform/ScreenSaver.h"

#include <SDL2/SDL.h>

bool screenSaverEnabled() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

void setScreenSaverEnabled(bool enabled) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    return;
  if (enabled)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}
