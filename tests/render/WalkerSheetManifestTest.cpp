// The walking-machine contact sheets list, per cell, the picture of each part and its mirror
// flag; every listed picture must be the one the game's sprite tree picks for that facing and
// gesture, read from the sheets' own data folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "render/AppearanceTypeList.h"
#include "render/RenderFolders.h"
#include "render/SpriteManager.h"
#include "render/SpriteTree.h"

namespace {

namespace fs = std::filesystem;

TEST(WalkerSheetManifest, EveryListedPictureIsTheSpriteTreesChoice) {
#if defined(__SANITIZE_ADDRESS__)
  // The sheets render the whole data folder; under the sanitizers that takes minutes and
  // checks no more than the release build's run.
  GTEST_SKIP() << "runs in the release build";
#endif
  const fs::path folder =
      fs::path(::testing::TempDir()) /
      ("ironvale-sheets-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::string command =
      std::string(IRONVALE_DATAGEN) + " --contact-sheets " + folder.string() + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string savedFolder = spriteFolder, savedCd = cdSpriteFolder;
  spriteFolder = cdSpriteFolder = (folder / "game" / "data" / "sprites").string() + "/";
  SpriteManager manager;
  ASSERT_EQ(manager.init(1u << 22, 1u << 20, "shapes"), 0);
  spriteManager = &manager;
  AppearanceTypeList list;
  ASSERT_EQ(list.init("types", 1u << 20), 0);
  SpriteTree* trees[2] = {static_cast<SpriteTree*>(list.getAppearance(1u << 24 | 1, 0)),
                          static_cast<SpriteTree*>(list.getAppearance(1u << 24 | 2, 0))};
  ASSERT_NE(trees[0], nullptr);
  ASSERT_NE(trees[1], nullptr);

  std::ifstream manifest(folder / "manifest.txt");
  ASSERT_TRUE(manifest.good());
  int32_t checked = 0;
  for (std::string line; std::getline(manifest, line);) {
    const bool light = line.find("walkers-light.tga") != std::string::npos;
    if (!light && line.find("walkers-heavy.tga") == std::string::npos)
      continue;
    SCOPED_TRACE(line);
    std::istringstream words(line.substr(line.find(": ") + 2));
    std::string word;
    float facing = 0;
    int32_t gesture = -1, frame = -1;
    words >> word >> facing >> word >> gesture >> word >> frame;
    const char* const parts[] = {"legs", "torso", "left arm", "right arm"};
    std::string rest;
    std::getline(words, rest);
    for (int32_t part = 0; part < treeParts; ++part) {
      const size_t at = rest.find(std::string(" ") + parts[part] + " ");
      ASSERT_NE(at, std::string::npos) << parts[part];
      std::istringstream listed(rest.substr(at + std::string(parts[part]).size() + 2));
      int32_t number = -1;
      std::string next;
      listed >> number >> next;
      int32_t mirror = 0;
      EXPECT_EQ(trees[light ? 0 : 1]->partPicture(gesture, part, facing, mirror), number)
          << parts[part];
      EXPECT_EQ(mirror, next == "mirrored" ? 1 : 0) << parts[part];
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
  list.destroy();
  manager.destroy();
  spriteManager = nullptr;
  spriteFolder = savedFolder;
  cdSpriteFolder = savedCd;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

} // namespace
