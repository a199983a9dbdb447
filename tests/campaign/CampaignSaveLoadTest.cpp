// Saved games and start files written and loaded again, and the files a load refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "core/PacketFile.h"

namespace {

using CampaignSaveLoadTest = CampaignFileTest;

// The campaign is compared as the text dump() gives, taken before the save. The first comparison
// follows saveCampaign directly, so writing a game must leave the running campaign unchanged, and
// only the later ones test the load.
TEST_F(CampaignSaveLoadTest, ASavedGameLoadsBackTheSameCampaign) {
  buildCampaign();
  log.currentMissionIndex = 1;
  ResourcePoints = -1234; // a debt survives the unsigned key
  const std::string before = dump();
  ASSERT_EQ(log.saveCampaign("slot1"), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), before);
  // Only the saved game is left: the temporary texts went.
  EXPECT_EQ(saveFolderNames(),
            (std::vector<std::string>{"mplocked.mpk", "mpquick.mpk", "slot1.sav", "start0.pkk"}));

  ASSERT_EQ(log.loadCampaign("slot1", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), before);
  // And once more: a loaded game saves the same file again.
  ASSERT_EQ(log.saveCampaign("slot2"), 0) << logisticsErrorText();
  // Slot2 is written from a campaign that itself came from a file. The check is on the state after
  // reading it back, not on the bytes of the two files.
  ASSERT_EQ(log.loadCampaign("slot2", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), before);
}

} // namespace

