#pragma once
// What a turret and a gate share as objects: a sprite on a terrain vertex that a map record
// places, the fog over that vertex, the wreck they become and the fire burning on it.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectWatchers.h"

class Camera;

class VertexStructure : public BigGameObject {
public:
  const char* getStructureName() override { return name; }
  uint32_t kill() override { return 0; }
  Appearance* getAppearance() override { return appearance; }
  int32_t handleEvent(ObjectEvent* event) override;
  void getBlockAndVertexNumber(int32_t& block, int32_t& vertex) override {
    block = blockNumber;
    vertex = vertexNumber;
  }
  void killFireObject() override { fireWatch.free(); }
  int32_t isBuilding() override { return 1; }
  // Whether the home side sees any corner of its vertex.
  int32_t isRevealed() override;
  int32_t getScreenOffsetX() const override { return 0; }
  int32_t getScreenOffsetY() const override { return 0; }
  using BigGameObject::getDamage;
  float getDamage() const override { return damage; }

  // Whether the camera shows the sprite; the frame is remembered when it does.
  int32_t isVisible(Camera* camera);
  // The fire burning on the wreck, or null.
  GameObject* attachedFire() const;

  int32_t unplaced = 1;
  Appearance* appearance = nullptr;
  int32_t pixelOffsetX = 0;
  int32_t pixelOffsetY = 0;
  int32_t vertexNumber = 0;
  int32_t blockNumber = 0;
  int32_t vertexColumn = 0;
  int32_t vertexRow = 0;
  int32_t burning = 0;
  // The fire on the wreck, watched: it ends (and is deleted) on its own.
  BaseObjectWatcher fireWatch;
  int32_t wrecked = 0;
  char* name = nullptr;
  // The haze table and the visible corners of the last render pass.
  const uint8_t* hazeTable = nullptr;
  int32_t visibleCornerCount = 0;
};
