/*
 * Steps a gesture through its frames to record where the model's points and the jumping body are,
 * and projects such points into picture pixels with the settings the caller gives.
 */
#include "WalkerPoints.h"

#include "render/JumpTrack.h"

std::vector<PointTrack> walkerPointTracks(const WalkerType& type, const Model& model,
                                          int32_t gesture) {
  std::vector<PointTrack> tracks;
  // One empty track is made per point first, so that the frame loop can compute a pose once and
  // share it among the points.
  for (const NamedPoint& point : model.points)
    tracks.push_back({point.name, {}});
  const int32_t frames = walkerGesture(type, gesture).frames;
  for (int32_t f = 0; f < frames; ++f) {
    const Pose pose = walkerPose(type, model, gesture, f);
    for (PointTrack& track : tracks)
      track.frames.push_back(model.point(track.name, pose));
  }
  return tracks;
}

std::vector<float> walkerJumpTrack(const WalkerType& type) {
  std::vector<float> track;
  for (int32_t f = 0; f < walkerGesture(type, jumpGesture).frames; ++f)
    track.push_back(static_cast<float>(walkerJumpHeight(type, f) / jumpHeightUnit));
  return track;
}

ScreenPoint pointOnPicture(Vec3 point, double facing, double scale) {
  return Projection{scale, facing}.project(point);
}
