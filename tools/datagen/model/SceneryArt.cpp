/*
 * Builds small triangle meshes for trees, fires, blasts, smoke, lamps and buildings and renders
 * them to palette pictures, beside the tables that say which clips each sprite has and where their
 * pictures are stored. sceneryPicture() gets its meshes from lookParts(), which picks a builder
 * and scales the result, and draw() lays the rendered solid mesh over the glow. Buildings skip
 * that path: buildingMesh() and buildingTile() go straight to the renderer. sceneryTypes() fills
 * in each clip's base index on first use, and clipShape() relies on it to find a picture.
 */
#include "SceneryArt.h"

#include <algorithm>
#include <cmath>

#include "../SpriteFiles.h"
#include "PaletteRules.h"
#include "SampleTypes.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// The values index the list in materials(), so an entry added or moved here needs the same change
// there.
enum Materials : int32_t {
  bark,
  needles,
  leaves,
  charred,
  concrete,
  darkConcrete,
  roofing,
  metal,
  darkGlass,
  paint,
  dirt,
  sand,
  fireYellow,
  fireOrange,
  fireRed,
  smokeGrey,
  glow,
  smoke,
  lampLit,
  lampWarmLit,
  pilot
};

// Scenery is not painted: greens are plain leaves here, never a team surface.
const std::vector<Material>& materials() {
  // In each ramp entry the offset plus the second number stays within the ramp's length: the warm
  // lamp's 4 + 8 is 12 of the orange ramp's 14. The materialFree entries name no ramp and carry a
  // colour of their own.
  static const std::vector<Material> list = {
      Material{brownRampUse.start + 2, 16, 0},
      Material{teamRampStart + 2, 20, 0},
      Material{teamRampStart + 6, 22, 0},
      Material{greyRampUse.start + 1, 9, 0},
      Material{greyRampUse.start + 12, 16, 0},
      Material{greyRampUse.start + 5, 14, 0},
      Material{brownRampUse.start + 6, 18, 0},
      Material{greyRampUse.start + 8, 20, 0},
      Material{blueRampUse.start + 1, 10, 0},
      Material{yellowRampUse.start + 12, 14, 0},
      Material{brownRampUse.start + 6, 14, 0},
      Material{brownRampUse.start + 16, 14, 0},
      Material{0, 0, materialFree, 255, 225, 90},
      Material{0, 0, materialFree, 245, 140, 30},
      Material{0, 0, materialFree, 205, 55, 20},
      Material{0, 0, materialFree, 85, 80, 75},
      Material{0, 0, materialGlow},
      Material{0, 0, materialShadow},
      Material{yellowRampUse.start + 22, 8, materialEmissive},
      Material{orangeRampUse.start + 4, 8, materialEmissive},
      Material{redRampUse.start + 18, 8, materialEmissive}};
  return list;
}

Mesh at(const Mesh& mesh, Vec3 where, double yaw = 0, double pitch = 0, double roll = 0) {
  return placed(mesh, jointTransform(where, yaw, pitch, roll));
}

// Scaling is about the model's origin, so a foot at z = 0 stays on the ground while height and
// spread grow.
Mesh scaled(Mesh mesh, double s) {
  for (Triangle& t : mesh) {
    t.a = t.a * s;
    t.b = t.b * s;
    t.c = t.c * s;
  }
  return mesh;
}

// A deterministic wobble in -1..1 for flames and debris.
double wobble(int32_t k, double phase) { return std::sin(2 * pi * phase + k * 1.7); }

// The meshes of one picture: solid parts, and glows drawn under them.
struct Parts {
  Mesh solid;
  Mesh glow;
  // Applies to the solid mesh only; draw() renders the glow without an outline in every case.
  bool outline = true;
  // Handed on by draw() with the finished picture; it does not change how the meshes are rendered.
  bool blended = false;
};

