#pragma once
// A map view panel over the running sample mission's terrain: only the panel's own window and
// its map view (the overview picture and fogPort), no art, plus the video window on request,
// and a line font whose glyphs are 7 pixels high at scale 1. Made after the scenario has
// started and taken down before it ends.

#include <cstdint>

#include "mission/TacticalMap.h"
#include "mission/VideoWindow.h"
#include "render/VectorFont.h"

class SampleMapPanel {
public:
  // The panel at (x, y) of the screen window, its map view started.
  explicit SampleMapPanel(int32_t x = 0, int32_t y = 0);
  ~SampleMapPanel();
  SampleMapPanel(const SampleMapPanel&) = delete;
  SampleMapPanel& operator=(const SampleMapPanel&) = delete;

  // The video window at its place (6, 170), 48 x 48.
  VideoWindow* addVideoWindow();

  TacticalMap* panel = nullptr;
  VideoWindow* video = nullptr;
  Font font;

private:
  Font* savedLineFont = nullptr;
};
