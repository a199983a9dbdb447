#pragma once
// A model: materials, a joint hierarchy with meshes hung on its joints, and named points
// (muzzles, jets, feet) that animation and hot spots follow. A pose gives each joint its
// angles for one frame; animation is a pose per frame from procedural curves.

#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Mesh.h"

// Material flags.
inline constexpr uint32_t materialTeam = 1; // painted in the team ramp (the paint schemes move it)
inline constexpr uint32_t materialEmissive = 2; // unlit: always the bright end of its ramp
inline constexpr uint32_t materialGlow = 4;     // drawn in the blend table's glow row
inline constexpr uint32_t materialShadow = 8;   // drawn in the blend table's shadow row
inline constexpr uint32_t materialFree = 16;    // a free colour: nearest palette match of rgb

struct Material {
  int32_t rampStart = 10; // first palette index of the ramp, dark to light
  int32_t rampLength = 32;
  uint32_t flags = 0;
  int32_t red = 0, green = 0, blue = 0; // 8-bit, for free colours
};

struct Joint {
  std::string name;
  int32_t parent = -1; // joints are listed parents first
  Vec3 offset;         // where the joint sits in its parent's frame
};

struct ModelPart {
  int32_t joint = 0;
  Mesh mesh;          // in the joint's frame
  uint32_t group = 1; // which picture this part belongs to (legs, torso, arms...), as a bit
};

struct NamedPoint {
  std::string name;
  int32_t joint = 0;
  Vec3 position;
};

struct JointAngles {
  double yaw = 0, pitch = 0, roll = 0;
};

struct Pose {
  std::vector<JointAngles> angles; // one per joint (missing ones are 0)
  Vec3 rootMove;                   // the whole model moved (a jump's height, a fall's drop)
};

struct Model {
  std::vector<Material> materials;
  std::vector<Joint> joints;
  std::vector<ModelPart> parts;
  std::vector<NamedPoint> points;

  int32_t joint(const std::string& name) const; // -1 when there is none
  // Every joint's transform into model space for the pose.
  std::vector<Transform> jointFrames(const Pose& pose) const;
  // The triangles of the parts in the given groups, in model space.
  Mesh posed(const Pose& pose, uint32_t groups) const;
  // A named point in model space; the origin when the name is unknown.
  Vec3 point(const std::string& name, const Pose& pose) const;
};