// The trunk's foot is at the origin, which lets treeParts() lean and topple the whole tree about
// the ground point by turning it.
Mesh treeMesh(SceneryLook look, bool burnt) {
  Mesh tree;
  if (look == SceneryLook::conifer) {
    append(tree, cone(2.4, 1.2, 20, 6, burnt ? charred : bark));
    if (burnt) {
      append(tree, at(cone(5, 0, 30, 5, charred), {0, 0, 14}));
      return tree;
    }
    // The cones overlap in height (10 to 32, 22 to 42, 34 to 50), so the crown has no gaps between
    // its tiers.
    append(tree, at(cone(14, 0, 22, 8, needles), {0, 0, 10}));
    append(tree, at(cone(11, 0, 20, 8, needles), {0, 0, 22}));
    append(tree, at(cone(8, 0, 16, 8, needles), {0, 0, 34}));
    return tree;
  }
  append(tree, cone(2.6, 1.6, 24, 6, burnt ? charred : bark));
  if (burnt) {
    append(tree, at(box({1.4, 1.4, 14}, charred), {0, 0, 18}, 0, 35));
    append(tree, at(box({1.4, 1.4, 12}, charred), {0, 0, 20}, 120, 40));
    append(tree, at(box({1.2, 1.2, 10}, charred), {0, 0, 21}, 240, 30));
    return tree;
  }
  append(tree, at(sphere(13, 4, 8, leaves), {0, 0, 34}));
  append(tree, at(sphere(9, 3, 7, leaves), {7, 4, 27}));
  append(tree, at(sphere(9, 3, 7, leaves), {-5, -6, 29}));
  return tree;
}

Parts treeParts(SceneryLook look, int32_t motion, int32_t frame, int32_t frames) {
  // Relies on the burnt motions being numbered from treeBurnt upward, after the living ones.
  const bool burnt = motion >= treeBurnt;
  const Mesh tree = treeMesh(look, burnt);
  // Dividing by frames - 1 makes the last frame reach exactly 1; a single frame goes straight to
  // the end pose and avoids a division by zero.
  const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
  Parts parts;
  switch (motion) {
  case treeSway: {
    // A loop: the crown leans on a circle, so the last frame leads back into the first.
    const double phase = static_cast<double>(frame) / std::max(frames, 1);
    // Over the clip's 4 frames pitch and roll run (0, 2), (3, 0), (0, -2), (-3, 0).
    parts.solid = at(tree, {}, 0, 3 * std::sin(2 * pi * phase), 2 * std::cos(2 * pi * phase));
    break;
  }
  case treeFall:
  case treeBurntFall:
    // The square makes the fall gather speed: 6 frames give about 0, 3.5, 14, 32, 56 and 88
    // degrees. The end must equal the 88 of the lying pose below, or the tree would jump when the
    // fallen clip takes over.
    parts.solid = at(tree, {}, 0, 88 * t * t);
    break;
  default: // standing burnt, or lying
    parts.solid = at(tree, {}, 0, motion == treeBurnt ? 0 : 88);
  }
  return parts;
}

// A fireball of radius r round (0, 0, z): lobes coloured by age t (0..1), and its glow.
void fireball(Parts& parts, double r, double z, double t) {
  // With the 12 frames of a blast, frames 0 to 3 are yellow, 4 to 6 orange, 7 to 9 red and the
  // last two smoke grey.
  const int32_t colour = t < 0.3    ? fireYellow
                         : t < 0.55 ? fireOrange
                         : t < 0.8  ? fireRed
                                    : smokeGrey;
  append(parts.solid, at(sphere(r, 4, 8, colour), {0, 0, z}));
  // Four lobes a quarter turn apart climb from 0.3 r below the centre to 0.3 r above it, as (k -
  // 1.5) / 1.5 gives -1, -1/3, 1/3 and 1. Odd lobes stay orange at any age, so even the grey ball
  // keeps some fire in it.
  for (int32_t k = 0; k < 4; ++k) {
    const double a = k * pi / 2 + 0.4;
    append(parts.solid,
           at(sphere(0.55 * r, 3, 6, k % 2 ? fireOrange : colour),
              {0.7 * r * std::cos(a), 0.7 * r * std::sin(a), z + 0.3 * r * (k - 1.5) / 1.5}));
  }
  // The glow goes out while the ball is still red; in a 12-frame blast frame 7 is the last to have
  // one.
  if (t < 0.7)
    append(parts.glow, at(sphere(1.35 * r, 3, 8, glow), {0, 0, z}));
}

Parts blastParts(double size, int32_t frame, int32_t frames) {
  // Samples the middle of each frame, so t stays strictly between 0 and 1.
  const double t = (frame + 0.5) / frames;
  // The root makes the ball burst open and then slow down: at size 30 the radius is about 14.5 in
  // the first of 12 frames and 29.6 in the last.
  const double r = size * (0.35 + 0.65 * std::sqrt(t));
  Parts parts;
  parts.outline = false;
  parts.blended = true;
  // The centre starts lower than one radius, so the ball is a little sunk in the ground at first
  // and lifts clear of it as the second term grows with t.
  fireball(parts, r, 0.8 * r + 0.3 * size * t, t);
  return parts;
}

