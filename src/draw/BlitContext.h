#pragma once
// What the camera hands the blitters: the pane it is drawing into (its globalPane) and its
// zoom level (1 is the zoomed-out view, drawn at half size). The camera's render sets both
// before drawing; scaleDraw reads them. Main thread only.

#include <cstdint>

#include "draw/Pane.h"

struct BlitContext {
  _pane* pane = nullptr;
  int32_t zoomLevel = 0;
};

extern BlitContext blitContext;
