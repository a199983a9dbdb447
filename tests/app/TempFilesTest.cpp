/*
 * Checks that destroyAllOVTFiles deletes plain .ovt files from one folder and returns how many
 * went, or a negative value when the folder is missing or is itself a link. Subfolders, links and
 * the files behind them must survive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppTestFolder.h"
#include "app/TempFiles.h"

namespace fs = std::filesystem;

namespace {

TEST(TempFiles, DeletesOnlyOvtFilesDirectlyInsideTheFolder) {
  AppTestFolder outside;
  AppTestFolder temp;
  ASSERT_FALSE(temp.path.empty());
  const std::string target = outside.write("target.ovt", "keep");
  temp.write("mission.ovt", "a");
  temp.write("UNITS.OVT", "b");
  temp.write("notes.txt", "c");
  // Without a dot the name has no extension, so it must not match.
  temp.write("ovt", "d");
  fs::create_directory(temp.path + "/sub");
  temp.write("sub/inner.ovt", "e");
  fs::create_directory(temp.path + "/folder.ovt");
  // Neither the link nor its target may go. That leaves mission.ovt and UNITS.OVT as the 2
  // expected below, so upper case matches too.
  fs::create_symlink(target, temp.path + "/link.ovt");

  // Spelled the game's way, with a trailing separator.
  EXPECT_EQ(destroyAllOVTFiles(temp.path + "\\"), 2);

  EXPECT_FALSE(fs::exists(temp.path + "/mission.ovt"));
  EXPECT_FALSE(fs::exists(temp.path + "/UNITS.OVT"));
  for (const char* kept : {"/notes.txt", "/ovt", "/sub/inner.ovt", "/folder.ovt"})
    EXPECT_TRUE(fs::exists(temp.path + kept)) << kept;
  EXPECT_TRUE(fs::is_symlink(temp.path + "/link.ovt"));
  EXPECT_TRUE(fs::exists(target));
}

TEST(TempFiles, AFolderThatIsALinkIsNotEntered) {
  AppTestFolder real;
  AppTestFolder holder;
  real.write("handover.ovt", "a");
  const std::string link = holder.path + "/temp";
  fs::create_directory_symlink(real.path, link);

  EXPECT_LT(destroyAllOVTFiles(link + "/"), 0);
  EXPECT_TRUE(fs::exists(real.path + "/handover.ovt"));
}

TEST(TempFiles, AMissingFolderIsReported) {
  AppTestFolder holder;
  EXPECT_LT(destroyAllOVTFiles(holder.path + "/none/"), 0);
}

} // namespace