Parts fireParts(int32_t motion, int32_t frame, int32_t frames) {
  const double phase = static_cast<double>(frame) / frames;
  // Starting over 4 frames gives sizes 0.25, 0.5, 0.75 and 1, and ending gives 1, 0.75, 0.5 and
  // 0.25. The floor of 0.15 only matters for an ending of 7 frames or more, where it keeps the
  // last flames from vanishing.
  const double s = motion == fireStart ? (frame + 1.0) / frames
                   : motion == fireEnd ? std::max(0.15, 1.0 - phase)
                                       : 1.0;
  Parts parts;
  parts.outline = false;
  parts.blended = true;
  for (int32_t k = 0; k < 5; ++k) {
    const double a = k * 2 * pi / 5;
    // The wobble repeats when phase reaches 1, so the burning clip loops without a jump, and k
    // sets the five flames out of step. Heights stay between 0.4 and 1 times 18 s.
    const double h = 18 * s * (0.7 + 0.3 * wobble(k, phase));
    const Vec3 foot{4 * s * std::cos(a), 4 * s * std::sin(a), 0};
    append(parts.solid, at(cone(4.5 * s, 0, 0.7 * h, 5, k % 2 ? fireRed : fireOrange), foot));
    // The yellow core is thinner, nearer the middle and taller than the outer flame, which has
    // only 0.7 of its height, so yellow tips show above the red and orange.
    append(parts.solid, at(cone(2.2 * s, 0, h, 5, fireYellow), foot * 0.6));
  }
  append(parts.glow, at(sphere(13 * s, 3, 8, glow), {0, 0, 5 * s}));
  return parts;
}

Parts smokeParts(int32_t frame, int32_t frames) {
  Parts parts;
  parts.outline = false;
  parts.blended = true;
  constexpr int32_t puffs = 4;
  for (int32_t k = 0; k < puffs; ++k) {
    // Each puff rises and swells over the loop; the next one takes its place as it wraps.
    const double q = (k + static_cast<double>(frame) / frames) / puffs;
    append(parts.solid, at(sphere(5 + 10 * q, 3, 7, smoke), {10 * q, 3 * q, 8 + 55 * q}));
  }
  return parts;
}

// The terrain objects: a weathered boulder and a stack of supply crates, one picture each.
Parts propParts(SceneryLook look) {
  Parts parts;
  if (look == SceneryLook::boulder) {
    append(parts.solid, at(sphere(9, 3, 7, darkConcrete), {0, 0, 5}));
    append(parts.solid, at(sphere(6, 3, 6, concrete), {6, -4, 3}));
    append(parts.solid, at(sphere(4, 2, 5, dirt), {-7, 5, 1}));
    return parts;
  }
  append(parts.solid, box({10, 10, 8}, sand));
  append(parts.solid, at(box({9, 9, 7}, sand), {11, 2, 0}, 10));
  append(parts.solid, at(box({9, 9, 7}, sand), {4, 1, 8}, -15));
  // A band 8.4 high round a crate of 8, so its top stands clear of the lid instead of lying in the
  // same plane.
  append(parts.solid, at(box({10, 1, 8.4}, metal), {0, 0, 0}));
  return parts;
}

Mesh siteMesh(bool ruined) {
  Mesh site;
  if (ruined) {
    append(site, at(box({10, 6, 4}, darkConcrete), {-6, 2, 0}, 20));
    append(site, at(box({8, 8, 3}, charred), {7, -4, 0}, -30));
    append(site, at(box({5, 12, 5}, concrete), {2, 8, 0}, 10));
  } else {
    append(site, box({26, 20, 9}, concrete));
    append(site, at(prism({26, 22, 5}, roofing), {0, 0, 9}));
    append(site, at(box({1, 6, 6}, darkGlass), {13, 0, 0}));
  }
  // The trees keep their places in both states, so the ruin lines up with the standing site when
  // one replaces the other.
  const Vec3 trees[3] = {{12, 12, 0}, {-13, 9, 0}, {4, -15, 0}};
  for (const Vec3& where : trees) {
    append(site, at(cone(1.6, 1, 10, 5, ruined ? charred : bark), where));
    if (!ruined)
      append(site, at(cone(8, 0, 20, 7, needles), where + Vec3{0, 0, 7}));
    else
      append(site, at(cone(3, 0, 14, 5, charred), where + Vec3{0, 0, 7}));
  }
  return site;
}

