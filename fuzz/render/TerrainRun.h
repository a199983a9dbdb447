#pragma once
// Runs a loaded terrain the way a mission does, into a guarded pane: a camera at several
// places (on the map, at its edges and far off it), both zooms, fog and haze, overlays, the
// grid; then the queries objects ask.

#include <cmath>

#include "../draw/DrawFuzzGuard.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/Terrain.h"
#include "render/TerrainWindow.h"

namespace terrain_fuzz {

inline void prepareDrawList() {
  static bool made = false;
  if (made)
    return;
  made = true;
  if (ElementPool::init(8u << 20) != 0)
    std::abort();
  ElementList = new ElementBuffer;
  if (ElementList->init(8192, 0, 256) != 0)
    std::abort();
}

inline void runCamera(Camera& camera, FuzzGuardedPane& guarded) {
  const float edge = Terrain::metersMapSide / 2;
  const vector_3d places[] = {{0, 0, 0},        {edge, edge, 0}, {-edge, -edge, 5},
                              {edge * 3, 0, 0}, {NAN, 0, 0},     {1e30f, -1e30f, 0}};
  int32_t step = 0;
  for (const vector_3d& place : places) {
    camera.zoom = (step++ % 2) != 0 ? cameraZoomedOut : cameraFullZoom;
    camera.position = place; // as a jump leaves it: unclamped
    camera.terrainUpdate = 1;
    drawTerrainGrid = step % 3 == 0 ? 1 : 0;
    eye = &camera;
    camera.update();
    land->update();
    clearList();
    land->markRadiusSeen(camera.position, 0, 360.0f, 400.0f, 1);
    camera.render();
    guarded.check();
    vector_3d world;
    camera.inverseProject(vector_2d(10, 20), world);
    vector_2d screen;
    camera.vertexProject(step, step * 7, screen);
    land->getTerrainElevation(camera.position);
    eye = nullptr;
  }
  drawTerrainGrid = 0;
}

// Loads terrain `name` from the fuzz world's files into a fresh `land` and, when it loads, runs
// it under a main camera; the terrain goes again afterwards.
inline void loadAndRun(const char* name) {
  land = new Terrain;
  land->init();
  if (land->init(name) == 0) {
    FuzzGuardedPane guarded;
    globalPane = &guarded.pane;
    globalWindow = &guarded.window;
    Camera camera;
    camera.setProjection(63, 63);
    camera.cameraClass = 0;
    camera.ready = 1;
    if (camera.activate() == 0)
      runCamera(camera, guarded);
    land->killWindow(&camera);
    globalPane = nullptr;
    globalWindow = nullptr;
  }
  delete land;
  land = nullptr;
}

} // namespace terrain_fuzz
