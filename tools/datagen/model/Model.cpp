/*
 * Turns a pose into geometry: jointFrames chains each joint's local transform onto its parent's,
 * and posed and point use those frames to carry parts and named points into model space.
 */
#include "Model.h"

int32_t Model::joint(const std::string& name) const {
  for (size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == name)
      return static_cast<int32_t>(i);
  return -1;
}

std::vector<Transform> Model::jointFrames(const Pose& pose) const {
  std::vector<Transform> frames(joints.size());
  for (size_t i = 0; i < joints.size(); ++i) {
    // A pose with fewer angles than joints leaves the remaining joints unturned.
    const JointAngles a = i < pose.angles.size() ? pose.angles[i] : JointAngles{};
    const Joint& j = joints[i];
    const Vec3 offset = j.parent < 0 ? j.offset + pose.rootMove : j.offset;
    const Transform local = jointTransform(offset, a.yaw, a.pitch, a.roll);
    // Reads the parent's finished frame, so a parent listed after its child would still be the
    // identity here.
    frames[i] = j.parent < 0 ? local : compose(frames[static_cast<size_t>(j.parent)], local);
  }
  return frames;
}

Mesh Model::posed(const Pose& pose, uint32_t groups) const {
  const std::vector<Transform> frames = jointFrames(pose);
  Mesh out;
  for (const ModelPart& part : parts)
    if (part.group & groups)
      append(out, placed(part.mesh, frames[static_cast<size_t>(part.joint)]));
  return out;
}

Vec3 Model::point(const std::string& name, const Pose& pose) const {
  // The first match wins, and a match rebuilds all the frames on each call.
  for (const NamedPoint& p : points)
    if (p.name == name)
      return jointFrames(pose)[static_cast<size_t>(p.joint)].apply(p.position);
  return {};
}
