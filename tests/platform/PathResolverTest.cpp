#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <unistd.h>

#include "platform/PathResolver.h"
#include "platform/SystemFile.h"

namespace {

// A small lower-case tree: data/art/x.tga, data/readme.txt, and two names that differ only in
// letter case (data/DUP and data/dup) to show which one wins.
class PathResolverTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "paths-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root + "/data/art");
    for (const char* file : {"/data/art/x.tga", "/data/readme.txt", "/data/DUP", "/data/dup"}) {
      std::ofstream(root + file) << "x";
    }
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // The root spelled the way the game spells paths: backslashes and a drive letter.
  std::string spelledRoot() const {
    std::string spelled = root;
    std::replace(spelled.begin(), spelled.end(), '/', '\\');
    return "C:" + spelled;
  }

  std::string root;
};

TEST_F(PathResolverTest, MapsSpellingsOntoTheTree) {
  struct Case {
    const char* spelled;  // appended to the spelled root
    const char* expected; // appended to the real root
  };
  const Case cases[] = {
      {"\\data\\art\\x.tga", "/data/art/x.tga"},         // as on disk
      {"\\DATA\\Art\\X.TGA", "/data/art/x.tga"},         // every component in another case
      {"\\Data/ART\\x.Tga", "/data/art/x.tga"},          // mixed separators
      {"\\data\\README.txt", "/data/readme.txt"},        // file directly in a folder
      {"\\DATA\\Art\\New.Sav", "/data/art/New.Sav"},     // missing file keeps its spelling
      {"\\DATA\\Nope\\X.TGA", "/data/Nope/X.TGA"},       // below a missing folder nothing matches
      {"\\data\\Dup", "/data/DUP"},                      // first match in byte order wins
      {"\\data\\dup", "/data/dup"},                      // an exact spelling wins over the order
      {"\\DATA\\art\\", "/data/art/"},                   // trailing separator kept
      {"\\data\\\\art\\.\\X.TGA", "/data//art/./x.tga"}, // empty and dot components pass
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolvePath(spelledRoot() + c.spelled), root + c.expected) << c.spelled;
  }
}

TEST_F(PathResolverTest, RelativePathsResolveFromTheCurrentFolder) {
  std::string previous = std::filesystem::current_path();
  ASSERT_EQ(chdir(root.c_str()), 0);
  EXPECT_EQ(resolvePath("DATA\\ART\\X.TGA"), "data/art/x.tga");
  EXPECT_EQ(resolvePath("d:Data\\Readme.TXT"), "data/readme.txt");
  EXPECT_EQ(resolvePath(""), "");
  ASSERT_EQ(chdir(previous.c_str()), 0);
}

TEST_F(PathResolverTest, FileServicesGoThroughTheResolver) {
  std::string art = spelledRoot() + "\\DATA\\ART\\";
  EXPECT_TRUE(SystemFile::exists((art + "X.TGA").c_str()));
  EXPECT_FALSE(SystemFile::exists((art + "Y.TGA").c_str()));

  int32_t error = -1;
  SystemHandle handle = SystemFile::open((art + "X.tga").c_str(), SystemAccess::read, &error);
  ASSERT_NE(handle, invalidSystemHandle);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(SystemFile::size(handle), 1);
  SystemFile::close(handle);

  EXPECT_EQ(SystemFile::open((art + "none").c_str(), SystemAccess::read, &error),
            invalidSystemHandle);
  EXPECT_EQ(error, 2);
  // A folder is no file.
  EXPECT_EQ(SystemFile::open(art.c_str(), SystemAccess::read, &error), invalidSystemHandle);

  EXPECT_EQ(SystemFile::makeFolder((spelledRoot() + "\\Data\\Saves").c_str()), 0);
  EXPECT_EQ(SystemFile::makeFolder((spelledRoot() + "\\DATA\\SAVES").c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(root + "/data/Saves"));

  EXPECT_EQ(SystemFile::rename((art + "X.TGA").c_str(), (art + "Moved.tga").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(root + "/data/art/Moved.tga"));
  EXPECT_EQ(SystemFile::remove((art + "MOVED.TGA").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(root + "/data/art/Moved.tga"));
  EXPECT_EQ(SystemFile::remove((art + "MOVED.TGA").c_str()), 2);
}

TEST_F(PathResolverTest, PositionedReadsAndWritesShareOneHandle) {
  std::string name = spelledRoot() + "\\data\\New.bin";
  int32_t error = -1;
  SystemHandle handle = SystemFile::create(name.c_str(), &error);
  ASSERT_NE(handle, invalidSystemHandle);
  EXPECT_EQ(SystemFile::write(handle, "abcdef", 6, 0), 6);
  EXPECT_EQ(SystemFile::write(handle, "XY", 2, 2), 2);
  char buffer[8] = {};
  EXPECT_EQ(SystemFile::read(handle, buffer, 8, 1), 5);
  EXPECT_EQ(std::string(buffer, 5), "bXYef");
  EXPECT_EQ(SystemFile::read(handle, buffer, 8, 100), 0);
  EXPECT_EQ(SystemFile::sync(handle), 0);
  EXPECT_EQ(SystemFile::syncFolderOf(name.c_str()), 0);
  SystemFile::close(handle);
  // Creating again cuts the file.
  handle = SystemFile::create(name.c_str(), &error);
  ASSERT_NE(handle, invalidSystemHandle);
  EXPECT_EQ(SystemFile::size(handle), 0);
  // A read-only handle refuses writes with the system's error.
  SystemFile::close(handle);
  handle = SystemFile::open(name.c_str(), SystemAccess::read, &error);
  EXPECT_LT(SystemFile::write(handle, "a", 1, 0), 0);
  SystemFile::close(handle);
}

} // namespace
