// The walking machine's type: the sample types, the type file's edge cases and the hot-spot
// files' checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VornFixture.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "units/VornDynamics.h"
#include "units/VornRules.h"

namespace unitstest {
namespace {

// The sample light type's text, as the package holds it.
std::string lightTypeText() {
  PacketFile package;
  EXPECT_EQ(package.open(samplePath("data/objects/sample.pak").c_str()), 0);
  EXPECT_EQ(package.seekPacket(100), 0);
  // getPacketSize takes no packet number; it answers for packet 100 because of the seek just
  // before.
  std::vector<uint8_t> bytes(static_cast<size_t>(package.getPacketSize()));
  EXPECT_EQ(package.readPacket(100, bytes.data()), static_cast<int32_t>(bytes.size()));
  return std::string(bytes.begin(), bytes.end());
}

class BattleVornTypeTest : public VornTest {
protected:
  // Reads a type text into a fresh type: the init's result.
  int32_t readType(const std::string& text) {
    // The type's init reads from an open File, so the text goes through a real file in the test's
    // folder; a later call writes over it.
    const std::string path = folder.writeText("type.ovt", text).string();
    File file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    // The new object replaces the pointer without freeing the old one, so a test that reads a
    // second type must delete the first itself.
    type = new BattleVornType;
    EXPECT_NE(type, nullptr);
    return type->init(&file, static_cast<uint32_t>(text.size()));
  }
  void TearDown() override {
    // The type goes before the base fixture is taken down; deleting null does nothing, so tests
    // that never read a type are fine too.
    delete type;
    VornTest::TearDown();
  }