namespace {

// The packets of a campaign file as texts, to damage one and pack them again.
std::vector<std::string> packetsOf(const std::string& path) {
  PacketFile file;
  std::vector<std::string> packets;
  // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and so
  // work only in void functions.
  EXPECT_EQ(file.open(path.c_str()), 0);
  for (int32_t i = 0; i < file.getNumPackets(); ++i) {
    // getPacketSize takes no index, so the seek has to come first: it selects the packet whose
    // size the buffer gets.
    EXPECT_EQ(file.seekPacket(i), 0);
    std::string bytes(static_cast<size_t>(file.getPacketSize()), '\0');
    file.readPacket(i, reinterpret_cast<uint8_t*>(bytes.data()));
    packets.push_back(bytes);
  }
  return packets;
}

// Every packet is packed with packetLzw, however the source file stored it, since packetsOf keeps
// only the bytes. A failed ASSERT in here returns from this helper alone and the calling test goes
// on.
void writePackets(const std::string& path, const std::vector<std::string>& packets) {
  PacketFile file;
  ASSERT_EQ(file.create(path.c_str()), 0);
  ASSERT_EQ(file.reserve(static_cast<int32_t>(packets.size()), true), 0);
  for (size_t i = 0; i < packets.size(); ++i)
    file.writePacket(static_cast<int32_t>(i), reinterpret_cast<const uint8_t*>(packets[i].data()),
                     static_cast<int32_t>(packets[i].size()), packetLzw);
  file.close();
}

// Changes the first match only and fails the test when there is none, so an edit that no longer
// fits the saved text is noticed. The match may be the start of something longer: putting
// "NumVorns=9" in place of "NumVorns=" sets a 9 before the old digits, so a count of 3 becomes 93.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

std::vector<uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Damage is tried at two levels, first in the texts inside the packets and then in the bytes of
// the file around them. Nothing reloads the campaign between cases, so a load that changed part of
// it before refusing would show in dump().
TEST_F(CampaignSaveLoadTest, ADamagedFileIsRefusedAndTheCampaignStaysAsItWas) {
  buildCampaign();
  ASSERT_EQ(log.saveCampaign("good"), 0) << logisticsErrorText();
  const std::string good = savePathOf("good", ".sav");
  const std::vector<std::string> packets = packetsOf(good);
  ASSERT_GE(packets.size(), 4u);
  const std::string before = dump();

  // Damage in the packed text.
  const struct {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;
  } textCases[] = {
      {"General block missing", [](auto& p) { replaceOnce(p[0], "[General]", "[Generic]"); }},
      {"numPoints missing", [](auto& p) { replaceOnce(p[0], "numPoints", "numPennies"); }},
      {"a warrior block missing", [](auto& p) { replaceOnce(p[0], "[Warrior1]", "[Warior1]"); }},
      {"a vorn's packet key missing",
       [](auto& p) { replaceOnce(p[0], "PacketNum=5", "Packet=5"); }},
      {"PacketNum past the packets",
       [](auto& p) { replaceOnce(p[0], "PacketNum=5", "PacketNum=4000000000"); }},
      {"PacketNum naming the purchase text",
       [&](auto& p) {
         // The purchase text is the last packet, at index size() - 1. One less names it when
         // PacketNum counts from the packet after the first: with 10 packets, 8 means packets[9].
         replaceOnce(p[0], "PacketNum=5", "PacketNum=" + std::to_string(p.size() - 2));
       }},
      {"a count far past its blocks",
       [](auto& p) { replaceOnce(p[0], "NumVorns=", "NumVorns=9"); }},
      {"a gap in the stock",
       [](auto& p) { replaceOnce(p[0], "NumComponents=40", "NumComponents=41"); }},
      {"a stock count below 0",
       [](auto& p) { replaceOnce(p[0], "l NumAvailable=3", "l NumAvailable=-3"); }},
      {"a component twice",
       [](auto& p) { replaceOnce(p[0], "uc ComponantId=22", "uc ComponantId=16"); }},
      {"a purchase file name that is a path",
       [](auto& p) { replaceOnce(p[0], "\"purchase\"", "\"../x\""); }},
      {"a profile packet that is no profile", [](auto& p) { p[3] = "not an ovt text"; }},
      {"a profile packet without its General block",
       [](auto& p) { replaceOnce(p[6], "[General]", "[Genera]"); }},
      {"the purchase text damaged",
       [](auto& p) { replaceOnce(p.back(), "[Header]", "[Headless]"); }},
  };
  for (const auto& c : textCases) {
    SCOPED_TRACE(c.what);
    // Each case edits its own copy, so damage does not add up from one case to the next.
    std::vector<std::string> damaged = packets;
    c.edit(damaged);
    // The edited texts are packed into a newly written file, so the refusal has to come from what
    // the texts say and not from a broken packet table.
    writePackets(savePathOf("bad", ".sav"), damaged);
    EXPECT_NE(log.loadCampaign("bad", ".sav", 0, 1), 0);
    EXPECT_NE(std::string(logisticsErrorText()), "");
    EXPECT_EQ(dump(), before);
  }

  // Damage in the packet file itself.
  const std::vector<uint8_t> bytes = bytesOf(good);
  const struct {
    const char* what;
    // These edits act on raw file positions. The XOR flips one bit, so that byte differs whatever
    // it held. Position 13 is the second byte of the four-byte word at 12; with the low byte
    // first, 0x7f there makes the word at least 32512.
    std::function<void(std::vector<uint8_t>&)> edit;
  } byteCases[] = {
      {"a byte changed (checksum)", [](auto& b) { b[b.size() / 2] ^= 0x40; }},
      {"the table's first offset", [](auto& b) { b[4] = 3; }},
      {"a table word past the end", [](auto& b) { b[13] = 0x7f; }},
      {"cut short", [](auto& b) { b.resize(b.size() / 2); }},
      {"empty", [](auto& b) { b.clear(); }},
  };
  for (const auto& c : byteCases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> damaged = bytes;
    c.edit(damaged);
    writeBytes(savePathOf("bad", ".sav"), damaged);
    EXPECT_NE(log.loadCampaign("bad", ".sav", 0, 1), 0);
    EXPECT_EQ(dump(), before);
  }
  EXPECT_NE(log.loadCampaign("missing", ".sav", 0, 1), 0);
  // Multiplayer files come with a later screen; asked for now they are refused, not misread.
  std::filesystem::copy_file(good, savePathOf("net", ".MPK"));
  // The content is the undamaged save, so no damage can be the cause of this refusal. The file is
  // .MPK on disk and .mpk in the call, which relies on names matching without regard to case.
  EXPECT_NE(log.loadCampaign("net", ".mpk", 0, 0), 0);
  EXPECT_EQ(dump(), before);
}

TEST_F(CampaignSaveLoadTest, FileNamesMatchIgnoringCase) {
  buildCampaign();
  ASSERT_EQ(log.saveCampaign("Mixed"), 0) << logisticsErrorText();
  const std::string before = dump();
  // Name and extension both change, so the spelling asked for below matches neither the one saved
  // nor the one on disk.
  std::filesystem::rename(savePathOf("Mixed", ".sav"), savePathOf("MIXED", ".SAV"));
  ASSERT_EQ(log.loadCampaign("mixed", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), before);
}

TEST_F(CampaignSaveLoadTest, AFailedSaveKeepsThePreviousFileAndLeavesNothingElse) {
  buildCampaign();
  ASSERT_EQ(log.saveCampaign("slot"), 0) << logisticsErrorText();
  const std::vector<uint8_t> previous = bytesOf(savePathOf("slot", ".sav"));
  const std::string before = dump();
  // More pilots make the next save differ from the first.
  ASSERT_EQ(log.roster->addWarrior("lp09", 1), 0);

  const std::string realTemp = saveTempPath, realSave = savePath;
  // A path that runs through a regular file can be neither created nor opened, whatever rights the
  // user running the test has.
  folder.writeText("blocked", "a file where a folder should be");
  const struct {
    const char* what;
    std::string temp, save;
  } cases[] = {
      {"the temporary folder cannot be made", folder.path.string() + "/blocked/temp/", realSave},
      {"the save folder is gone", realTemp, folder.path.string() + "/blocked/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    saveTempPath = c.temp;
    savePath = c.save;
    // EXPECT keeps going after a failure, so the two global paths are put back in any case, before
    // the folder is checked and the next case starts.
    EXPECT_NE(log.saveCampaign("slot"), 0);
    saveTempPath = realTemp;
    savePath = realSave;
    EXPECT_EQ(bytesOf(savePathOf("slot", ".sav")), previous);
    EXPECT_EQ(saveFolderNames(),
              (std::vector<std::string>{"mplocked.mpk", "mpquick.mpk", "slot.sav", "start0.pkk"}));
  }
  // The running campaign still has the added pilot. Loading must bring back the state from before
  // that, which shows the kept file is not only unchanged but usable.
  ASSERT_EQ(log.loadCampaign("slot", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), before);
}

} // namespace