Parts siteParts(int32_t motion, int32_t frame, int32_t frames) {
  Parts parts;
  // Any motion other than the blast is a still picture, and any but siteRuin shows the site
  // standing.
  if (motion != siteBlast) {
    parts.solid = siteMesh(motion == siteRuin);
    return parts;
  }
  const double t = (frame + 0.5) / frames;
  // The site turns to ruin halfway, in the midst of the fireball: of 6 frames the first three show
  // it standing and the last three ruined.
  parts.solid = siteMesh(t > 0.5);
  parts.blended = true;
  // The fireball joins the solid mesh here, so unlike in blastParts() it is rendered together with
  // the site and with the outline left on.
  fireball(parts, 14 * (0.4 + 0.6 * std::sqrt(t)), 10 + 8 * t, t);
  return parts;
}

Mesh lampPost(bool broken) {
  Mesh post;
  append(post, box({6, 6, 1.5}, darkConcrete));
  if (broken) {
    append(post, at(cone(1.4, 1.0, 12, 5, metal), {0, 0, 1.5}));
    append(post, at(cone(1.0, 0.8, 14, 5, charred), {1, 0, 1.5}, 0, 70));
    return post;
  }
  append(post, at(cone(1.4, 0.9, 26, 5, metal), {0, 0, 1.5}));
  append(post, at(box({7, 1.6, 1.6}, metal), {3, 0, 26}));
  append(post, at(box({5, 4, 2.5}, darkGlass), {6, 0, 24}));
  return post;
}

// The delta over the post: the lamp lit (with a glow of `radius`), or only its pilot light.
Parts lampDelta(bool lit, bool warm, double radius) {
  Parts parts;
  parts.outline = false;
  if (lit) {
    // Slightly wider than the dark glass that lampPost() puts at (6, 0, 24) and hanging 0.2 lower,
    // so it covers that glass when laid over the post. Move the two together.
    append(parts.solid, at(box({5.2, 4.2, 2.2}, warm ? lampWarmLit : lampLit), {6, 0, 23.8}));
    append(parts.glow, at(sphere(radius, 3, 8, glow), {6, 0, 22}));
    parts.blended = true;
  } else {
    append(parts.solid, at(box({1.6, 1.6, 1.6}, pilot), {1.6, 0, 26.2}));
  }
  return parts;
}

Parts lampParts(int32_t motion, int32_t frame, int32_t frames) {
  // A negative frame asks for the post itself; frames from 0 up give only what is laid over it.
  if (frame < 0) {
    Parts parts;
    parts.solid = lampPost(motion == lampBroken);
    return parts;
  }
  switch (motion) {
  case lampOn:
    // The glow's radius alternates between 9 and 11, which makes the lit lamp flicker.
    return lampDelta(true, false, 9 + 2 * (frame % 2));
  case lampBlink:
    // Lit for the first half of the clip, 2 of its 4 frames, then only the pilot light.
    return lampDelta(frame < frames / 2, false, 9);
  case lampWarm:
    // Over 3 frames the radius goes 5, 7, 9 and the last frame drops the warm colour, so the clip
    // ends on the same picture as the first frame of lampOn.
    return lampDelta(true, frame + 1 < frames, 3 + 6.0 * (frame + 1) / frames);
  case lampBroken: {
    Parts parts;
    parts.outline = false;
    parts.solid = at(sphere(1.2, 2, 5, fireOrange), {8, 0, 6});
    return parts;
  }
  default:
    return lampDelta(false, false, 0);
  }
}

