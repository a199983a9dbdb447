/*
 * Opens and closes the one diagnostics window. GameSystemWindow is set after init has succeeded,
 * so a non-null pointer means an initialised window, and a second open does nothing.
 */
#include "app/GameSystemWindow.h"

#include "app/SystemConfig.h"
#include "gui/aObject.h"

ScrollingTextWindow* GameSystemWindow = nullptr;

namespace {

constexpr int32_t windowX = 10;
constexpr int32_t windowY = 20;
constexpr int32_t windowWidth = 250;
constexpr int32_t windowHeight = 300;

} // namespace

void openGameSystemWindow() {
  if (DebugGameSystem == 0 || GameSystemWindow != nullptr)
    return;
  auto* window = new ScrollingTextWindow;
  if (window->init(windowX, windowY, windowWidth, windowHeight, "Game System") != 0) {
    delete window;
    return;
  }
  GameSystemWindow = window;
  if (screenWindow != nullptr)
    screenWindow->addChild(window);
}

void closeGameSystemWindow() {
  if (GameSystemWindow == nullptr)
    return;
  ScrollingTextWindow* window = GameSystemWindow;
  // Cleared before the teardown, so code run by it cannot reach the dying window through the
  // global.
  GameSystemWindow = nullptr;
  if (window->parent() != nullptr)
    window->parent()->removeChild(window);
  window->destroy();
  delete window;
}
