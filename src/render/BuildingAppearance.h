#pragma once
// A building's look (kind 7): a ground tile chosen by the building under the building picture
// chosen by its damage level, each stored with a full-size frame 0 and a half-size frame 1 for
// the camera's two zooms. It also gives the building its collision box, damage bar, marks and
// capture flash. Shapes of its shape packet: 0 to 9 the ground tiles, 12 + k the building at
// damage frame k.

#include <cstdint>

#include "render/AnimatedSprite.h"

// loadIniFile: no room for the animation table.
inline constexpr int32_t buildingNoAnimationTable = static_cast<int32_t>(0xBEAD0001u);

inline constexpr uint32_t buildingTileCount = 10;
inline constexpr uint32_t buildingFirstDamageShape = 12;
// The depth of the ground tiles' group: behind every object.
inline constexpr int32_t buildingTileDepth = 20000000;

struct BuildingAnimation {
  uint32_t numFrames = 0;
  float frameRate = 0.0f;
};

class VFXBuildingAppearanceType : public AppearanceType {
public:
  // Reads the type packet and takes a cleared shape table (animatedNoTable without room).
  int32_t init(PacketFile* file, int32_t packetSize, int32_t preload) override;
  int32_t loadIniFile(PacketFile* file, int32_t packetSize);
  void destroy() override;
  ~VFXBuildingAppearanceType() override;
  void removeShape(Shape* shape) override;

  // The building picture at a damage frame, or null when the packet has none.
  Shape* getShape(uint32_t damageFrame);
  // Ground tile 0 to 9, or null.
  Shape* getTileShape(uint32_t tile);

  Shape** shapes = nullptr;
  uint32_t numDamageFrames = 0;
  BuildingAnimation* animations = nullptr; // read and kept, not drawn
  int32_t numAnimStates = 0;
  int32_t shapeCount = 0;
  int32_t preload = 0;
};

class VFXBuildingAppearance : public VFXAppearance {
public:
  int32_t init(AppearanceType* type, AppearanceOwner* owner) override;
  // Starts the capture flash; the picture does not animate. Returns 1.
  int32_t update() override;
  int32_t render(int32_t depthOffset) override;
  void drawBars() override;
  int32_t recalcBounds(Camera* camera) override;
  // The damage frame is the level's low four bits, held below the type's damage frames.
  void setDamageLvl(uint32_t level) override;
  // The building's collision box in pixels round its position, into the bounds.
  void calcCollideBounds();

  // The building frame drawn at the camera's zoom.
  int32_t buildingFrame(bool zoomedOut) const;

  uint32_t damageFrame = 0;
  uint32_t tile = 0; // set by the building every frame
  VFXBuildingAppearanceType* building = nullptr;
  Shape* currentTileShape = nullptr;
  int32_t animationState = -1; // -1: the picture by zoom; else set by the scripts
};