Parts searchlightParts(int32_t frame, int32_t frames) {
  Parts parts;
  for (const double x : {-4.0, 4.0})
    for (const double y : {-4.0, 4.0})
      append(parts.solid, at(box({1.4, 1.4, 28}, metal), {x, y, 0}));
  append(parts.solid, at(box({12, 12, 2}, darkConcrete), {0, 0, 28}));
  // The lamp's barrel points along the model's forward axis, its beam beyond it.
  append(parts.solid, at(cone(2.8, 2.8, 7, 8, metal), {-3, 0, 33}, 0, 90));
  // The lens sits at x = 4, where the barrel of length 7 from x = -3 ends. Frame 0 is the lamp
  // unlit, with dark glass and no beam.
  append(parts.solid,
         at(cone(2.4, 2.4, 0.6, 8, frame > 0 ? lampLit : darkGlass), {4, 0, 33}, 0, 90));
  if (frame > 0) {
    // The beam grows to its full length in the last frame: 3 frames give none, 25 and 50.
    const double length = 50.0 * frame / std::max(frames - 1, 1);
    append(parts.glow, at(cone(2.5, 7, length, 8, glow), {4.5, 0, 33}, 0, 90));
    parts.blended = true;
  }
  return parts;
}

// How much larger than its modelled size each look is drawn, so that it stands in proportion to
// the walking machines.
double lookScale(SceneryLook look) {
  // Reaches both the pictures and sceneryBounds(), since both take scenery from lookParts(). The
  // bunker and the tower are built at their final size and do not pass through here.
  switch (look) {
  case SceneryLook::conifer:
  case SceneryLook::broadleaf:
    return 1.35;
  case SceneryLook::treeBuilding:
    return 1.6;
  case SceneryLook::fire:
    return 1.8;
  case SceneryLook::smoke:
  case SceneryLook::searchlight:
    return 1.3;
  case SceneryLook::lamp:
    return 1.5;
  default:
    return 1.0;
  }
}

Parts modelledParts(SceneryLook look, int32_t motion, int32_t frame, int32_t frames) {
  switch (look) {
  case SceneryLook::conifer:
  case SceneryLook::broadleaf:
    return treeParts(look, motion, frame, frames);
  case SceneryLook::treeBuilding:
    return siteParts(motion, frame, frames);
  case SceneryLook::boulder:
  case SceneryLook::supplyCrate:
    return propParts(look);
  case SceneryLook::bigExplosion:
    return blastParts(30, frame, frames);
  case SceneryLook::smallExplosion:
    return blastParts(12, frame, frames);
  case SceneryLook::fire:
    return fireParts(motion, frame, frames);
  case SceneryLook::smoke:
    return smokeParts(frame, frames);
  case SceneryLook::lamp:
    return lampParts(motion, frame, frames);
  case SceneryLook::searchlight:
    return searchlightParts(frame, frames);
  default:
    // The bunker and the tower end here with empty meshes; buildingPicture() draws them.
    return {};
  }
}

Parts lookParts(SceneryLook look, int32_t motion, int32_t frame, int32_t frames) {
  Parts parts = modelledParts(look, motion, frame, frames);
  const double s = lookScale(look);
  parts.solid = scaled(parts.solid, s);
  parts.glow = scaled(parts.glow, s);
  return parts;
}

// Both pictures must come from the same canvas, as one index is used for both. The team flag is
// copied with its pixel so that the two stay in step.
void overlay(Picture& under, const Picture& over) {
  for (size_t i = 0; i < under.pixels.size(); ++i)
    if (over.pixels[i] != clearColour) {
      under.pixels[i] = over.pixels[i];
      under.team[i] = over.team[i];
    }
}

SceneryPicture draw(const Parts& parts, double facing, const SpriteFrame& canvas) {
  SceneryPicture out;
  out.blended = parts.blended;
  out.picture = renderMeshPicture(parts.solid, materials(), facing, canvas, parts.outline);
  // The glow is rendered apart and the solid picture laid on top, so a glow can surround the solid
  // parts but never cover them, however near the viewer its mesh is.
  if (!parts.glow.empty()) {
    Picture under = renderMeshPicture(parts.glow, materials(), facing, canvas, false);
    overlay(under, out.picture);
    out.picture = std::move(under);
  }
  return out;
}

struct BuildingShape {
  Vec3 size;  // the main block
  double pad; // half the ground tile's side
  bool tall;  // a tower: a shaft with a platform
};

BuildingShape buildingShape(SceneryLook look) {
  // Any look but the tower gets the bunker's measures.
  return look == SceneryLook::tower ? BuildingShape{{12, 12, 44}, 18, true}
                                    : BuildingShape{{56, 40, 16}, 34, false};
}

