#pragma once
// The smoke type: how an emitter emits (rate, duration, the ring of puffs it owns, the spread
// of a new puff's position and velocity) and how a puff looks (its run-length shape, played
// once at the frame rate; with rotation, one run of frames per direction of travel). The
// shape is checked when the type loads, so a puff never meets a shape it cannot draw, and is
// held in the smoke manager's sphere heap.

#include <cstdint>

#include "world/ObjectType.h"

// The puff shape is no run-length table of the drawing kit (" BAD VFX Shape "), or has fewer
// frames than the type's runs of frames.
inline constexpr int32_t smokeTypeBadShape = static_cast<int32_t>(0xDCDC0040u);
// "SmokePerSecond" is 0 or less: the emitter would never time a puff.
inline constexpr int32_t smokeTypeBadRate = static_cast<int32_t>(0xDCDC0041u);
// "NumRotations" is below 1.
inline constexpr int32_t smokeTypeBadRotations = static_cast<int32_t>(0xDCDC0042u);
// A speed, spread or rate of the block is no finite number.
inline constexpr int32_t smokeTypeBadValue = static_cast<int32_t>(0xDCDC0044u);

inline constexpr int32_t smokeShapeNameSize = 80;

class SmokeType : public ObjectType {
public:
  ~SmokeType() override { SmokeType::destroy(); }
  // Reads "SmokeData" then "ObjectType": 0, the reader's code, or a code above.
  int32_t init(File* package, uint32_t size) override;
  // The blocks of an opened settings reader, and the puff shape from the sprite folder (read
  // and checked only while a smoke manager runs: without one no emitter can be made).
  int32_t readBlocks(VarEzaFile* file);
  void destroy() override;
  BaseObject* createInstance() override;
  int32_t handleCollision(GameObject*, GameObject*) override { return 0; }
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  // Frames of one run: the whole shape without rotation, a NumRotations-th of it with.
  int32_t framesPerRun() const {
    return HasRotation != 0 ? shapeFrames / NumRotations : shapeFrames;
  }

  // World units per second (read in metres per second).
  float zVelocity = 0.0f;
  float SmokePerSecond = 1.0f;
  // The share of the owner's velocity a new puff keeps.
  float SlowDownPercent = 0.0f;
  uint32_t MaxSmokeSpheres = 0;
  // Seconds of emission.
  int32_t Duration = 0;
  float randomVel[3] = {0.0f, 0.0f, 0.0f};
  float randomPos[3] = {0.0f, 0.0f, 0.0f};
  int32_t HasRotation = 0;
  int32_t NumRotations = 1;
  float FrameRate = 15.0f;
  char SmokeShape[smokeShapeNameSize] = {};

  // The shape while the heaps it was read into live; null without one.
  const uint8_t* puffShape() const;

  // The shape file, in the smoke manager's sphere heap; null without a manager or room there.
  uint8_t* shape = nullptr;
  uint32_t shapeLength = 0;
  int32_t shapeFrames = 0;

private:
  int32_t readShape();
  // The manager heaps the shape came from.
  uint32_t shapeGeneration = 0;
};
