#pragma once
// What a battle is seen through: the cameras of the battle file's "CameraSystem" block, read
// as the scenario start reads them, and the draw list their render pass fills. After every
// frame's update camera 1 runs its render pass. Headless the pass does its state work only
// (Camera::renderState); a window hands a painter that renders and presents camera 1 instead.
// Either way what the simulation reads of the pass comes out alike: the blocks in view (by
// which the block lists update and render), the objects' screen positions and their
// render-pass state. The battle makes no view windows: a camera keeps the size of its block's
// window rectangle, or the main view's 640 x 480 without one, whether or not a screen shows it,
// so `onScreen` answers the same in both.
//
// The block is optional: without it there is no camera 1, nothing is ever on screen and the
// pass does not run.

#include <cstdint>
#include <string>

class Camera;
struct BattleFile;

// A camera block without a window gets the main view's size.
inline constexpr int32_t battleViewWidth = 640;
inline constexpr int32_t battleViewHeight = 480;
// The draw list's element pool: room for a full view at 128 vertices a side.
inline constexpr uint32_t battleElementPoolBytes = 8u << 20;

// start: the draw list cannot be made.
inline constexpr int32_t battleViewNoDrawList = static_cast<int32_t>(0xBA770010u);

class BattleView {
public:
  BattleView() = default;
  BattleView(const BattleView&) = delete;
  BattleView& operator=(const BattleView&) = delete;
  ~BattleView() { end(); }

  // After the world and the terrain: the render hooks, the draw list and, with a camera block,
  // the camera list from the data folder's cameras folder, its ready cameras activated. 0, or
  // the failing step's code with `what` naming it.
  int32_t start(const std::string& folder, const BattleFile& file, float frameLength,
                std::string& what);
  // Camera 1's render pass for the frame just updated.
  void frame();
  void end();

  // Camera 1 while it exists and is active, else null.
  Camera* mainCamera() const;

  // Renders camera 1's pass onto a screen and shows it; null: the pass runs headless.
  void (*painter)(Camera& camera) = nullptr;
  // A second view over the same ground: camera 1's pass runs once more each frame, as a second
  // window on the same place would. Render-pass state work is done once a frame, so the
  // battle goes the same with it.
  bool secondView = false;

private:
  bool started = false;
};

// Camera 1's render pass over the camera list as it stands (nothing without an active camera
// 1): drawn by `painter`, or its state work alone when that is null; run twice with
// `secondView`. The battle's view runs it after every frame; so may any frame loop that keeps
// the camera list itself.
void runMainCameraPass(void (*painter)(Camera& camera), bool secondView);
