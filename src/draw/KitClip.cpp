/*
 * Turns a pane into the buffer, stride and inclusive rectangle that the drawing routines write
 * through.
 */
#include "draw/KitClip.h"

#include <algorithm>

#include "draw/KitTypes.h"

int32_t kitClipPane(const _pane* pane, KitClip& clip) {
  // Reset first, so a failed call leaves an empty clip (right -1 is below left 0).
  clip = KitClip{};
  if (pane == nullptr || pane->window == nullptr || pane->window->buffer == nullptr)
    return kitNoPane;
  const _window& window = *pane->window;
  if (window.wnd_x1 < 0 || window.wnd_y1 < 0)
    return kitNoPane;
  clip.buffer = window.buffer;
  clip.stride = window.wnd_x1 + 1;
  clip.left = std::max<int32_t>(pane->x0, 0);
  clip.top = std::max<int32_t>(pane->y0, 0);
  clip.right = std::min(pane->x1, window.wnd_x1);
  clip.bottom = std::min(pane->y1, window.wnd_y1);
  return 0;
}
