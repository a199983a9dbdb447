/*
 * Holds the shared hook table and supplies fixed answers while a hook is null.
 */
#include "render/RenderHooks.h"

RenderHooks renderHooks;
int32_t gRestartRender = 0;

int32_t renderTurn() { return renderHooks.turn != nullptr ? renderHooks.turn() : 0; }

float frameSeconds() {
  return renderHooks.frameLength != nullptr ? renderHooks.frameLength() : 0.05f;
}
