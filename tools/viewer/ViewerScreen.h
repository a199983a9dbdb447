#pragma once
// What the viewer modes share: the tools' screen (the display with the game palette and the
// animated cursor, a full-screen object under the root to draw on, the message pump) under
// the viewer's name, and its frame limit.

#include <cstdint>

#include "platform/Input.h"

class aObject;

// The tools' screen (ToolScreen.h).
bool openViewerScreen(const char* title);
void closeViewerScreen();
aObject* viewerCanvas();

// IRONVALE_EXIT_AFTER_FRAMES, or -1.
int64_t viewerExitAfterFrames();
// Hands a message to the window tree; true when it asks the viewer to quit.
bool viewerQuitMessage(const InputMessage& message);

// What the test card plays besides: a movie, and the sample sounds from the keyboard.
struct PaletteViewOptions {
  const char* movie = nullptr;
  bool movieInWindow = false;
  bool sounds = false;
};

int runPaletteView(const PaletteViewOptions& options);
int runTerrainView(const char* name, bool lance = false, bool scenery = false, bool units = false);
int runCameraView(const char* terrainName, const char* cameraName);
// The logistics widgets' test screen (LogisticsWidgetsView.cpp).
int runLogisticsWidgetsView();
// The purchase and repair screens on the sample campaign or a saved game
// (LogisticsScreensView.cpp).
int runLogisticsScreensView(const char* save);
