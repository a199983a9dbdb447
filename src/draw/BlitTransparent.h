#pragma once
// The transparent rectangle copy of ports onto panes.

#include <cstdint>

#include "draw/Pane.h"

// Copies the width x height top-left rectangle of source (cut to the source window) to (x, y)
// in pane coordinates, cut to the pane, the source start moving with every cut; source bytes
// of 255 leave the destination. Returns 0, or kitNoPane when the pane or source window is
// missing.
int32_t DrawTransparent(const _pane* pane, const _window* source, int32_t x, int32_t y,
                        int32_t width, int32_t height);
