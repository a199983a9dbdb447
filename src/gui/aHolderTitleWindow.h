#pragma once
// aEmptyTitleWindow: the thin frame a camera's view pane gets. A holder (its first pane is the
// view) with an 8-pixel title bar above, 2-pixel bars left, right and below, and a resize
// handle in the lower right corner that resizes this window's parent, the view holder.
// Closing it deactivates the camera and takes the window off the screen; it is not destroyed,
// since it lives as long as its camera. Main thread only.

#include <cstdint>

#include "gui/aHolderObject.h"

class aTitleBar;
class Camera;

inline constexpr int32_t emptyTitleBarHeight = 8;
inline constexpr int32_t emptyTitleBarWidth = 2;
inline constexpr int32_t emptyTitleResizeSize = 8;

// What the frame asks of the camera of its pane. The camera code installs them; a null hook
// does nothing (and a null zoomLevel reads as 1).
struct aPaneCameraHooks {
  void (*deactivate)(Camera* camera) = nullptr;
  int32_t (*zoomLevel)(Camera* camera) = nullptr;
  // Sets the zoom level, marks the camera for recalculation and asks the terrain for a full
  // redraw.
  void (*setZoomLevel)(Camera* camera, int32_t level) = nullptr;
  // The camera drops the object it follows.
  void (*stopFollowing)(Camera* camera) = nullptr;
  // Only the small (45-pixel) sprites are in use (`only45Pixel`).
  bool (*smallSpritesOnly)() = nullptr;
};
extern aPaneCameraHooks paneCameraHooks;

// Camera zoom levels: zoomed out and full size.
inline constexpr int32_t cameraZoomOut = 1;
inline constexpr int32_t cameraZoomFull = 100;
// The camera's pane drops its target.
inline constexpr int32_t aMessageStopFollowing = 28;

class aEmptyTitleWindow : public aHolderObject {
public:
  aEmptyTitleWindow() = default;
  ~aEmptyTitleWindow() override;

  // The holder at (x, y + 8) (the title bar's top edge lies at y) with its frame pieces; a
  // piece that cannot be allocated is fatal. 0, or the status of a failing init.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* title = nullptr) override;
  // Takes out, destroys and deletes the frame pieces, then the holder's destroy.
  void destroy() override;
  // Refused for a negative size or one the title bar refuses; the pieces follow the new size.
  int32_t resize(int32_t width, int32_t height) override;
  // Only with a first pane: close (13), zoom (26), stop following (28). Never the base
  // handling.
  void handleEvent(aEvent* event) override;
  // The title bar's back colour: the holder has no port.
  void setBackColor(int32_t colour) override;
  void setTitle(const char* text);

  aTitleBar* titleStrip() const { return titleBar; }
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
};

// A new frame for a camera's pane, initialised and in no parent; null when it cannot be made.
// Camera set-up calls it.
aEmptyTitleWindow* aMakeEmptyTitleWindow(int32_t x, int32_t y, int32_t width, int32_t height,
                                         const char* title);
