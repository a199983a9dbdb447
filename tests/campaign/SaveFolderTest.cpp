// The save folder: leftovers of a writer stopped mid-way go when logistics starts, saves stay;
// extensions and names match whatever their letter case.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "LogisticsFixture.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/SaveFolder.h"
#include "core/File.h"

namespace {

namespace fs = std::filesystem;

// Runs the save folder code against real files in a temporary data folder, with the global
// savePath pointing there for the length of each test. One test plants leftovers beside files that
// must stay, runs Logistics init and destroy, and compares what the folders hold afterwards. The
// other lists files by extension and opens them under names in another letter case. savePath is
// shared by the whole program, so SetUp keeps the old value and TearDown puts it back.
class SaveFolder : public ::testing::Test {
protected:
  void SetUp() override {
    savedSavePath = savePath;
    savePath = data.temp.path.string() + "/data/save/";
    fs::create_directories(data.temp.path / "data/save/temp");
  }
  void TearDown() override { savePath = savedSavePath; }

  // A set makes the comparison independent of the order in which the directory is read. Subfolders
  // are listed by name too, but not entered, which is why "temp" is among the expected names.
  std::set<std::string> namesIn(const std::string& relative) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(data.temp.path / relative))
      names.insert(entry.path().filename().string());
    return names;
  }

  logtest::DataFolder data;
  std::string savedSavePath;
};

TEST_F(SaveFolder, LogisticsStartRemovesAKilledWritersLeftoversOnly) {
  const std::string campaignText = "VAReza\r\n[General]\r\nst PurchaseFile = \"purchase\"\r\n";
  const std::string profileText = "VAReza\r\n[Header]\r\nst FileType = \"VornProfile\"\r\n";
  for (const char* name : {"game.sav", "game.sav.partial", "start0.pkk", "start1.pkk.partial",
                           "game.pur", "Other.PUR", "ONE.MPK", "notes.txt"})
    data.write(std::string("data/save/") + name, "x");
  // The numbered files hold ordinary profile text, so their names alone must give them away.
  for (const char* name : {"tpak0.ovt", "TPAK12.OVT", "x.ovt.partial"})
    data.write(std::string("data/save/temp/") + name, profileText);
  data.write("data/save/temp/tpakx.ovt", profileText);        // not a numbered temporary
  data.write("data/save/temp/vorn0000.ovt", profileText);     // a hand-over profile
  data.write("data/save/temp/savegame001.ovt", campaignText); // packet 0 of a save
  data.write("data/save/temp/bridge.ovt", "VAReza\r\n[Parts]\r\nul NumParts = 0\r\n");
  fs::create_directory(data.temp.path / "data/save/kept.partial"); // folders are not files

  Logistics log;
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  log.destroy();

  // Both .partial files and both purchase files are gone, "Other.PUR" in spite of its capitals.
  EXPECT_EQ(namesIn("data/save"), (std::set<std::string>{"game.sav", "start0.pkk", "ONE.MPK",
                                                         "notes.txt", "temp", "kept.partial"}));
  EXPECT_EQ(namesIn("data/save/temp"),
            (std::set<std::string>{"tpakx.ovt", "vorn0000.ovt", "bridge.ovt"}));
}

TEST_F(SaveFolder, ExtensionsAndNamesIgnoreLetterCase) {
  for (const char* name : {"Alpha.MPK", "beta.mpk", "gamma.Mpk", "delta.sav", "mpk"})
    data.write(std::string("data/save/") + name, "x");
  // Names come back without extension and in this order; "mpk" has no dot and so does not count.
  const std::vector<std::string> both = {"Alpha", "beta", "gamma"};
  EXPECT_EQ(listSaveFolder(".MPK"), both);
  EXPECT_EQ(listSaveFolder(".mpk"), both);
  EXPECT_EQ(listSaveFolder(".SAV"), std::vector<std::string>{"delta"});

  // A file asked for as ".MPK" opens the ".mpk" on disk, and the other way round.
  for (const char* asked : {"beta.MPK", "ALPHA.mpk"}) {
    File file;
    EXPECT_EQ(file.open((savePath + asked).c_str()), 0) << asked;
  }
}

} // namespace
