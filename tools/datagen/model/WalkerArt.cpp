#include "WalkerArt.h"

#include <algorithm>
#include <cmath>

#include "PaletteRules.h"

namespace {

enum Joints : int32_t {
  pelvis,
  torso,
  rightShoulder,
  leftShoulder,
  leftHip,
  leftKnee,
  leftAnkle,
  rightHip,
  rightKnee,
  rightAnkle,
  jointCount
};

enum Materials : int32_t { armour, frame, team, glass, gun, jet };

constexpr double pi = 3.14159265358979323846;
constexpr double ankleHeight = 3.0;  // sole to ankle joint
constexpr double hipWidth = 7.0;     // hip joints left and right of the middle
constexpr double raisedArms = -70.0; // the combat pose: guns forward and up
constexpr double lyingHeight = 7.0;  // the hip above the ground when fallen
constexpr double limpStride = 0.6;   // a limp's steps against a walk's

Mesh at(const Mesh& mesh, Vec3 where, double yaw = 0, double pitch = 0) {
  return placed(mesh, jointTransform(where, yaw, pitch, 0));
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

struct Gait {
  double stride;  // foot travel over the stance half, metres
  int32_t frames; // a whole cycle
  float rate;     // frames per second
  double lift;    // foot lift in the swing
};

Gait walkGait(const WalkerType& type) { return {type.heavy ? 14.0 : 16.0, 8, 8.0f, 6.0}; }
Gait runGait(const WalkerType& type) { return {type.heavy ? 22.0 : 26.0, 8, 12.0f, 10.0}; }

Gait blend(const Gait& a, const Gait& b, double t) {
  return {lerp(a.stride, b.stride, t), a.frames, a.rate, lerp(a.lift, b.lift, t)};
}

float gaitSpeed(const Gait& gait) {
  return static_cast<float>(gait.stride * gait.rate / (gait.frames / 2.0));
}

// The foot target (forward, up) relative to the hip's ground point for phase q (0..1): planted
// and sliding back linearly over the first half, swung forward and lifted over the second.
Vec3 footAt(const Gait& gait, double q) {
  q -= std::floor(q);
  if (q < 0.5)
    return {gait.stride / 2 - gait.stride * (q / 0.5), 0, 0};
  const double s = (q - 0.5) / 0.5;
  return {-gait.stride / 2 + gait.stride * (1 - std::cos(pi * s)) / 2, 0,
          gait.lift * std::sin(pi * s)};
}

// Two-bone leg: thigh pitch, knee pitch and ankle pitch (degrees) that put the ankle at
// (forward, -down) from the hip with the foot level; the knee bends forward.
void solveLeg(double length, double forward, double down, JointAngles out[3]) {
  const double d = std::clamp(std::hypot(forward, down), 1.0, 2 * length - 0.001);
  const double toward = std::atan2(forward, down);
  const double spread = std::acos(std::clamp(d / (2 * length), -1.0, 1.0));
  const double thigh = toward + spread; // from straight down, forward positive
  const double shin = toward - spread;  // absolute
  out[0].pitch = -thigh / degrees;
  out[1].pitch = (thigh - shin) / degrees;
  out[2].pitch = shin / degrees;
}

struct Stance {
  Vec3 leftFoot, rightFoot; // (forward, 0, lift) from each hip's ground point
  double hip;               // hip height
  double bodyPitch = 0;     // forward positive
  double arms = 0;          // shoulder pitch
};

Pose fromStance(const WalkerType& type, const Model& model, const Stance& s) {
  Pose pose;
  pose.angles.assign(model.joints.size(), JointAngles{});
  pose.rootMove = {0, 0, s.hip - type.hipHeight};
  // The lean is the torso's: the pelvis stays level so that the feet land where they are put.
  pose.angles[torso].pitch = s.bodyPitch;
  JointAngles leg[3];
  solveLeg(type.legLength, s.leftFoot.x, s.hip - ankleHeight - s.leftFoot.z, leg);
  pose.angles[leftHip] = leg[0];
  pose.angles[leftKnee] = leg[1];
  pose.angles[leftAnkle] = leg[2];
  solveLeg(type.legLength, s.rightFoot.x, s.hip - ankleHeight - s.rightFoot.z, leg);
  pose.angles[rightHip] = leg[0];
  pose.angles[rightKnee] = leg[1];
  pose.angles[rightAnkle] = leg[2];
  pose.angles[rightShoulder].pitch = s.arms;
  pose.angles[leftShoulder].pitch = s.arms;
  return pose;
}

Stance gaitStance(const WalkerType& type, const Gait& gait, double q, double strideScale = 1.0) {
  Gait g = gait;
  g.stride *= strideScale;
  g.lift *= std::min(1.0, strideScale * 2);
  Stance s;
  s.leftFoot = footAt(g, q);
  s.rightFoot = footAt(g, q + 0.5);
  // The hip dips as the feet pass: twice a cycle.
  s.hip = type.hipHeight - 1.5 * strideScale * (1 - std::cos(4 * pi * q)) / 2;
  s.bodyPitch = 4.0 * strideScale * g.stride / 20.0;
  return s;
}

Stance standing(const WalkerType& type) { return {{0, 0, 0}, {0, 0, 0}, type.hipHeight, 0, 0}; }
Stance crouched(const WalkerType& type) {
  return {{3, 0, 0}, {3, 0, 0}, type.hipHeight * 0.62, 18, 20};
}

Stance blend(const Stance& a, const Stance& b, double t) {
  Stance s;
  s.leftFoot = a.leftFoot * (1 - t) + b.leftFoot * t;
  s.rightFoot = a.rightFoot * (1 - t) + b.rightFoot * t;
  s.hip = lerp(a.hip, b.hip, t);
  s.bodyPitch = lerp(a.bodyPitch, b.bodyPitch, t);
  s.arms = lerp(a.arms, b.arms, t);
  return s;
}

// A fall over the frames toward lying on the front (forward) or back.
Pose fallPose(const WalkerType& type, const Model& model, double t, bool forward) {
  Stance s = blend(standing(type), crouched(type), std::min(1.0, t * 2));
  s.bodyPitch = 0;
  Pose pose = fromStance(type, model, s);
  const double eased = t * t * (3 - 2 * t);
  pose.angles[pelvis].pitch = (forward ? 88.0 : -88.0) * eased;
  pose.rootMove.z = lerp(s.hip, lyingHeight, eased) - type.hipHeight;
  return pose;
}

// The jump: crouch, a jet-borne flight that climbs, glides and drops, and the landing. Heights
// of the flight are metres above standing.
constexpr double jumpRise[] = {0, 0, 0, 20, 32, 38, 40, 40, 40, 14, 0, 0};
constexpr int32_t jumpFrames = sizeof jumpRise / sizeof jumpRise[0];

Stance jumpStance(const WalkerType& type, int32_t frame) {
  frame = std::clamp(frame, 0, jumpFrames - 1);
  if (frame < 3)
    return blend(standing(type), crouched(type), frame / 2.0);
  if (frame >= 10)
    return blend(crouched(type), standing(type), frame - 10.0);
  Stance s = standing(type);
  s.leftFoot = s.rightFoot = {-2, 0, 4};
  s.hip += jumpRise[frame];
  return s;
}

} // namespace

double walkerJumpHeight(const WalkerType& type, int32_t frame) {
  return jumpStance(type, frame).hip - type.hipHeight;
}

int32_t slotGesture(int32_t slot) {
  for (int32_t g = 0; g < walkerGestures; ++g)
    if (walkerSlotOfGesture[g] == slot)
      return g;
  return 0;
}

bool fallGesture(int32_t g) { return (g >= 14 && g <= 19) || (g >= 21 && g <= 24); }

Model walkerModel(const WalkerType& type) {
  Model m;
  m.materials = {Material{10 + 8, 20, 0},      Material{170 + 4, 22, 0},
                 Material{0, 0, materialTeam}, Material{234, 12, materialEmissive},
                 Material{10 + 2, 16, 0},      Material{202, 14, materialEmissive}};
  const double t = type.legLength, h = type.hipHeight;
  const double width = type.heavy ? 26.0 : 20.0, shoulder = width / 2 + 3;
  m.joints = {{"pelvis", -1, {0, 0, h}},
              {"torso", pelvis, {0, 0, 4}},
              {"rShoulder", torso, {0, -shoulder, 14}},
              {"lShoulder", torso, {0, shoulder, 14}},
              {"lHip", pelvis, {0, hipWidth, 0}},
              {"lKnee", leftHip, {0, 0, -t}},
              {"lAnkle", leftKnee, {0, 0, -t}},
              {"rHip", pelvis, {0, -hipWidth, 0}},
              {"rKnee", rightHip, {0, 0, -t}},
              {"rAnkle", rightKnee, {0, 0, -t}}};
  // Legs: pelvis block, armoured thighs, bare shins, flat feet.
  m.parts.push_back({pelvis, at(box({10, 2 * hipWidth + 4, 7}, frame), {0, 0, -4}), walkerLegs});
  for (const int32_t side : {0, 1}) {
    const int32_t hip = side ? rightHip : leftHip, knee = side ? rightKnee : leftKnee,
                  ankle = side ? rightAnkle : leftAnkle;
    m.parts.push_back({hip, at(box({7, 6, t + 2}, team), {0, 0, -t - 1}), walkerLegs});
    m.parts.push_back({knee, at(box({4, 4, t}, frame), {0, 0, -t}), walkerLegs});
    m.parts.push_back({knee, at(sphere(3.5, 3, 6, armour), {0, 0, 0}), walkerLegs});
    m.parts.push_back(
        {ankle, at(box({14, 7, ankleHeight}, armour), {2, 0, -ankleHeight}), walkerLegs});
  }
  // Torso: the hull (team paint), a canopy, and jump jets or a missile rack behind.
  const double hull = type.heavy ? 18.0 : 15.0;
  m.parts.push_back({torso, box({type.heavy ? 24.0 : 20.0, width, hull}, team), walkerTorso});
  m.parts.push_back({torso, at(prism({10, width - 6, 5}, armour), {0, 0, hull}), walkerTorso});
  m.parts.push_back({torso,
                     at(box({3, width - 8, 5}, glass), {type.heavy ? 11.0 : 9.0, 0, hull - 7}),
                     walkerTorso});
  if (type.heavy) {
    m.parts.push_back({torso, at(box({10, width - 4, 8}, armour), {-10, 0, hull}), walkerTorso});
  } else {
    for (const double y : {-5.0, 5.0}) {
      m.parts.push_back({torso, at(cone(3, 2, 12, 6, armour), {-12, y, 2}), walkerTorso});
      m.parts.push_back({torso, at(cone(2, 0, 3, 6, jet), {-12, y, -1}, 0, 180), walkerTorso});
    }
  }
  // Arms: an upper arm hanging from the shoulder and a gun pod forward at its end.
  for (const int32_t side : {0, 1}) {
    const int32_t shoulderJoint = side ? leftShoulder : rightShoulder;
    const uint32_t group = side ? walkerLeftArm : walkerRightArm;
    m.parts.push_back({shoulderJoint, at(sphere(4, 3, 6, armour), {0, 0, 0}), group});
    m.parts.push_back({shoulderJoint, at(box({6, 5, 14}, frame), {0, 0, -15}), group});
    m.parts.push_back({shoulderJoint, at(box({12, 6, 6}, team), {3, 0, -18}), group});
    m.parts.push_back(
        {shoulderJoint, at(box({type.heavy ? 14.0 : 12.0, 2.5, 2.5}, gun), {14, 0, -16}), group});
  }
  const double muzzle = type.heavy ? 21.0 : 20.0;
  m.points = {{"rMuzzle", rightShoulder, {muzzle, 0, -15}},
              {"lMuzzle", leftShoulder, {muzzle, 0, -15}},
              {"lFoot", leftAnkle, {0, 0, -ankleHeight}},
              {"rFoot", rightAnkle, {0, 0, -ankleHeight}},
              {"cockpit", torso, {type.heavy ? 12.5 : 10.5, 0, hull - 4.5}}};
  // Only the light machine carries jump jets: their nozzles are where the flames start.
  if (!type.heavy) {
    m.points.push_back({"lJet", torso, {-12, 5, -1}});
    m.points.push_back({"rJet", torso, {-12, -5, -1}});
  }
  return m;
}

WalkerGesture walkerGesture(const WalkerType& type, int32_t g) {
  const float walk = gaitSpeed(walkGait(type)), run = gaitSpeed(runGait(type));
  const Gait w = walkGait(type), r = runGait(type);
  switch (g) {
  case 0:
    return {0, 1, 4.0f, 0, 0, 1, 0};
  case 1:
    return {0, 6, 8.0f, 0, 0, 2, 0};
  case 2:
    return {1, 4, 4.0f, 0, 0, 2, 2};
  case 3:
    return {0, 4, w.rate, 0, walk, 4, 2};
  case 4:
    return {2, w.frames, w.rate, walk, walk, 4, 4};
  case 5:
    return {0, 4, w.rate, walk, 0, 2, 4};
  case 6:
    return {0, 4, r.rate, walk, run, 7, 4};
  case 7:
    return {3, r.frames, r.rate, run, run, 7, 7};
  case 8:
    return {0, 4, r.rate, run, walk, 4, 7};
  case 9:
    return {4, w.frames, -w.rate, walk, walk, 9, 9};
  case 10:
    return {0, 4, -w.rate, 0, walk, 9, 2};
  case 11: {
    // Slower and shorter steps: the speed follows both.
    const float limp = walk * static_cast<float>(limpStride) * 0.75f;
    return {5, w.frames, w.rate * 0.75f, limp, limp, 11, 11};
  }
  case 12:
    return {0, 4, 8.0f, 0, 0, 13, 2};
  case 13:
    return {0, 4, 8.0f, 0, 0, 2, 12};
  case 14:
  case 16:
  case 18:
    return {8, 8, 8.0f, 0, 0, 24, g};
  case 15:
  case 17:
  case 19:
    return {7, 8, 8.0f, 0, 0, 23, g};
  case 20:
    return {6, jumpFrames, 8.0f, 0, 0, 2, 2};
  case 21:
    return {0, 6, 6.0f, 0, 0, 22, 24};
  case 22:
    return {0, 8, 6.0f, 0, 0, 2, 23};
  case 23:
    return {7, 8, 8.0f, 0, 0, 23, 23};
  case 24:
    return {8, 8, 8.0f, 0, 0, 24, 24};
  case 25:
    return {0, 1, 4.0f, 0, 0, 1, 0};
  case 26:
    return {0, 1, 4.0f, 0, 0, 26, 26};
  case 27:
    return {0, 4, 8.0f, 0, 0, 26, 2};
  default:
    return {0, 0, 0.0f, 0, 0, 0, 0};
  }
}

Pose walkerPose(const WalkerType& type, const Model& model, int32_t g, int32_t frame) {
  const WalkerGesture info = walkerGesture(type, g);
  const double t = info.frames > 1 ? static_cast<double>(frame) / (info.frames - 1) : 0.0;
  const Gait w = walkGait(type), r = runGait(type);
  switch (g) {
  case 0:
  case 25:
    return fromStance(type, model, crouched(type));
  case 1:
    return fromStance(type, model, blend(crouched(type), standing(type), t));
  case 2: {
    Stance s = standing(type);
    s.hip -= 0.6 * std::sin(2 * pi * frame / info.frames); // idling on its servos
    return fromStance(type, model, s);
  }
  case 3:
  case 10:
    return fromStance(type, model, gaitStance(type, w, 0.5 * frame / info.frames, t));
  case 5:
    return fromStance(type, model, gaitStance(type, w, 0.5 + 0.5 * frame / info.frames, 1 - t));
  case 4:
  case 9:
    return fromStance(type, model, gaitStance(type, w, static_cast<double>(frame) / w.frames));
  case 6:
    return fromStance(type, model, gaitStance(type, blend(w, r, t), 0.5 * frame / info.frames));
  case 7:
    return fromStance(type, model, gaitStance(type, r, static_cast<double>(frame) / r.frames));
  case 8:
    return fromStance(type, model,
                      gaitStance(type, blend(r, w, t), 0.5 + 0.5 * frame / info.frames));
  case 11: {
    // Limping: the right knee stays stiff, the stride short.
    Stance s = gaitStance(type, w, static_cast<double>(frame) / w.frames, limpStride);
    s.rightFoot.z *= 0.3;
    s.bodyPitch += 3 * std::sin(2 * pi * frame / w.frames);
    return fromStance(type, model, s);
  }
  case 12:
    return fromStance(type, model, blend(standing(type), crouched(type), t));
  case 13: {
    Stance s = crouched(type);
    s.leftFoot.z = s.rightFoot.z = 6;
    return fromStance(type, model, s);
  }
  case 14:
  case 16:
  case 18:
  case 24:
    return fallPose(type, model, g == 24 ? 1.0 : t, false);
  case 15:
  case 17:
  case 19:
  case 23:
    return fallPose(type, model, g == 23 ? 1.0 : t, true);
  case 20: {
    // The picture keeps the body at standing height: the actor lifts it by the height track,
    // so the legs alone show the crouch, the tucked flight and the landing.
    Pose pose = fromStance(type, model, jumpStance(type, frame));
    pose.rootMove.z = 0;
    return pose;
  }
  case 21:
    return fallPose(type, model, 1.0 - std::min(1.0, 2 * t), false);
  case 22:
    return fallPose(type, model, 1.0 - t, true);
  case 26: {
    Stance s = standing(type);
    s.arms = raisedArms;
    return fromStance(type, model, s);
  }
  case 27: {
    Stance s = standing(type);
    s.arms = raisedArms * t;
    return fromStance(type, model, s);
  }
  default:
    return fromStance(type, model, standing(type));
  }
}
