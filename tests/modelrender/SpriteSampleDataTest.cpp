// The walking machines' sprite files of the sample data: every part file and its nested files
// open as packet files, every packet holds a valid shape table whose shapes the scaled blitter
// accepts and whose rows decode inside their bytes in allowed colours; falls keep only every
// fourth rotation; the shadow table is 32 blended shapes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "draw/Shape.h"
#include "draw/ShapeTable.h"
#include "model/PaletteRules.h"
#include "model/SampleTypes.h"
#include "model/WalkerArt.h"
#include "modelrender/SpriteChecks.h"
#include "support/SampleData.h"

namespace {

// Opens a file within a file: the outer packet is the machine type, the inner one a rotation of a
// gesture slot, and that inner packet is the shape table. Both levels' packet counts are asserted
// before any table is read, so the index arithmetic below stays in range.
TEST(SampleSprites, WalkingMachinePartsNestAndEveryTableIsDrawable) {
  struct Part {
    const char* name;
    int32_t perSlot;
  };
  const Part parts[] = {{"legs", 9}, {"torsos", 17}, {"rArms", 17}, {"lArms", 17}};
  const auto folder = testsupport::sampleDataFolder() / "data" / "sprites";
  for (const Part& part : parts)
    for (const std::string suffix : {"", "90"}) {
      const std::string path = (folder / (part.name + suffix + ".pak")).string();
      PacketFile file;
      ASSERT_EQ(file.open(path.c_str()), 0) << path;
      ASSERT_EQ(file.getNumPackets(), 2);
      for (int32_t type = 0; type < 2; ++type) {
        // The seek has to come before the nested open, which takes its length from the outer
        // file's current packet.
        ASSERT_EQ(file.seekPacket(type), 0);
        PacketFile nested;
        ASSERT_EQ(nested.open(&file, file.getPacketSize(), 50), 0) << path << " " << type;
        ASSERT_EQ(nested.getNumPackets(), walkerSlots * part.perSlot);
        const WalkerType& walker = type == 0 ? lightWalker : heavyWalker;
        for (int32_t slot = 0; slot < walkerSlots; ++slot)
          for (int32_t r = 0; r < part.perSlot; ++r) {
            const int32_t gesture = slotGesture(slot);
            // Slots follow one another, each with perSlot rotations: for the legs, slot 2 and
            // rotation 4 give packet 2 * 9 + 4 = 22.
            std::vector<uint8_t> table = readCurrent(nested, slot * part.perSlot + r);
            // Falls must leave the other packets empty, not absent, so the numbering stays the
            // same for every slot. Of 9 rotations 0, 4 and 8 hold a table, of 17 also 12 and 16.
            if (fallGesture(gesture) && r % 4 != 0) {
              EXPECT_TRUE(table.empty()) << path << " slot " << slot << " r " << r;
              continue;
            }
            ASSERT_FALSE(table.empty()) << path << " slot " << slot << " r " << r;
            // A table holds one shape for each frame of the gesture, none of them blended.
            checkTable(table, walkerGesture(walker, gesture).frames, false);
          }
        nested.close();
      }
    }
}

TEST(SampleSprites, ShadowIs32BlendedRotations) {
  const auto path = testsupport::sampleDataFolder() / "data" / "sprites" / "shadow.pak";
  PacketFile file;
  ASSERT_EQ(file.open(path.string().c_str()), 0);
  // No nesting here: packet 0 of the file is itself the shape table, with one shape per rotation.
  std::vector<uint8_t> table = readCurrent(file, 0);
  ASSERT_FALSE(table.empty());
  checkTable(table, 32, true);
}

// Reads both machine types back by block and key. Each seekBlock chooses the block that the reads
// after it use, so a read moved ahead of its seek would look in the wrong block.
TEST(SampleSprites, WalkingMachineTypesReadAsOvt) {
  const auto path = testsupport::sampleDataFolder() / "data" / "sprites" /
                    (std::string(sampleTypePackage) + ".pak");
  PacketFile file;
  ASSERT_EQ(file.open(path.string().c_str()), 0);
  struct Case {
    uint32_t id;
    uint32_t partFile;
  };
  // partFile is the type's packet number in the part files, 0 for the light walker and 1 for the
  // heavy one, as in the nesting test above.
  for (const Case c : {Case{lightWalkerType, 0}, Case{heavyWalkerType, 1}}) {
    EXPECT_EQ(c.id >> 24, 1u);
    // The id's top byte must be 1 and its low 24 bits are the packet number: 0x01000005 would be
    // packet 5.
    ASSERT_EQ(file.seekPacket(static_cast<int32_t>(c.id & 0xFFFFFF)), 0);
    VarEzaFile ovt;
    ASSERT_EQ(ovt.open(&file, file.getPacketSize()), 0);
    // 99 is neither expected number, so the first comparison cannot pass on a value that was never
    // written.
    uint32_t number = 99;
    ASSERT_EQ(ovt.seekBlock("Main Info"), 0);
    for (const char* key :
         {"legFileNumber", "torsoFileNumber", "rightArmFileNumber", "leftArmFileNumber"}) {
      ASSERT_EQ(ovt.readIdULong(key, number), 0) << key;
      EXPECT_EQ(number, c.partFile);
    }
    uint8_t count = 0;
    ASSERT_EQ(ovt.seekBlock("Gestures"), 0);
    ASSERT_EQ(ovt.readIdUChar("NumGestures", count), 0);
    ASSERT_EQ(count, walkerGestures);
    for (int32_t g = 0; g < count; ++g) {
      // Each gesture has a block of its own, its number joined to the name, so the count read
      // above must be right before this loop: gesture 3 is in "Gestures3".
      ASSERT_EQ(ovt.seekBlock(("Gestures" + std::to_string(g)).c_str()), 0) << g;
      uint8_t rotations[4] = {};
      ASSERT_EQ(ovt.readIdUCharArray("NumRotations", rotations, 4), 0) << g;
      EXPECT_EQ(rotations[0], 15);
      EXPECT_EQ(rotations[1], 31);
      uint32_t frames = 0;
      ASSERT_EQ(ovt.readIdULong("NumFrames", frames), 0);
      float rate = 0, start = 0, end = 0;
      ASSERT_EQ(ovt.readIdFloat("FrameRate", rate), 0);
      ASSERT_EQ(ovt.readIdFloat("StartVelocity", start), 0);
      ASSERT_EQ(ovt.readIdFloat("EndVelocity", end), 0);
    }
    ASSERT_EQ(ovt.seekBlock("SpecialInfo"), 0);
    int32_t value = -5;
    // For this field and the one below, only a successful read is required; the number read is not
    // compared.
    EXPECT_EQ(ovt.readIdLong("walk_to_w_s_frame", value), 0);
    ASSERT_EQ(ovt.seekBlock("Bounds"), 0);
    EXPECT_EQ(ovt.readIdLong("UpperLeftX", value), 0);
    ovt.close();
  }
}

} // namespace
