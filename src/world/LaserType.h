#pragma once
// The type of an energy weapon's visible shot. A plain beam runs through N colour stages in
// one of two stage sets (F for the side of alignment 1, E otherwise); a type that names an
// effect shape plays the shape's frames stretched between muzzle and target instead (a
// particle-cannon effect). The stage arrays and the shape image live in the type heap.

#include <cstdint>

#include "world/ObjectType.h"

// No type heap, or it cannot hold the shape image or a stage array.
inline constexpr int32_t laserTypeNoMemory = static_cast<int32_t>(0xDCDC0001u);
// An effect with no frames would never end.
inline constexpr int32_t laserTypeNoFrames = static_cast<int32_t>(0xDCDC0011u);
// The effect's frame has inverted edges or does not fit the shared effect buffer.
inline constexpr int32_t laserTypeBadFrame = static_cast<int32_t>(0xDCDC0012u);
// The shape file is empty.
inline constexpr int32_t laserTypeEmptyShape = static_cast<int32_t>(0xDCDC0013u);

// Bytes of the buffer every effect frame is drawn into.
inline constexpr uint32_t laserEffectBufferSize = 65536;

class LaserType : public ObjectType {
public:
  int32_t init(File* package, uint32_t size) override;
  void destroy() override;
  BaseObject* createInstance() override;
  int32_t handleCollision(GameObject*, GameObject*) override { return 0; }
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }
  ~LaserType() override { destroy(); }

  bool isPBC() const { return shape != nullptr; }
  // Frame width and height of the effect (edges inclusive).
  uint32_t frameWidth() const { return rPBC - lPBC + 1; }
  uint32_t frameHeight() const { return bPBC - tPBC + 1; }

  uint8_t PixelWidth = 0;
  uint8_t NumStages = 0;
  float* stageDuration = nullptr; // 2N: the F set, then the E set
  uint8_t* stageCool = nullptr;
  uint8_t* stageHot = nullptr;
  uint32_t DmgLevel = 0;
  uint32_t SoundEffectId = 0;
  uint32_t LaserHitEffect = 0;
  uint32_t LaserMissEffect = 0;
  uint8_t* shape = nullptr;
  uint32_t shapeLength = 0;
  uint32_t numPBCFrames = 0;
  uint32_t lPBC = 0;
  uint32_t tPBC = 0;
  uint32_t rPBC = 0;
  uint32_t bPBC = 0;
  uint32_t hitPBC = 0;
  float lengthPBC = 0.0f;
  float animPBC = 0.0f;

private:
  int32_t readShape(VarEzaFile& text);
  int32_t readStages(VarEzaFile& text);
};
