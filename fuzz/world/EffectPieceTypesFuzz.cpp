// A debris, light or jump-jet flame type of arbitrary bytes: the first byte picks the class
// (0 debris, 1 light, anything else a flame), the rest is the type packet's text, loaded
// through the object system. When it loads, an object is made and run for a while: a piece
// in the object list, a light placed and updated by hand, a flame under an owner that rises
// and comes down.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "world/Debris.h"
#include "world/EffectObjectTypes.h"
#include "world/Jet.h"
#include "world/Light.h"
#include "world/ObjectQueue.h"

namespace {

class FuzzJumper : public BigGameObject, public JetOwner {
public:
  int32_t update() override { return 1; }
  vector_3d getJumpPosition(int32_t jet) override {
    return vector_3d(static_cast<float>(jet), 0.0f, height);
  }
  int32_t jumpAirborne() override { return 1; }
  float height = 0.0f;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1)
    return 0;
  const uint8_t kind = data[0];
  const std::string& folder = world_fuzz::folder();
  world_fuzz::writeTypePackage(folder + "piecefuzz.pak", data + 1, size - 1);
  world_fuzz::registerTypes();
  registerObjectTypeClass(debrisTypeNum, makeDebrisType);
  registerObjectTypeClass(lightTypeNum, makeLightType);
  registerObjectTypeClass(jetTypeNum, makeJetType);
  objectPath = folder;
  if (startObjects("piecefuzz", 0x180000, 0x80000, 10) == 0) {
    try {
      if (objectTypeManager->load(1, 1) != nullptr) {
        GameObject* made = createGameObject(1);
        FuzzJumper owner;
        if (auto* piece = dynamic_cast<Debris*>(made); piece != nullptr && kind == 0) {
          float yaw = 0.0f;
          piece->randomAngle(yaw);
          piece->setVelocity(vector_3d(1.0f, 0.5f, 0.0f));
          objectList->first()->append(piece);
          made = nullptr;
          for (int32_t frame = 0; frame < 40; ++frame)
            objectList->update();
        } else if (made != nullptr && kind == 1) {
          for (int32_t frame = 0; frame < 40; ++frame) {
            made->setPosition(vector_3d(10.0f, 10.0f, 0.0f));
            made->update();
            made->render();
          }
        } else if (auto* jet = dynamic_cast<Jet*>(made); jet != nullptr) {
          jet->setOwner(&owner);
          for (int32_t frame = 0; frame < 40; ++frame) {
            owner.height = frame < 20 ? static_cast<float>(frame) : 40.0f - frame;
            jet->update();
            jet->render();
          }
        }
        delete made;
      }
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endObjectTypes();
  return 0;
}