Mesh buildingMesh(SceneryLook look, int32_t damage) {
  const BuildingShape shape = buildingShape(look);
  // Damage frames: 0 intact, 1 scorched, 2 broken open, 3 and on rubble.
  const double height[4] = {1.0, 1.0, 0.6, 0.25};
  // Damage must be 0 or more; above 3 the height stays at a quarter. The bunker's 16 becomes 16,
  // 16, 9.6 and 4.
  const double h = shape.size.z * height[std::min(damage, 3)];
  Mesh mesh;
  if (shape.tall) {
    append(mesh, box({20, 20, 8}, darkConcrete));
    append(mesh, at(box({shape.size.x, shape.size.y, h}, concrete), {0, 0, 8}));
    // Platform, cabin and mast stack on the shaft (8 + h, then 3 up, then 5 up), so they are left
    // out once the shaft is broken. The mast leans when scorched.
    if (damage < 2) {
      append(mesh, at(box({22, 22, 3}, metal), {0, 0, 8 + h}));
      append(mesh, at(box({6, 6, 5}, darkGlass), {0, 0, 11 + h}));
      append(mesh, at(box({1, 1, 10}, metal), {0, 0, 16 + h}, 0, damage == 1 ? 30 : 0));
    }
  } else {
    append(mesh, box({shape.size.x, shape.size.y, h}, concrete));
    append(mesh, at(box({shape.size.x - 8, shape.size.y - 8, 2}, damage < 2 ? roofing : charred),
                    {0, 0, h}));
    // The height is capped by the wall, so the opening does not stick out above a broken block:
    // 9.6 at damage 2 and 4 at damage 3.
    append(mesh, at(box({1, 12, std::min(10.0, h)}, darkGlass), {shape.size.x / 2, 0, 0}));
    if (damage < 2)
      append(mesh, at(box({1, 1, 14}, metal), {-18, 12, h + 2}, 0, damage == 1 ? 25 : 0));
  }
  // The patches come from wobble() and not from a random source, so each run draws the same ones;
  // k is the patch number, so a higher damage keeps the earlier places and adds one more.
  if (damage >= 1) // soot on the roof and walls
    for (int32_t k = 0; k < 2 + damage; ++k)
      append(mesh, at(box({6, 5, 1}, charred),
                      {shape.size.x * 0.3 * wobble(k, 0.1), shape.size.y * 0.3 * wobble(k, 0.6),
                       (shape.tall ? 8 : 0) + h}));
  // The count keeps growing with damage (6 pieces at 2, 9 at 3), and they reach up to 4 beyond the
  // walls.
  if (damage >= 2) // rubble round the foot
    for (int32_t k = 0; k < 3 * damage; ++k)
      append(mesh, at(box({5, 4, 3}, k % 2 ? concrete : darkConcrete),
                      {(shape.size.x / 2 + 4) * wobble(k, 0.25),
                       (shape.size.y / 2 + 4) * wobble(k, 0.7), 0},
                      k * 37.0));
  return mesh;
}

} // namespace

