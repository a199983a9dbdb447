// The version and language written at start into the user's configuration folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AppTestFolder.h"
#include "app/Registry.h"
#include "app/Strings.h"
#include "core/VarEzaFile.h"

namespace {

std::string readValue(const std::string& path, const char* key) {
  VarEzaFile file;
  char value[100] = "(missing)";
  if (file.open(path.c_str()) != 0 || file.seekBlock(registryKeyName) != 0)
    return "(no file or block)";
  file.readIdString(key, value, sizeof value);
  return value;
}

TEST(Registry, WritesVersionAndLanguageIntoTheConfigFolder) {
  AppTestFolder folder;
  ASSERT_FALSE(folder.path.empty());
  std::string table = folder.write("strings.txt", "642\tRC2 P18\n900\tEnglish\n1642\tno\n");
  ASSERT_EQ(LoadStringTable(table.c_str()), 0);

  const char* saved = std::getenv("XDG_CONFIG_HOME");
  std::string previous = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", (folder.path + "/config").c_str(), 1);
  WriteRegistryVersionNumber();
  WriteRegistryVersionNumber(); // every start rewrites it
  if (saved)
    ::setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");

  std::string path = folder.path + "/config/ironvale/" + registryFileName;
  EXPECT_EQ(readValue(path, "Version"), "RC2 P18");
  EXPECT_EQ(readValue(path, "Language"), "English");

  // A folder that does not exist is no error of the start-up, only of the file.
  EXPECT_NE(WriteRegistryVersionNumber(folder.path + "/absent"), 0);
  UnloadStringTable();
}

} // namespace
