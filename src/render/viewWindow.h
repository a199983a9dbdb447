#pragma once
// The GUI window of a camera: renders the camera's scene when displayed, routes the player's
// input (the main view's to the in-mission interface; a click on another view swaps its view
// with the active pane's), handles the zoom message and frames itself. A view window is a pane
// of the main holder, or the one pane of a floating aEmptyTitleWindow. It never has title bars
// of its own: init and resize are those of aObject. Main thread only.

#include <cstdint>

#include "gui/aEvent.h"
#include "gui/aTitleWindow.h"

class Camera;
class aEmptyTitleWindow;

// Message 26 zooms the window's camera (as the zoom button does).
inline constexpr int32_t viewMessageZoom = 26;
// The swoop flag follows the window's size: on from this many pixels wide and high.
inline constexpr int32_t viewSwoopSize = 250;
// Colours: the selection rectangle and its last redraw, the frame.
inline constexpr int32_t viewSelectionColour = 265;
inline constexpr int32_t viewSelectionClearColour = 266;
inline constexpr uint8_t viewFrameColour = 16;
// The statistics line of the first camera's window in a multiplayer game.
inline constexpr int32_t viewStatsX = 180;
inline constexpr int32_t viewStatsY = 72;
inline constexpr int32_t viewStatsColour = 254;

class viewWindow : public aTitleWindow {
public:
  viewWindow() = default;
  ~viewWindow() override;

  // aObject::init; no selection, camera or main-view flag.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Takes the camera out of cameraList (unless it is being destroyed), then the base destroy.
  void destroy() override;
  // Snapping windows to multiples of 40 (at least 40); then aObject::resize, and with a camera
  // its swoop flag, a full terrain redraw and its projection from the new size.
  int32_t resize(int32_t width, int32_t height) override;
  void handleEvent(aEvent* event) override;
  // Hides the interface's tags and sets the plain cursor.
  void leave() override;
  void display() override;
  void drawBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  using aObject::drawBox;
  Camera* GetCamera() override { return camera; }

  // Stores the camera; id 1 gives back colour 239, id 2 back colour 248.
  void setWindowCamera(Camera* newCamera);

  float selectX0 = 0, selectY0 = 0, selectX1 = 0, selectY1 = 0;
  Camera* camera = nullptr;
  int32_t mainView = 0;
  aEvent lastEvent;
  // The floating frame this window is the pane of, or null in the main holder.
  aEmptyTitleWindow* frameWindow = nullptr;

private:
  void swapViews();
  void drawSelection();

  // The rectangle last drawn, redrawn once in the clearing colour when the selection ends.
  bool selectionShown = false;
  float shownX0 = 0, shownY0 = 0, shownX1 = 0, shownY1 = 0;
};

// The zoom toggle of a camera: only zoomed out while only small sprites are in use, the game is
// paused or asked, or in a multiplayer game; else 100 and 1 swap. Forces a terrain rebuild.
void zoomCamera(Camera* camera);
struct CameraWindowRect;
// Whether a camera block's window rectangle is one a window can be made of: not empty, not
// inverted (the values are unsigned) and inside the 640 x 480 frame.
bool cameraWindowRectOK(const CameraWindowRect& rect);
// Destroys and deletes a view window and the floating frame it is the pane of.
void destroyViewWindow(viewWindow* window);
// Installs what the cameras, the panes' frames, the title bars and the edge scrolling ask of
// the view windows (cameraWindowHooks, paneCameraHooks, titleToggleCameraSwoop,
// guiHooks.scrollState and scrollView); remove takes them out.
void installViewWindowHooks();
void removeViewWindowHooks();