  BattleVornType* type = nullptr;
};

TEST_F(BattleVornTypeTest, SampleTypesLoadWithTheirSidesRulesAndHotSpots) {
  BattleVornType* light = sampleType(100);
  BattleVornType* heavy = sampleType(101);
  ASSERT_NE(light, nullptr);
  ASSERT_NE(heavy, nullptr);
  // "Type" 0 is the first side (1), "Type" 1 the second, a signed side code (-1).
  EXPECT_EQ(light->Alignment, 1);
  EXPECT_EQ(heavy->Alignment, -1);
  EXPECT_STREQ(light->name, "Skimmer");
  EXPECT_EQ(light->maxInternalStructure[vornCenterTorso], 10);
  EXPECT_EQ(heavy->maxInternalStructure[vornCenterTorso], 22);
  ASSERT_NE(light->dynamicsType, nullptr);
  EXPECT_EQ(light->dynamicsType->getDynamicsTypeClass(), 1);
  EXPECT_EQ(light->dynamicsType->maxVornYawRate, 900);
  // Without "maxVornPivotRate" the pivot rate is a quarter of the yaw rate.
  EXPECT_EQ(light->dynamicsType->maxVornPivotRate, 225);
  // Crash avoidance: the game-system defaults, unless the type's own block replaces them.
  EXPECT_FLOAT_EQ(light->crashYieldTime, DefaultVornCrashYieldTime);
  EXPECT_FLOAT_EQ(heavy->crashYieldTime, 3.5f);
  EXPECT_EQ(light->numWeapons, 4u);
  EXPECT_EQ(heavy->numWeapons, 6u);
  EXPECT_EQ(light->numHotSpotPackets, 28u);
  EXPECT_EQ(light->hotSpotRecords.size(), 28u);
  EXPECT_EQ(light->hotSpotRecords[3].framesPerHotSpot, 8);
  EXPECT_EQ(light->weaponHotSpots[0], 2);
  float offset[3] = {};
  // These three stand on the edges: with 28 gestures and 4 + 3 hot spots, gesture 2 with hot spot
  // 6 has an offset, while hot spot 7 and gesture 28 are one past the end.
  EXPECT_TRUE(light->hotSpotOffset(2, 6, 7, offset));
  EXPECT_FALSE(light->hotSpotOffset(2, 7, 0, offset));
  EXPECT_FALSE(light->hotSpotOffset(28, 0, 0, offset));
  // Jump offsets count from 0 as well: 31 is still there and 32 is refused.
  EXPECT_TRUE(light->jumpOffset(31, offset));
  EXPECT_FALSE(light->jumpOffset(32, offset));
}

TEST_F(BattleVornTypeTest, TypeFileEdgeCases) {
  const std::string text = lightTypeText();
  // The unchanged text must load first; otherwise the failures expected below would prove nothing
  // about the changes made to it.
  ASSERT_EQ(readType(text), 0);
  EXPECT_EQ(type->Alignment, 1);
  delete type;

  struct Case {
    const char* what;
    std::string from, to;
    int32_t expected;
  };
  const Case cases[] = {
      {"wrong file type", "\"VornType\"", "\"VornProfile\"", -1},
      {"dynamics type 2", "[Dynamics]\r\nul Type=1", "[Dynamics]\r\nul Type=2",
       vornBadDynamicsType},
      {"missing required dynamics key", "l maxArmYaw=20\r\n", "", ovtNoKey},
      {"missing internal structure", "uc LeftArm=5\r\n", "", ovtNoKey},
      {"hot-spot files that do not exist", "\"lwalker\"", "\"nowalker\"", -1},
  };
  for (const Case& c : cases) {
    const int32_t result = readType(replaced(text, c.from, c.to));
    // This picks out the hot-spot file case by its search text, a quote followed by l. Its -1
    // stands for some non-zero result, while the wrong file type, whose text starts with a quote
    // and V, must give exactly -1.
    if (c.expected == -1 && c.from[0] == '"' && c.from[1] == 'l')
      EXPECT_NE(result, 0) << c.what;
    else
      EXPECT_EQ(result, c.expected) << c.what;
    delete type;
    type = nullptr;
  }

  // Type 1 gives the second side; a slow yaw rate is raised to 720.
  ASSERT_EQ(readType(replaced(replaced(text, "uc Type=0", "uc Type=1"), "maxVornYawRate=900",
                              "maxVornYawRate=500")),
            0);
  EXPECT_EQ(type->Alignment, -1);
  EXPECT_EQ(type->dynamicsType->maxVornYawRate, 720);
  // The pivot rate is taken from the raised yaw rate: 720 / 4 is 180, where the 500 in the text
  // would have given 125.
  EXPECT_EQ(type->dynamicsType->maxVornPivotRate, 180);
}

// Copies the light chassis's hot-spot files under a new name, with one of them replaced.
class HotSpotFilesTest : public BattleVornTypeTest {
protected:
  void copyFiles(const std::string& replacedExtension, const std::vector<uint8_t>& bytes) {
    // The type gives only a base name and the four files differ by extension, so the unchanged
    // three are copied under the new name too.
    for (const char* extension : {".hsp", ".out", ".inf", ".jmp"}) {
      const std::string content =
          testsupport::readFile(samplePath(std::string("data/sprites/lwalker") + extension));
      if (replacedExtension == extension)
        folder.write(std::string("xwalker") + extension, bytes);
      else
        folder.writeText(std::string("xwalker") + extension, content);
    }
    // Sprite files are looked up among the copies from here on, which is why copyFiles has to run
    // before readCopy.
    spriteFolder = folder.path.string() + "/";
  }
  int32_t readCopy() { return readType(replaced(lightTypeText(), "\"lwalker\"", "\"xwalker\"")); }
  std::vector<uint8_t> infoWith(uint32_t packets, uint32_t weapons, uint32_t others) {
    std::string text = "VAReza\r\n[Info]\r\nul numHotSpotPackets=" + std::to_string(packets) +
                       "\r\nul numWeapons=" + std::to_string(weapons) +
                       "\r\nul numOthers=" + std::to_string(others) + "\r\n";
    // 28 gesture blocks are written whatever the packets argument says, so a case with 27 or 30
    // changes the count alone.
    for (uint32_t i = 0; i < 28; ++i)
      text += "[Gesture" + std::to_string(i) + "]\r\nul numFramesPerHotSpot=8\r\n";
    text += "OVTend\r\n";
    return std::vector<uint8_t>(text.begin(), text.end());
  }
};

TEST_F(HotSpotFilesTest, CountsBeyondTheFilesAreCodedErrors) {
  struct Case {
    const char* what;
    uint32_t packets, weapons, others;
    int32_t expected;
  };
  // The table packet fits 28 gestures: 27 disagrees with its records, and 30 asks for packets the
  // file does not have. 0x08000001 x 32 is 0x100000020, which cut to 32 bits is just 32, so a size
  // worked out in 32 bits would look like a single record. 33 weapon hot spots is one over the
  // limit.
  const Case cases[] = {
      {"as written", 28, 4, 3, 0},
      {"fewer gestures than the table's records", 27, 4, 3, vornBadHotSpotRecords},
      {"more gestures than packets", 30, 4, 3, vornMissingHotSpotPacket},
      // A count whose 32-byte table would overflow 32 bits.
      {"count x 32 overflows", 0x08000001u, 4, 3, vornMissingHotSpotPacket},
      {"over 32 weapon hot spots", 28, 33, 3, vornBadHotSpotIndex},
  };
  for (const Case& c : cases) {
    copyFiles(".inf", infoWith(c.packets, c.weapons, c.others));
    EXPECT_EQ(readCopy(), c.expected) << c.what;
    delete type;
    type = nullptr;
  }
}

TEST_F(HotSpotFilesTest, ARecordTableOfTheWrongSizeIsRefused) {
  // A packet file whose table packet (28) is one byte short.
  PacketFile original;
  ASSERT_EQ(original.open(samplePath("data/sprites/lwalker.hsp").c_str()), 0);
  std::vector<std::vector<uint8_t>> packets;
  for (int32_t i = 0; i < original.getNumPackets(); ++i) {
    ASSERT_EQ(original.seekPacket(i), 0);
    std::vector<uint8_t> bytes(static_cast<size_t>(original.getPacketSize()));
    original.readPacket(i, bytes.data());
    packets.push_back(bytes);
  }
  // The table is the last packet, so the gesture packets stay whole. 28 records of 32 bytes take
  // 896 bytes, and 895 are left.
  packets.back().pop_back();
  const std::string path = (folder.path / "short.hsp").string();
  PacketFile file;
  ASSERT_EQ(file.create(path.c_str()), 0);
  ASSERT_EQ(file.reserve(static_cast<int32_t>(packets.size())), 0);
  for (size_t i = 0; i < packets.size(); ++i)
    file.writePacket(static_cast<int32_t>(i), packets[i].data(),
                     static_cast<int32_t>(packets[i].size()), packetRaw);
  // Closed before the file is read back below, so that all that was written can be read.
  file.close();
  // The byte list is built in the call: empty if the file cannot be read back, else its whole
  // content. Only .hsp is replaced; the other three files stay as the sample has them.
  copyFiles(
      ".hsp", testsupport::readFile(path).empty() ? std::vector<uint8_t>{} : [&] {
        const std::string s = testsupport::readFile(path);
        return std::vector<uint8_t>(s.begin(), s.end());
      }());
  EXPECT_EQ(readCopy(), vornBadHotSpotRecords);
}

} // namespace
} // namespace unitstest
