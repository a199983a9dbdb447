/*
 * Checks where a user's data, config and state folders lie and how they are made. The process
 * environment is shared state, so the fixture saves and clears four variables, points HOME into a
 * fresh temporary folder, and restores everything afterwards. userFolderPath only works out the
 * path, while userFolder also creates the folder and returns an empty string when it can't.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>

#include "platform/UserFolders.h"

namespace {

// Points HOME and the XDG variables at a fresh temporary folder and puts them back after.
class UserFoldersTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : variables) {
      const char* value = std::getenv(name);
      // Copies the text, since the pointer from getenv may not survive the unsetenv below. An
      // unset variable is kept apart from an empty one, and the position in saved matches that in
      // variables.
      saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    std::string pattern = ::testing::TempDir() + "folders-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // This folder doesn't exist yet, so the defaults below it also require missing parents to be
    // made.
    setenv("HOME", (root + "/home").c_str(), 1);
  }
  void TearDown() override {
    for (size_t i = 0; i < saved.size(); ++i) {
      if (saved[i]) {
        setenv(variables[i], saved[i]->c_str(), 1);
      } else {
        unsetenv(variables[i]);
      }
    }
    std::filesystem::remove_all(root);
  }

  static bool isFolder(const std::string& path) { return std::filesystem::is_directory(path); }

  static constexpr const char* variables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                              "XDG_STATE_HOME"};
  std::vector<std::optional<std::string>> saved;
  std::string root;
};

TEST_F(UserFoldersTest, VariablesOrHomeDefaultsAndMadeOnDemand) {
  // The trailing slash must not lead to a double one in the result.
  setenv("XDG_DATA_HOME", (root + "/data/").c_str(), 1);
  setenv("XDG_CONFIG_HOME", "relative/config", 1); // not absolute: ignored
  setenv("XDG_STATE_HOME", "", 1);                 // empty: ignored
  const struct {
    UserFolder which;
    std::string expected;
  } cases[] = {
      {UserFolder::Data, root + "/data/ironvale"},
      {UserFolder::Config, root + "/home/.config/ironvale"},
      {UserFolder::State, root + "/home/.local/state/ironvale"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(userFolderPath(c.which), c.expected);
    EXPECT_FALSE(isFolder(c.expected)); // asking for the path makes nothing
    EXPECT_EQ(userFolder(c.which), c.expected);
    EXPECT_TRUE(isFolder(c.expected));
    struct stat info {};
    ASSERT_EQ(stat(c.expected.c_str(), &info), 0);
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(userFolder(c.which), c.expected); // already there is fine
  }
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(userFolderPath(UserFolder::Data), root + "/home/.local/share/ironvale");
}

TEST_F(UserFoldersTest, ChildFoldersAndFailures) {
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  EXPECT_EQ(userFolder(UserFolder::Data, "saves"), root + "/ironvale/saves");
  // Slashes around the child's name are trimmed.
  EXPECT_EQ(userFolder(UserFolder::Data, "/screenshots/"), root + "/ironvale/screenshots");
  EXPECT_TRUE(isFolder(root + "/ironvale/screenshots"));

  // Relies on the calls above having made the ironvale folder. A plain file then stands in the
  // way, both as the folder itself and as a parent.
  std::ofstream(root + "/ironvale/blocked") << "a file where a folder should be";
  EXPECT_EQ(userFolder(UserFolder::Data, "blocked"), "");
  EXPECT_EQ(userFolder(UserFolder::Data, "blocked/below"), "");
}

} // namespace