const std::vector<SceneryType>& sceneryTypes() {
  static const std::vector<SceneryType> types = [] {
    // The rows begin with state, sub-state (-1 for none), motion, frame count, frames a second and
    // rotations. Falling and fallen trees have 8 rotations, standing ones a single view.
    const std::vector<SceneryClip> treeClips = {
        {0, -1, treeSway, 4, 3.0f, 1, true},        {1, -1, treeFall, 6, 10.0f, 8, false},
        {2, -1, treeFallen, 1, 1.0f, 8, false},     {3, -1, treeBurnt, 1, 1.0f, 1, false},
        {4, -1, treeBurntFall, 6, 10.0f, 8, false}, {5, -1, treeBurntFallen, 1, 1.0f, 8, false}};
    // States 3 to 5 repeat the motions of 0 to 2 and so share their stored pictures.
    const std::vector<SceneryClip> siteClips = {
        {0, -1, siteStanding, 1, 1.0f, 1, true}, {1, -1, siteBlast, 6, 10.0f, 1, false},
        {2, -1, siteRuin, 1, 1.0f, 1, false},    {3, -1, siteStanding, 1, 1.0f, 1, false},
        {4, -1, siteBlast, 6, 10.0f, 1, false},  {5, -1, siteRuin, 1, 1.0f, 1, false}};
    // Twelve frames at 15 a second: a blast lives past the half second before it does damage.
    const std::vector<SceneryClip> propClips = {{0, -1, propStanding, 1, 1.0f, 1, false}};
    const std::vector<SceneryClip> blastClips = {{0, -1, blast, 12, 15.0f, 1, false}};
    const std::vector<SceneryClip> fireClips = {{0, -1, fireStart, 4, 10.0f, 1, false},
                                                {1, -1, fireBurn, 6, 10.0f, 1, true},
                                                {2, -1, fireEnd, 4, 10.0f, 1, false}};
    const std::vector<SceneryClip> smokeClips = {{0, -1, smokeRise, 8, 8.0f, 1, true}};
    // The lamp's state 0 has sub-states: off, on, blinking, warming up (plays once).
    const std::vector<SceneryClip> lampClips = {
        {0, -1, lampOff, 2, 2.0f, 1, true},  {1, -1, lampBroken, 1, 1.0f, 1, false},
        {0, 0, lampOff, 2, 2.0f, 1, true},   {0, 1, lampOn, 2, 6.0f, 1, true},
        {0, 2, lampBlink, 4, 4.0f, 1, true}, {0, 3, lampWarm, 3, 4.0f, 1, false}};
    const std::vector<SceneryClip> beamClips = {{0, -1, beamOn, 3, 6.0f, 16, false}};
    std::vector<SceneryType> list = {
        {coniferTreeType, "Sample Pine", SceneryLook::conifer, false, false, true, false,
         treeClips},
        {broadleafTreeType, "Sample Oak", SceneryLook::broadleaf, false, false, true, false,
         treeClips},
        {treeBuildingType, "Sample Hideout", SceneryLook::treeBuilding, false, false, true, true,
         siteClips},
        {bigExplosionType, "Sample Blast", SceneryLook::bigExplosion, true, false, true, false,
         blastClips},
        {smallExplosionType, "Sample Burst", SceneryLook::smallExplosion, true, false, true, false,
         blastClips},
        {fireType, "Sample Fire", SceneryLook::fire, false, false, true, false, fireClips},
        {smokeType, "Sample Smoke", SceneryLook::smoke, false, false, true, false, smokeClips},
        {lampType, "Sample Lamp", SceneryLook::lamp, true, true, true, false, lampClips},
        {searchlightType, "Sample Searchlight", SceneryLook::searchlight, false, false, true, false,
         beamClips},
        {boulderType, "Sample Boulder", SceneryLook::boulder, false, false, true, false, propClips},
        {supplyCrateType, "Sample Supply Crate", SceneryLook::supplyCrate, false, false, true,
         false, propClips}};
    // The clip lists were copied into each type, so the bases set here belong to that type alone.
    for (SceneryType& type : list) {
      // Each motion is stored once, in the order of its first clip.
      std::vector<std::pair<int32_t, int32_t>> bases;
      for (SceneryClip& clip : type.clips) {
        const auto found = std::find_if(bases.begin(), bases.end(),
                                        [&](const auto& b) { return b.first == clip.motion; });
        // The later clip uses the tables of the first, so clips of one motion must agree in frames
        // and rotations.
        if (found != bases.end()) {
          clip.base = found->second;
          continue;
        }
        clip.base = type.shapes;
        bases.emplace_back(clip.motion, clip.base);
        // Must count just as clipShape() does: a table for each stored rotation, two when full and
        // half size lie side by side. Counting from 0 and without that doubling, a tree's bases
        // are 0, 1, 9, 17, 18 and 26, with 34 tables in all.
        type.shapes += storedRotations(type, clip) * (type.scaled ? 2 : 1);
      }
    }
    return list;
  }();
  return types;
}

const std::vector<BuildingType>& buildingTypes() {
  static const std::vector<BuildingType> types = {
      {bunkerType, "Sample Bunker", SceneryLook::bunker, 4, 0},
      {towerType, "Sample Tower", SceneryLook::tower, 3, 1}};
  return types;
}

// Tells whether the mirrored half of the circle can be left out. The id's top byte is the kind,
// and 6 is the rotating sprite. A clip of one rotation passes too, which leaves its count at 1.
bool clipSymmetrical(const SceneryType& type, const SceneryClip& clip) {
  // An animated sprite is never drawn mirrored, so its turning clips store the whole circle.
  return type.symmetrical && (type.id >> 24 == 6 || clip.rotations <= 1);
}

