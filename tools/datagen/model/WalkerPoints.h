#pragma once
// The walking machines' named points (muzzles, jump jets, feet, cockpit) per gesture and frame,
// where hot spots put shots, jet flames and footprints; and the jump's height track.
//
// Points are in model space (metres, x forward, z up, the origin on the ground under the
// machine) for the pose its pictures show: during the jump the pictures keep the body at
// standing height and the actor lifts them by the height track.

#include <cstdint>
#include <string>
#include <vector>

#include "Model.h"
#include "Projection.h"
#include "WalkerArt.h"

// Each named point of the model, frame by frame through one gesture.
struct PointTrack {
  std::string name;
  std::vector<Vec3> frames;
};
std::vector<PointTrack> walkerPointTracks(const WalkerType& type, const Model& model,
                                          int32_t gesture);

// Per frame of the jump gesture, the height of the machine's body above where the picture
// stands it, in units of jumpHeightUnit (negative while crouching).
std::vector<float> walkerJumpTrack(const WalkerType& type);

// Where a model point shows in picture `facing` at `scale`: pixels from the hot spot.
ScreenPoint pointOnPicture(Vec3 point, double facing, double scale);
