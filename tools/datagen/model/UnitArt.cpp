/*
 * Builds the unit models of the sample data from boxes, cones, prisms and spheres, one complete
 * Model for each look, state and frame. unitModel picks the builder; most builders gather their
 * parts in one mesh, and a wreck is that mesh tilted or sunk and then burnt. Motion is in the
 * geometry itself, since each model has just a root joint. The tank and the gun turret keep their
 * turret in a group of its own, which must sit at the point turretPivot reports. Models face +x,
 * with y across and z up.
 */
#include "UnitArt.h"

#include <algorithm>
#include <cmath>

namespace {

// The values are indices into the list of unitMaterials, so both must keep the same order and
// length.
enum Materials : int32_t { armour, chassis, team, glass, gun, flame, beacon, charred, rubber, hot };

std::vector<Material> unitMaterials() {
  return {Material{10 + 8, 20, 0},      Material{170 + 4, 22, 0},
          Material{0, 0, materialTeam}, Material{234, 12, materialEmissive},
          Material{10 + 2, 16, 0},      Material{202, 14, materialEmissive},
          Material{74 + 10, 16, 0},     Material{10 + 2, 8, 0},
          Material{10 + 3, 10, 0},      Material{74 + 18, 14, materialEmissive}};
}

constexpr double pi = 3.14159265358979323846;

// The angles are in degrees.
Mesh at(const Mesh& mesh, Vec3 where, double yaw = 0, double pitch = 0, double roll = 0) {
  return placed(mesh, jointTransform(where, yaw, pitch, roll));
}

// A primitive standing along z turned to lie along +x (cones, cylinders).
Mesh alongX(Mesh mesh) {
  // Maps (x, y, z) to (z, y, -x): the tip of a cone at (0, 0, 16) ends at (16, 0, 0), and the base
  // stays at the origin.
  for (Triangle& t : mesh)
    for (Vec3* v : {&t.a, &t.b, &t.c})
      *v = {v->z, v->y, -v->x};
  return mesh;
}

// The same, lying along y and centred on the origin over its height.
Mesh alongY(Mesh mesh, double height) {
  // Subtracting half the height puts the middle of the axle on the origin, so a wheel 3 wide
  // reaches from y -1.5 to 1.5.
  for (Triangle& t : mesh)
    for (Vec3* v : {&t.a, &t.b, &t.c})
      *v = {v->x, v->z - height / 2, v->y};
  return mesh;
}

// Every material of a wreck burnt to the charred ramp, glowing bits put out.
Mesh burnt(Mesh mesh) {
  // Team paint is overwritten too, so a burnt mesh has no team-coloured triangles left.
  for (Triangle& t : mesh)
    t.material = charred;
  return mesh;
}

// Collects meshes as parts of joint 0, the only joint. A part's group decides whether it can be
// drawn apart from the body, and empty meshes add no part.
struct Builder {
  Model model;
  Builder() {
    model.materials = unitMaterials();
    model.joints = {{"root", -1, {}}};
  }
  void add(const Mesh& mesh, uint32_t group = unitBody) {
    if (!mesh.empty())
      model.parts.push_back({0, mesh, group});
  }
};

// Position in a looping cycle, from 0 up to but not including 1, so the last frame does not repeat
// the first: four frames give 0, 0.25, 0.5 and 0.75. Use raised for motions that must reach their
// end.
double phase(int32_t frame, int32_t frames) { return frames > 0 ? double(frame) / frames : 0; }

// A wheel of `radius` on the axle through `where` (along y), turned by `turn` degrees.
Mesh wheel(Vec3 where, double radius, double width, double turn) {
  return at(alongY(cone(radius, radius, width, 6, rubber), width), where, 0, turn);
}

// --- Vehicles -----------------------------------------------------------------------------

constexpr Vec3 tankPivot{-3, 0, 15};

// Built round its own origin so that the caller can set it on the pivot, or lay it askew on the
// wreck with a shorter gun.
Mesh tankTurret(double gunLength) {
  Mesh m = box({17, 14, 6}, team);
  append(m, at(box({4, 8, 5}, armour), {9, 0, 0.5}));
  append(m, at(alongX(cone(1.4, 1.1, gunLength, 6, gun)), {10, 0, 3}));
  append(m, at(box({4, 3, 2}, armour), {-5, 4, 6}));
  return m;
}

Model tank(int32_t state, int32_t frame, int32_t frames) {
  Builder b;
  Mesh body;
  for (const double side : {-1.0, 1.0}) {
    append(body, at(box({44, 8, 9}, rubber), {0, side * 11, 0}));
    // Tread links move back one spacing over the moving cycle.
    const double shift = state == 1 ? 5.0 * phase(frame, frames) : 0.0;
    for (int32_t i = 0; i < 8; ++i) {
      // A full shift of 5 would put each link where the next one began, so the cycle closes
      // without a jump. With four moving frames the first link stands at 19, 17.75, 16.5 and
      // 15.25, and the next step, 14, is the second link's starting place.
      const double x = 19.0 - std::fmod(i * 5.0 + shift, 40.0);
      append(body, at(box({1.6, 0.6, 7}, armour), {x, side * 15.2, 1}));
    }
  }
  append(body, at(box({38, 20, 7}, team), {0, 0, 6}));
  append(body, at(box({26, 16, 2}, armour), {-2, 0, 13}));
  append(body, at(box({6, 18, 3}, chassis), {18, 0, 8}));
  if (state == 3) // refitting: a beacon blinking on the deck
    append(body, at(box({3, 3, 3}, frame % 2 == 0 ? beacon : armour), {8, -6, 15}));
  if (state == 2) {
    // The wreck: the turret knocked askew onto the deck, all burnt.
    append(body, at(tankTurret(14), tankPivot + Vec3{2, 3, -1}, 35, 8, 6));
    // The wreck is one body part with no turret group, so its turret is drawn with the hull and
    // cannot turn.
    b.add(burnt(body));
    return b.model;
  }
  // Hull and turret go in as separate parts so that a caller can pick either by group.
  b.add(body);
  b.add(at(tankTurret(22), tankPivot), unitTurret);
  return b.model;
}

Model truck(bool fuel, int32_t state, int32_t frame, int32_t frames) {
  Builder b;
  Mesh m = at(box({46, 15, 3}, chassis), {0, 0, 5});
  // The wheels have six sides and look the same after 60 degrees, so that turn makes a seamless
  // cycle.
  const double turn = state == 1 ? 60.0 * phase(frame, frames) : 0.0;
  for (const double x : {16.0, -8.0, -17.0})
    for (const double side : {-1.0, 1.0})
      append(m, wheel({x, side * 8, 5}, 5, 3, turn));
  append(m, at(box({12, 17, 12}, team), {16, 0, 8}));
  append(m, at(box({1, 13, 4}, glass), {22, 0, 14}));
  if (fuel) {
    append(m, at(alongX(cone(7.5, 7.5, 28, 8, armour)), {-22, 0, 15.5}));
    append(m, at(box({26, 2, 2}, team), {-8, 0, 22}));
  } else {
    append(m, at(box({28, 17, 13}, chassis), {-8, 0, 8}));
    append(m, at(box({28, 18, 1.5}, team), {-8, 0, 21}));
  }
  // The lean and the sinking are applied to the finished mesh, so cab, load and wheels move
  // together.
  if (state == 2)
    m = burnt(at(m, {0, 0, -2}, 0, 0, 6));
  b.add(m);
  return b.model;
}

Model drone(int32_t state, int32_t frame, int32_t frames) {
  Builder b;
  Mesh m = at(cone(7, 5, 3, 8, team), {0, 0, 6});
  append(m, at(sphere(3.5, 3, 8, glass), {3, 0, 8}));
  for (const double side : {-1.0, 1.0})
    append(m, at(box({2, 1, 6}, chassis), {0, side * 4, 0}));
  const double spin = state == 1 ? 90.0 * phase(frame, frames) : 0.0;
  for (int32_t i = 0; i < 4; ++i) {
    // Radians for cos and sin; the yaw given to at for the same arm is in degrees. Each arm is 9
    // long and centred 4.5 out, so it reaches from the middle to its hub.
    const double a = (45.0 + 90.0 * i) * pi / 180;
    const Vec3 hub{9 * std::cos(a), 9 * std::sin(a), 8};
    append(m, at(box({9, 1.2, 1}, armour), {4.5 * std::cos(a), 4.5 * std::sin(a), 7.5},
                 45.0 + 90.0 * i));
    append(m, at(box({10, 1.5, 0.6}, gun), hub, spin + 30.0 * i));
  }
  if (state == 2)
    m = burnt(at(m, {0, 0, -5}, 0, 20, 10));
  b.add(m);
  return b.model;
}

// Takes no frame because its wheels do not turn; only state 2 changes the model. Each bogie at x
// -22 or 22 carries wheels 3.5 before and behind its middle, on both sides.
Model trainCar(int32_t state) {
  Builder b;
  Mesh m = at(box({64, 18, 3}, chassis), {0, 0, 5});
  for (const double x : {-22.0, 22.0}) {
    append(m, at(box({12, 16, 4}, gun), {x, 0, 1}));
    for (const double dx : {-3.5, 3.5})
      for (const double side : {-1.0, 1.0})
        append(m, wheel({x + dx, side * 8, 3}, 3, 2, 0));
  }
  append(m, at(box({60, 20, 16}, team), {0, 0, 8}));
  append(m, at(prism({60, 20, 3}, armour), {0, 0, 24}));
  append(m, at(box({10, 0.6, 10}, chassis), {0, 10.2, 11}));
  append(m, at(box({10, 0.6, 10}, chassis), {0, -10.2, 11}));
  if (state == 2)
    m = burnt(at(m, {0, 0, -1}, 0, 0, 4));
  b.add(m);
  return b.model;
}

// The barrels start at x 6 and are 16 long, so the flash cones begin at their muzzles, x 22.
Mesh gunHousing(bool flash) {
  Mesh m = box({14, 11, 7}, team);
  for (const double side : {-1.0, 1.0})
    append(m, at(alongX(cone(1.1, 0.9, 16, 6, gun)), {6, side * 3, 3}));
  if (flash)
    for (const double side : {-1.0, 1.0})
      append(m, at(alongX(cone(2.2, 0, 6, 6, flame)), {22, side * 3, 3}));
  return m;
}

Model gunTurret(int32_t state, int32_t frame) {
  Builder b;
  Mesh base = cone(11, 9, 8, 8, armour);
  append(base, at(cone(9.3, 9.3, 2, 8, team), {0, 0, 5}));
  // As with the tank, the wrecked housing joins the base mesh and leaves no turret part.
  if (state == 2) {
    append(base, at(gunHousing(false), {1, 2, 5}, 20, 25, 10));
    b.add(burnt(base));
    return b.model;
  }
  b.add(base);
  // The flash shows in the first frame of state 1 only. The height 8 is the top of the base and
  // must agree with turretPivot.
  b.add(at(gunHousing(state == 1 && frame == 0), {0, 0, 8}), unitTurret);
  return b.model;
}

// --- Pop-ups -------------------------------------------------------------------------------

// How far up a pop-up is in a state's frame: 0 down, 1 up.
double raised(int32_t state, int32_t frame, int32_t frames) {
  // Divides by frames - 1 so that the last frame arrives fully: five frames give 0, 0.25, 0.5,
  // 0.75 and 1. A single frame counts as the end of the motion, up in state 1 and down in state 3.
  // State 4 stays up, while states above it fall to the default and are down.
  const double t = frames > 1 ? double(frame) / (frames - 1) : 1.0;
  switch (state) {
  case 1:
    return t;
  case 2:
  case 4:
    return 1;
  case 3:
    return 1 - t;
  default:
    return 0;
  }
}

Model hoverScout(int32_t state, int32_t frame, int32_t frames) {
  Builder b;
  // The lower box grows by the lift and everything above it rises by the same amount, so no gap
  // opens between them.
  const double lift = 5 * raised(state, frame, frames);
  Mesh m = at(box({34, 20, 3 + lift}, chassis), {0, 0, 0});
  append(m, at(box({30, 16, 6}, team), {0, 0, 3 + lift}));
  append(m, at(prism({10, 14, 4}, armour), {9, 0, 9 + lift}));
  append(m, at(box({3, 10, 3}, glass), {13, 0, 9 + lift}));
  for (const double side : {-1.0, 1.0})
    append(m, at(alongX(cone(2, 2, 8, 6, gun)), {-16, side * 6, 6 + lift}));
  if (lift > 0.5) // the fans' glow under the skirt
    append(m, at(box({26, 14, 0.5}, flame), {0, 0, 0}));
  // State 4 is the wreck of the raised scout, tipped over; later states are the lowered one, burnt
  // where it stands.
  if (state >= 4)
    m = burnt(state == 4 ? at(m, {0, 0, 0}, 10, 0, 12) : m);
  b.add(m);
  return b.model;
}

Model popUpTurret(int32_t state, int32_t frame, int32_t frames) {
  Builder b;
  // The plates move twice as fast as the turret: their middles go from 5.5 to 16.5 out while t
  // runs from 0 to 0.5, then stay there.
  const double t = raised(state, frame, frames);
  Mesh m;
  // The hatch: two plates sliding apart as the turret rises.
  for (const double side : {-1.0, 1.0})
    append(m, at(box({22, 11, 1.5}, armour), {0, side * (5.5 + 11 * std::min(1.0, t * 2)), 0}));
  append(m, at(box({22, 2, 1.6}, team), {0, 0, 0}));
  // Fully down, the column would have no height and the guns would lie in the hatch, so both are
  // left out.
  if (t > 0) {
    const double height = 12 * t;
    append(m, at(box({14, 14, height}, chassis), {0, 0, 0}));
    append(m, at(gunHousing(false), {0, 0, height}));
  }
  if (state >= 4)
    m = burnt(state == 4 ? at(m, {0, 0, 0}, 0, 10, 15) : m);
  b.add(m);
  return b.model;
}

Model gate(int32_t state, int32_t frame, int32_t frames) {
  Builder b;
  const double t = raised(state, frame, frames);
  Mesh m;
  for (const double side : {-1.0, 1.0}) {
    append(m, at(box({8, 8, 34}, armour), {0, side * 24, 0}));
    append(m, at(box({9, 9, 3}, team), {0, side * 24, 34}));
  }
  append(m, at(box({6, 56, 4}, chassis), {0, 0, 34}));
  // The portcullis lifts into the lintel to open.
  const double bottom = 30 * t;
  // The bars shorten as they rise: their tops stay at 34, the underside of the lintel, and 2 units
  // still hang down when the gate is fully open.
  for (int32_t i = -4; i <= 4; ++i)
    append(m, at(box({1.5, 1.5, 32 - bottom}, gun), {0, i * 4.4, bottom + 2}));
  // Crossbars that have risen to 32 or more are dropped, as if gone into the lintel. Half open,
  // bottom is 15 and the bars at 19 and 28 are drawn but not the one at 37; fully open, none is.
  for (int32_t k = 0; k < 3; ++k) {
    const double z = bottom + 4 + k * 9;
    if (z < 32)
      append(m, at(box({1.5, 40, 1.5}, gun), {0, 0, z}));
  }
  if (state >= 4)
    m = burnt(state == 4 ? at(m, {0, 0, 0}, 0, 6, 0) : at(m, {0, 0, 0}, 0, 0, 3));
  b.add(m);
  return b.model;
}

// --- Rotating sprites ----------------------------------------------------------------------

Model missile(int32_t frame) {
  Builder b;
  Mesh m = at(alongX(cone(1.5, 1.5, 12, 6, armour)), {-6, 0, 0});
  append(m, at(alongX(cone(1.5, 0, 4, 6, beacon)), {6, 0, 0}));
  for (int32_t i = 0; i < 4; ++i)
    append(m, at(box({3, 0.5, 3}, chassis), {-5, 0, 0}, 0, 0, 45.0 + 90.0 * i));
  // The trail is longer in frame 0 than in the others, which makes it flicker. The cone is turned
  // by 180 degrees to point backwards from the tail.
  const double trail = frame == 0 ? 9 : 6;
  append(m, at(alongX(cone(1.4, 0, trail, 6, flame)), {-6, 0, 0}, 180));
  b.add(m);
  return b.model;
}

Model tracer() {
  Builder b;
  Mesh m = at(box({14, 1, 1}, hot), {-7, 0, -0.5});
  append(m, at(alongX(cone(0.9, 0, 3, 4, flame)), {7, 0, 0}));
  b.add(m);
  return b.model;
}

Model debris(int32_t frame, int32_t frames) {
  Builder b;
  // Lowered by half its height so that the piece tumbles about its middle.
  Mesh m = at(box({8, 5, 3}, team), {0, 0, -1.5});
  append(m, at(box({4, 6, 2}, charred), {2, 1, 1}, 20));
  append(m, at(box({6, 1.5, 1.5}, chassis), {-3, -3, 0}, -30));
  const double spin = 360.0 * phase(frame, frames);
  b.add(at(m, {0, 0, 0}, spin * 0.5, spin, spin * 0.25));
  return b.model;
}

Model jetFlame(int32_t frame, int32_t frames) {
  Builder b;
  // Full length comes after two thirds of the frames and the last frame is 2 shorter: four frames
  // give 5, 9.5, 14 and 12.
  const double grow = frames > 1 ? std::min(1.0, 1.5 * frame / (frames - 1)) : 1.0;
  const double length = 5 + 9 * grow - (frame == frames - 1 ? 2 : 0);
  Mesh m = at(cone(2.6, 0, length, 8, flame), {0, 0, 0}, 0, 180);
  // The hotter core is shorter and narrower than the flame round it; both are turned over to point
  // down.
  append(m, at(cone(1.4, 0, length * 0.6, 6, hot), {0, 0, 0.01}, 0, 180));
  b.add(m);
  return b.model;
}

// --- Infantry --------------------------------------------------------------------------------

Model trooper(int32_t gesture, int32_t frame, int32_t frames) {
  Builder b;
  constexpr double leg = 9, hip = 10;
  double swing = 0, lift = 0, crouch = 0;
  if (gesture == 1) {
    // One full stride per cycle: four frames swing the legs by 0, 28, 0 and -28 degrees. The side
    // factor sets the two legs against each other, and each arm against the leg on its own side.
    swing = 28 * std::sin(2 * pi * phase(frame, frames));
  } else if (gesture == 2) {
    // Crouch, leap on the jump pack, land.
    const double heights[] = {0, 4, 10, 12, 8, 2};
    const double crouches[] = {3, 1, 0, 0, 0, 3};
    // Spreads the six poses over however many frames there are: twelve frames show each pose
    // twice, three show poses 0, 2 and 4. The clamp keeps the index inside both tables.
    const int32_t k = std::clamp(frame * 6 / std::max(frames, 1), 0, 5);
    lift = heights[k];
    crouch = crouches[k];
  }
  // Body, head, limbs and gun are all placed from this hip height, so crouching and leaping move
  // the whole figure.
  const double h = hip - crouch + lift;
  Mesh m;
  for (const double side : {-1.0, 1.0}) {
    const double a = side * swing + (crouch > 0 ? -25 : 0);
    Mesh limb = at(box({3, 3, leg}, chassis), {0, 0, -leg});
    append(limb, at(box({4, 3, 1.5}, armour), {1, 0, -leg - 0.5}));
    append(m, at(limb, {0, side * 2.2, h}, 0, a));
    Mesh arm = at(box({2.5, 2.5, 7}, team), {0, 0, -7});
    append(m, at(arm, {0, side * 4.5, h + 8}, 0, -side * swing * 0.6 - 20));
  }
  append(m, at(box({5, 7, 9}, team), {0, 0, h}));
  append(m, at(sphere(2.6, 3, 6, armour), {0.3, 0, h + 11}));
  append(m, at(box({1, 3.5, 1.5}, glass), {2.4, 0, h + 10.8}));
  append(m, at(box({3, 5, 6}, armour), {-4, 0, h + 2}));
  append(m, at(box({10, 1.5, 2}, gun), {5, -2.5, h + 5}));
  // The jets burn in each pose that is off the ground, which leaves out only the first crouch.
  if (gesture == 2 && lift > 0)
    for (const double side : {-1.0, 1.0})
      append(m, at(cone(1.2, 0, 5, 6, flame), {-4.5, side * 1.5, h + 2}, 0, 180));
  b.add(m);
  return b.model;
}

} // namespace

