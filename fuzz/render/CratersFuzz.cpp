// A crater shape file of arbitrary bytes through CraterManager::init; then every kind with
// every frame (and a frame past the end) is added where the player sees and rendered at both
// zooms through a camera into a guarded pane.

#include <cstdint>

#include "TerrainFuzzWorld.h"
#include "TerrainRun.h"
#include "core/ByteFlag.h"
#include "render/CraterManager.h"
#include "render/RenderFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  terrain_fuzz::makeWorld();
  terrain_fuzz::prepareDrawList();
  if (land == nullptr) {
    land = new Terrain;
    land->init();
    if (land->init("w") != 0)
      std::abort();
    spriteFolder = cdSpriteFolder = terrain_fuzz::folder();
  }
  terrain_fuzz::putFile("cr.pak", data, size);
  CraterManager manager;
  if (manager.init(512, 0, "cr") != 0)
    return 0;
  FuzzGuardedPane guarded;
  globalPane = &guarded.pane;
  globalWindow = &guarded.window;
  Camera camera;
  camera.cameraClass = 0;
  camera.ready = 1;
  camera.setProjection(64, 64);
  if (camera.activate() == 0) {
    Terrain::terrainVisibleBits->resetAll(1);
    for (int32_t kind = -1; kind <= manager.halfShapeCount(); ++kind)
      for (int32_t frame = -1; frame <= 17; ++frame)
        manager.addCrater(
            kind, vector_3d(static_cast<float>(frame * 3), static_cast<float>(kind * 2), 0), frame);
    craterManager = &manager;
    for (const int32_t zoom : {cameraFullZoom, cameraZoomedOut}) {
      camera.zoom = zoom;
      camera.terrainUpdate = 1;
      eye = &camera;
      camera.update();
      land->update();
      camera.render();
      guarded.check();
    }
    craterManager = nullptr;
    eye = nullptr;
  }
  land->killWindow(&camera);
  globalPane = nullptr;
  globalWindow = nullptr;
  return 0;
}
