#pragma once
// The simplest moving sprite (kind 6): one animation in a number of rotations, turned to the
// owner's facing, played once and held on its last frame. Bullets, debris, jets and
// projectile lasers show themselves through it; it draws no bars, only a plain box when
// selected.

#include <cstdint>

#include "render/Appearance.h"
#include "render/AppearanceType.h"

// init: no room for the shape table.
inline constexpr int32_t rotatingNoTable = static_cast<int32_t>(0xEADA0016u);

class ArmAppearanceType : public AppearanceType {
public:
  // Reads the type packet and takes a cleared shape table; with preload set, fetches every
  // shape. 0, the reader's code or rotatingNoTable.
  int32_t init(PacketFile* file, int32_t packetSize, int32_t preload) override;
  int32_t loadIniFile(PacketFile* file, int32_t packetSize);
  void destroy() override;
  ~ArmAppearanceType() override;
  void removeShape(Shape* shape) override;
  // Fetches every shape of the type into the table.
  void preloadGestures();

  // The shape of the animation turned to `angle` degrees, or null; `frameRate` gets the
  // type's rate and `mirror` whether the picture is of the other half of the circle.
  Shape* getShape(int32_t angle, int32_t unused, float& frameRate, int32_t& mirror);
  // The rotation of `rotationsLessOne` + 1 over the circle that shows `angle` degrees, and
  // whether a symmetrical type shows it mirrored.
  static int32_t rotationOf(uint8_t rotationsLessOne, uint32_t symmetrical, int32_t angle,
                            int32_t& mirror);
  // The shape number getShape would fetch, or -1.
  int32_t shapeNumber(int32_t angle, int32_t& mirror) const;

  uint8_t rotations = 0; // over the full circle, minus one
  uint32_t numFrames = 0;
  uint32_t basePacketNumber = 0;
  float frameRate = 0.0f;
  uint32_t symmetrical = 0;
  Shape** shapes = nullptr;
  uint8_t checkForHeader = 1;
  int32_t shapeCount = 0;
  int32_t preload = 0;
};

class ArmAppearance : public Appearance {
public:
  int32_t init(AppearanceType* type, AppearanceOwner* owner) override;
  void destroy() override;
  ~ArmAppearance() override;
  // Advances the animation: 0 once it holds its last frame, else 1.
  int32_t update() override;
  int32_t render(int32_t depthOffset) override;
  AppearanceType* getAppearanceType() override { return type; }
  int32_t recalcBounds(Camera* camera) override;
  int32_t getFrameNumber() override { return currentFrame; }

  ArmAppearanceType* type = nullptr;
  Shape* currentShape = nullptr;
  int32_t currentFrame = -1;
  int32_t held = 0; // the last frame is reached
  int32_t mirror = 0;
  float elapsed = 0.0f;
  float frameRate = 0.0f;
  int32_t wholeFrames = 0;
  float angle = 0.0f;
  int32_t paintScheme = -1; // set by the owner (debris)
  float extentMinX = -15.0f, extentMinY = -15.0f, extentMaxX = 15.0f, extentMaxY = 15.0f;
};
