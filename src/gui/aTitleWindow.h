#pragma once
// A movable, resizable window: the object itself is the client area; a title bar lies above
// it, thin bars to the left, right and below, and a resize handle at the lower right. The
// pieces are children placed outside the client rectangle, so the window's own rectangle is
// the client area only. The base of the view panes, the script debugger window, the debug
// status windows and the tool bar. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aTitleBar;

class aTitleWindow : public aObject {
public:
  aTitleWindow() = default;
  ~aTitleWindow() override;

  // The client area at (x, y + 13) in the parent, so that the title bar's top edge lies at y;
  // the title bar (close box shown, zoom buttons posting 26 and 27 to the window), the left,
  // bottom and right bars and the resize handle. 0, or the status of a failing init.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* title = nullptr) override;
  // Deletes the frame pieces (after the running event delivery, when one runs: the close box
  // sits in the title bar), then aObject::destroy. Safe more than once.
  void destroy() override;
  // Wipes with the back colour; while dragged (and not iconized) only the frame is redrawn,
  // otherwise everything.
  void draw() override;
  // Refused (0, nothing changes) unless the title bar accepts the size (aTitleBar::ResizeOK);
  // otherwise the window and its frame pieces follow.
  int32_t resize(int32_t width, int32_t height) override;

  void setTitle(const char* text);

  aTitleBar* title() const { return titleBar; }
  aObject* leftPiece() const { return leftBar; }
  aObject* bottomPiece() const { return bottomBar; }
  aObject* rightPiece() const { return rightBar; }
  aObject* resizeHandle() const { return resizeArea; }

protected:
  aObject* leftBar = nullptr;
  aObject* bottomBar = nullptr;
  aObject* rightBar = nullptr;
  aObject* resizeArea = nullptr;
  aTitleBar* titleBar = nullptr;

private:
  // A frame piece: a plain object of that size at (x, y), painted by paint, added to parent.
  aObject* makePiece(aObject* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                     aPaintRoutine paint, const char* failure, int32_t* status);
};

// For start-up, hot keys and debug code: a new title window initialised at (x, y) with that
// client size and title and added to parent (none: left out of the tree). Null when it cannot
// be made. The caller owns it: destroy and delete it when done (a close box click only
// destroys it).
aTitleWindow* aMakeTitleWindow(aObject* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                               const char* title);
