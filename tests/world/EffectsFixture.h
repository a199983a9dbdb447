#pragma once
// The effect objects on the sample data: the sprite system and the sample object package as a
// mission starts them, the world's type classes registered, a small game map (for mines), a
// fixed frame length of 1/15 s, and a recording object to be shot at.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "GameMapFixture.h"
#include "render/RenderHooks.h"
#include "render/SpriteSystem.h"
#include "world/BigGameObject.h"
#include "world/WeaponChunks.h"

namespace worldtest {

inline constexpr float effectFrameLength = 1.0f / 15.0f;

// What a hit delivered: the shot's values and the network flag.
struct RecordedHit {
  float damage;
  int32_t hitLocation;
  int32_t networkFlag;
  GameObject* attacker;
};

// An object of any class that records the hits it takes; its hit locations count up from 1.
class HitRecorder : public BigGameObject {
public:
  explicit HitRecorder(int32_t kind) { objectClass = kind; }
  ~HitRecorder() override { type = nullptr; }
  int32_t calcHitLocation(GameObject*, int32_t, int32_t, int32_t) override {
    return nextLocation++;
  }
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t flag) override {
    hits.push_back({shot->damage, shot->hitLocation, flag, shot->attacker});
    return 0;
  }
  frame_of_ref getFrame() override { return facing; }

  std::vector<RecordedHit> hits;
  int32_t nextLocation = 1;
  frame_of_ref facing;
};

class EffectsTest : public GameMapTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the game map (every tile open) so mine states can be set.
  void startOpenMap();
  // The objects of the default list of a class.
  std::vector<GameObject*> inDefaultList(int32_t objectClass) const;

  // Multiplayer role: 0 single play, 1 client, 2 server.
  static void playAs(int32_t role);

private:
  std::filesystem::path previousFolder;
  RenderHooks savedHooks;
  SpriteSettings settings;
};

} // namespace worldtest