int32_t storedRotations(const SceneryType& type, const SceneryClip& clip) {
  // Half the circle with both ends: 16 rotations need 9 pictures, and 1 / 2 + 1 is still 1.
  return clipSymmetrical(type, clip) ? clip.rotations / 2 + 1 : clip.rotations;
}

int32_t clipShape(const SceneryType& type, const SceneryClip& clip, int32_t rotation, bool half) {
  // Scaled types store pairs, full size first: base 4, rotation 3, half size gives 4 + 6 + 1 = 11.
  // For other types `half` has no effect. The rotation must be below storedRotations().
  return clip.base + (type.scaled ? 2 * rotation + (half ? 1 : 0) : rotation);
}

int32_t tableShapes(const SceneryType& type, const SceneryClip& clip) {
  // A delta type needs one more shape for the still picture under its frames, so a 4-frame clip
  // takes 5.
  return clip.frames + (type.delta ? 1 : 0);
}

const SpriteFrame& sceneryFrame(bool half) { return half ? halfFrame : fullFrame; }

const SpriteFrame& buildingFrame(bool half) {
  // Each number of the second frame is half that of the first, so a building keeps its place in
  // the canvas at either size.
  static constexpr SpriteFrame full{300, 240, 150, 170, 1.0}, halved{150, 120, 75, 85, 0.5};
  return half ? halved : full;
}

// `frames` must be at least 1, as several builders divide by it. A negative `frame` has a meaning
// only for the lamp.
SceneryPicture sceneryPicture(SceneryLook look, int32_t motion, int32_t frame, int32_t frames,
                              double facing, const SpriteFrame& canvas) {
  return draw(lookParts(look, motion, frame, frames), facing, canvas);
}

Picture buildingTile(SceneryLook look, int32_t tile, const SpriteFrame& canvas) {
  const double side = 2 * buildingShape(look).pad;
  // Ten variants: concrete, packed dirt or sand, plain, striped, crossed or scorched.
  const int32_t ground[3] = {concrete, dirt, sand};
  // The remainder picks the ground and the quotient the marks: tile 7 is dirt (7 % 3 = 1) with a
  // cross (7 / 3 = 2), and tile 9 is scorched concrete.
  Mesh mesh = box({side, side, 0.5}, ground[tile % 3]);
  const int32_t marks = tile / 3;
  // A cross is this stripe plus the one below, so marks == 2 passes both tests. Marks are 0.6 high
  // on a tile of 0.5, which keeps them visible above it.
  if (marks == 1 || marks == 2)
    append(mesh, at(box({side - 6, 2, 0.6}, paint), {}));
  if (marks == 2)
    append(mesh, at(box({2, side - 6, 0.6}, paint), {}));
  if (marks == 3)
    for (int32_t k = 0; k < 4; ++k)
      append(mesh, at(box({side / 5, side / 6, 0.6}, charred),
                      {side / 3 * wobble(k, 0.2), side / 3 * wobble(k, 0.45), 0}, k * 30.0));
  return renderMeshPicture(mesh, materials(), 45.0, canvas, false);
}

Picture buildingPicture(SceneryLook look, int32_t damage, const SpriteFrame& canvas) {
  // Facing 45 is heading 0, so the model's axes are the world's and the walls run parallel to the
  // edges of the ground tile, drawn at the same facing.
  return renderMeshPicture(buildingMesh(look, damage), materials(), 45.0, canvas, true);
}

ScreenBox sceneryBounds(SceneryLook look) {
  Mesh mesh;
  if (look == SceneryLook::bunker || look == SceneryLook::tower)
    mesh = buildingMesh(look, 0);
  else
    mesh = lookParts(look, look == SceneryLook::treeBuilding ? siteStanding : 0, 0, 1).solid;
  // Scale 1, so the box is in full-size pixels.
  const Projection view{1.0, 45.0};
  // Starting from 0 keeps the model's origin inside the box, even when the whole mesh lies to one
  // side of it.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Triangle& t : mesh)
    for (const Vec3& v : {t.a, t.b, t.c}) {
      const ScreenPoint p = view.project(v);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  // Two pixels of margin: the outline, and a pixel half covered at the edge.
  return {static_cast<int32_t>(std::floor(x0)) - 2, static_cast<int32_t>(std::floor(y0)) - 2,
          static_cast<int32_t>(std::ceil(x1)) + 2, static_cast<int32_t>(std::ceil(y1)) + 2};
}