// Looks whose builder takes no state or frame ignore those arguments, and for the trooper the
// state is the gesture. A value outside the enum gives an empty model, which renders as a clear
// picture.
Model unitModel(UnitLook look, int32_t state, int32_t frame, int32_t frames) {
  switch (look) {
  case UnitLook::tank:
    return tank(state, frame, frames);
  case UnitLook::cargoTruck:
  case UnitLook::fuelTruck:
    return truck(look == UnitLook::fuelTruck, state, frame, frames);
  case UnitLook::drone:
    return drone(state, frame, frames);
  case UnitLook::trainCar:
    return trainCar(state);
  case UnitLook::gunTurret:
    return gunTurret(state, frame);
  case UnitLook::hoverScout:
    return hoverScout(state, frame, frames);
  case UnitLook::popUpTurret:
    return popUpTurret(state, frame, frames);
  case UnitLook::gate:
    return gate(state, frame, frames);
  case UnitLook::missile:
    return missile(frame);
  case UnitLook::tracer:
    return tracer();
  case UnitLook::debris:
    return debris(frame, frames);
  case UnitLook::jetFlame:
    return jetFlame(frame, frames);
  case UnitLook::trooper:
    return trooper(state, frame, frames);
  }
  return {};
}

// These must be the points where the builders place their turret parts; looks without a turret
// group give the origin.
Vec3 turretPivot(UnitLook look) {
  if (look == UnitLook::tank)
    return tankPivot;
  if (look == UnitLook::gunTurret)
    return {0, 0, 8};
  return {};
}

// False for the looks built without the team material. Debris counts as painted because its
// largest piece carries it.
bool paintedLook(UnitLook look) {
  return look != UnitLook::missile && look != UnitLook::tracer && look != UnitLook::jetFlame;
}
