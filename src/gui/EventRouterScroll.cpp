/*
 * Turns the scroll state supplied by a hook into at most one camera step and one tactical-map step
 * per call of ScrollScreen. A keyboard direction takes the place of the pointer, which scrolls
 * only after staying outside scrollRect for scrollStart milliseconds. scrollWait keeps the start
 * of that stay from one call to the next.
 */
#include "gui/EventRouter.h"
#include "gui/GuiClock.h"
#include "gui/GuiInput.h"

// Right and bottom are exclusive, so at first columns 1 to 635 and rows 1 to 475 count as inside.
RECT scrollRect{1, 1, 640 - 4, 480 - 4};
int64_t scrollWait = 0;

namespace {

// Steps by direction, 0 to 7 clockwise from up; y grows downward.
constexpr int32_t stepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t stepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

bool validDirection(int32_t direction) { return direction >= 0 && direction < 8; }

// The step of the pointer resting on or beyond an edge, once the wait allows it.
void edgeStep(const aScrollState& state, int32_t speed, int32_t* dx, int32_t* dy) {
  const int32_t x = AG_mouseX.load(std::memory_order_relaxed);
  const int32_t y = AG_mouseY.load(std::memory_order_relaxed);
  const bool inside =
      x >= scrollRect.left && x < scrollRect.right && y >= scrollRect.top && y < scrollRect.bottom;
  if (inside) {
    scrollWait = 0;
    return;
  }
  // The wait is not restarted after a step: once scrollStart has passed, each call steps until the
  // pointer comes back inside.
  const int64_t now = guiMilliseconds();
  if (scrollWait == 0) {
    // 0 means "not waiting", so a clock that reads 0 starts the wait at 1.
    scrollWait = now != 0 ? now : 1;
  } else if (now - scrollWait < state.scrollStart) {
    return;
  }
  *dx = x < scrollRect.left ? -speed : x >= scrollRect.right ? speed : 0;
  *dy = y < scrollRect.top ? -speed : y >= scrollRect.bottom ? speed : 0;
}

} // namespace

void setScrollRect(const RECT& rect) { scrollRect = rect; }

void ScrollScreen() {
  aScrollState state;
  if (guiHooks.scrollState == nullptr || !guiHooks.scrollState(&state))
    return;
  if (gamePaused != 0)
    return;
  // Turns 0 to 4 block both kinds of scrolling; -1, for no scenario, lets them through.
  const int32_t turn = guiHooks.scenarioTurn != nullptr ? guiHooks.scenarioTurn() : -1;
  if (turn >= 0 && turn < 5)
    return;
  if (state.viewCamera) {
    // The halving is an integer division: speed 5 becomes 2, and speed 1 becomes 0, which scrolls
    // nothing.
    const int32_t speed = state.zoomLevel == 100 ? state.scrollSpeed / 2 : state.scrollSpeed;
    int32_t dx = 0;
    int32_t dy = 0;
    if (state.keyboardDirection == -1) {
      edgeStep(state, speed, &dx, &dy);
    } else if (validDirection(state.keyboardDirection)) {
      dx = stepX[state.keyboardDirection] * speed;
      dy = stepY[state.keyboardDirection] * speed;
    }
    if ((dx != 0 || dy != 0) && guiHooks.scrollView != nullptr)
      guiHooks.scrollView(dx, dy);
  }
  if (state.tacticalMap && validDirection(state.tacticalDirection) &&
      guiHooks.scrollTacticalMap != nullptr)
    guiHooks.scrollTacticalMap(stepX[state.tacticalDirection] * state.tacScrollSpeed,
                               stepY[state.tacticalDirection] * state.tacScrollSpeed);
}
