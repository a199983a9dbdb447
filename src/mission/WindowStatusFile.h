#pragma once
// The in-mission window layout file "windows.ovt": block "Info" with "MainZoomed" (written
// only when the main view has a camera), "TacHidden" and "ShowPalette". It is written through
// "windows.tmp", synced and renamed over the old file, so a stop part way leaves the previous
// layout whole.

#include <string>

struct WindowStatus {
  bool hasMainZoom = false;
  bool mainZoomed = false;
  bool tacticalMapHidden = false;
  bool showPalette = true;
};

// The layout file's path in `folder`.
std::string windowStatusPath(const std::string& folder);
// Writes the layout into `folder`; false when it could not be written (the old file stays).
bool writeWindowStatus(const std::string& folder, const WindowStatus& status);
// Reads the layout of `folder`; false when there is no readable file with block "Info" (the
// status is then left alone). A key that is missing keeps its value in `status`.
bool readWindowStatus(const std::string& folder, WindowStatus& status);
