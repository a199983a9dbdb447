/*
 * Forwards the screen calls to the shared tool screen and reads the frame limit.
 */
#include "ViewerScreen.h"

#include <cstdlib>

#include "ToolScreen.h"

// Text without a leading number gives 0, not -1.
int64_t viewerExitAfterFrames() {
  const char* text = std::getenv("IRONVALE_EXIT_AFTER_FRAMES");
  return text != nullptr ? std::strtoll(text, nullptr, 10) : -1;
}

bool openViewerScreen(const char* title) { return openToolScreen("viewer", title); }
void closeViewerScreen() { closeToolScreen(); }
aObject* viewerCanvas() { return toolCanvas(); }
bool viewerQuitMessage(const InputMessage& message) { return toolQuitMessage(message); }
