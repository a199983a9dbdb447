#pragma once
// The sample machines' sprites for a scene: their gestures and hot spots come from the data
// folder's sprite package while the scene runs, and the sprite folders are put back when it ends.

#include <cstdint>
#include <string>

#include "render/SpriteManager.h"

class SceneSprites {
public:
  SceneSprites() = default;
  SceneSprites(const SceneSprites&) = delete;
  SceneSprites& operator=(const SceneSprites&) = delete;
  ~SceneSprites();

  // 0, or the sprite manager's or the appearance list's refusal.
  int32_t open(const std::string& folder);

private:
  SpriteManager manager;
  std::string savedFolder;
  std::string savedCdFolder;
  bool opened = false;
};
