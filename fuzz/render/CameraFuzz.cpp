// A camera block of arbitrary bytes (as the camera file holds it) through init, as a plain
// and as an object camera, then activation, updates, setPosition and renders over the fuzz
// world's terrain into a guarded pane.

#include <cstdint>

#include "TerrainFuzzWorld.h"
#include "TerrainRun.h"
#include "core/VarEzaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  terrain_fuzz::makeWorld();
  terrain_fuzz::prepareDrawList();
  if (land == nullptr) {
    land = new Terrain;
    land->init();
    if (land->init("w") != 0)
      std::abort();
  }
  // A block with a window makes a camera without one here (the windows have their own target).
  cameraWindowHooks.create = [](Camera*, const CameraWindowRect&, int32_t, int32_t) { return 0; };
  terrain_fuzz::putFile("c.ovt", data, size);
  FuzzGuardedPane guarded;
  globalPane = &guarded.pane;
  globalWindow = &guarded.window;
  for (int32_t objectCamera = 0; objectCamera <= 1; ++objectCamera) {
    VarEzaFile file;
    if (file.open((terrain_fuzz::folder() + "c.ovt").c_str()) != 0)
      break;
    // The block's name is the test's own: whatever block comes first.
    if (file.seekBlock("Camera0") != 0)
      break;
    Camera camera;
    if (camera.init(&file, objectCamera, 1) != 0)
      continue;
    if (camera.activate() == 0) {
      for (int32_t i = 0; i < 3; ++i) {
        eye = &camera;
        camera.update();
        land->update();
        camera.render();
        guarded.check();
        camera.setPosition(
            vector_3d(camera.position.x * 3, camera.position.y - 1000, camera.position.z));
        camera.scrollCamera(i * 1000, -i * 700);
      }
      eye = nullptr;
      terrain_fuzz::runCamera(camera, guarded);
    }
    land->killWindow(&camera);
  }
  globalPane = nullptr;
  globalWindow = nullptr;
  return 0;
}
