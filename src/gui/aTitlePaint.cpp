/*
 * Paints the pieces of a window frame as one-pixel lines and plain wipes in palette colours. Each
 * routine gets its pane through paneOf and draws nothing when that is null. The routines keep no
 * state and read the piece's size on each call, so a resized piece needs only a redraw.
 */
#include "gui/aTitlePaint.h"

#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/aObject.h"
#include "gui/aPort.h"

namespace {

// Null for a null piece, for a piece without a port and for a port without a frame.
const _pane* paneOf(aObject* piece) {
  aPort* port = piece != nullptr ? piece->port() : nullptr;
  return port != nullptr ? port->frame() : nullptr;
}

void line(const _pane* pane, int x0, int y0, int x1, int y1, int colour) {
  VFX_line_draw(pane, x0, y0, x1, y1, lineModeDraw, colour);
}

} // namespace

void leftBarPaint(aObject* piece) {
  const _pane* pane = paneOf(piece);
  if (pane == nullptr)
    return;
  const int h = piece->height();
  line(pane, 0, 0, 0, h, titleLightColour);
  line(pane, 1, 0, 1, h - 1, titleShadowColour);
}

void bottomBarPaint(aObject* piece) {
  const _pane* pane = paneOf(piece);
  if (pane == nullptr)
    return;
  const int w = piece->width();
  // The light corner pixel continues the left bar's light column, as both bars start at window x
  // -2; the shadow therefore begins at 1.
  line(pane, 0, 0, 0, 0, titleLightColour);
  line(pane, 1, 0, w, 0, titleShadowColour);
  line(pane, 0, 1, w, 1, titleLightColour);
}

void rightBarPaint(aObject* piece) {
  const _pane* pane = paneOf(piece);
  if (pane == nullptr)
    return;
  const int h = piece->height();
  VFX_pane_wipe(pane, titleFaceColour);
  // The two lines end one row apart to meet the bottom bar. For a client height of 100 init makes
  // this piece 102 high: the shadow ends at row 100, beside the bottom bar's shadow row, and the
  // light line at 101, beside its light row.
  line(pane, 0, 0, 0, h - 2, titleShadowColour);
  line(pane, 1, 0, 1, h - 1, titleLightColour);
}

void cameraLeftBarPaint(aObject* piece) {
  const _pane* pane = paneOf(piece);
  if (pane == nullptr)
    return;
  const int h = piece->height();
  line(pane, 0, 0, 0, h, cameraLightColour);
  line(pane, 1, 0, 1, h, cameraFaceColour);
}

void cameraBottomBarPaint(aObject* piece) {
  const _pane* pane = paneOf(piece);
  if (pane == nullptr)
    return;
  VFX_pane_wipe(pane, cameraFaceColour);
  line(pane, 0, 0, 0, 1, cameraLightColour);
  line(pane, 1, 0, 1, 1, cameraFaceColour);
}

void cameraRightBarPaint(aObject* piece) {
  const _pane* pane = paneOf(piece);
  if (pane == nullptr)
    return;
  VFX_pane_wipe(pane, cameraFaceColour);
}

void titleBarPaint(aObject* piece) {
  const _pane* pane = paneOf(piece);
  if (pane == nullptr)
    return;
  const int w = piece->width();
  VFX_pane_wipe(pane, 27);
  line(pane, 0, 6, w - 1, 6, cameraFaceColour);
  line(pane, 0, 7, w - 1, 7, cameraFaceColour);
}
