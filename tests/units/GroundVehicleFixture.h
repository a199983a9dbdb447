#pragma once
// Ground vehicles on the sample data: the walking machines' fixture (object system, component
// list, sample package) with the vehicles' game-system rules loaded too.

#include <string>
#include <vector>

#include "VornFixture.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "units/GroundVehicle.h"
#include "units/GroundVehicleRules.h"
#include "units/GroundVehicleType.h"
#include "world/ObjectTypeManager.h"

namespace unitstest {

class GroundVehicleTest : public VornTest {
protected:
  void SetUp() override {
    VornTest::SetUp();
    resetGroundVehicleGameSystem();
    VarEzaFile gameSystem;
    ASSERT_EQ(gameSystem.open(samplePath("data/missions/gamesys.ovt").c_str()), 0);
    ASSERT_EQ(loadGroundVehicleGameSystem(&gameSystem), 0);
  }
  void TearDown() override {
    for (GroundVehicle* vehicle : vehicles)
      delete vehicle;
    vehicles.clear();
    delete readType;
    VornTest::TearDown();
    resetGroundVehicleGameSystem();
  }

  // A sample type (110 tracked tank, 111 hover scout) from the package.
  GroundVehicleType* sampleVehicleType(int32_t id) {
    ObjectType* type = objectTypeManager->find(id);
    if (type == nullptr)
      type = objectTypeManager->load(id, 1);
    return dynamic_cast<GroundVehicleType*>(type);
  }
  // The sample type's packet text.
  static std::string typeText(int32_t id) {
    PacketFile package;
    EXPECT_EQ(package.open(samplePath("data/objects/sample.pak").c_str()), 0);
    EXPECT_EQ(package.seekPacket(id), 0);
    std::vector<uint8_t> bytes(static_cast<size_t>(package.getPacketSize()));
    EXPECT_EQ(package.readPacket(id, bytes.data()), static_cast<int32_t>(bytes.size()));
    return std::string(bytes.begin(), bytes.end());
  }
  // Reads a type text into a fresh type (kept until the next read): the init's result.
  int32_t readTypeText(const std::string& text) {
    delete readType;
    const std::string path = folder.writeText("type.ovt", text).string();
    File file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    readType = new GroundVehicleType;
    return readType->init(&file, static_cast<uint32_t>(text.size()));
  }
  // A vehicle of the type. No sprite system runs here, so the set-up ends at the appearance
  // with everything before it done.
  GroundVehicle* vehicleOf(GroundVehicleType* type) {
    auto* vehicle = new GroundVehicle;
    vehicles.push_back(vehicle);
    const int32_t result = vehicle->init(type);
    // With a sprite system running (the crew's tests) the sample sprite is made too.
    EXPECT_TRUE(result == groundVehicleNoAppearanceType || result == 0) << result;
    return vehicle;
  }
  int32_t readVehicleProfile(GroundVehicle* vehicle, const std::string& text) {
    const std::string path = folder.writeText("profile.ovt", text).string();
    VarEzaFile file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    return vehicle->init(&file);
  }

  GroundVehicleType* readType = nullptr;
  std::vector<GroundVehicle*> vehicles;
};

// The text with the line of a key removed (the test fails when it is missing).
inline std::string withoutKey(std::string text, const std::string& key) {
  const size_t at = text.find(" " + key + "=");
  EXPECT_NE(at, std::string::npos) << key;
  if (at == std::string::npos)
    return text;
  const size_t start = text.rfind('\n', at) + 1;
  const size_t end = text.find('\n', at);
  text.erase(start, end - start + 1);
  return text;
}

} // namespace unitstest
