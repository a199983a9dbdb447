// State 20: the feature picture over the screen until a key, its palette and its tune once,
// then the close; a picture that cannot be read is the error message.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../support/FailureCapture.h"
#include "../support/GuiFixture.h"
#include "MissionFakes.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"

namespace missiontest {
namespace {

// An 8-bit colour-mapped TGA of 640 x 480, every pixel `colour`.
std::vector<uint8_t> featurePicture(uint8_t colour) {
  // 18 bytes of header, 768 of palette (256 colours of 3 bytes) and 307200 pixels make 307986. The
  // fill sets every byte to the colour; header and palette are then written over the front.
  std::vector<uint8_t> bytes(18 + 768 + 640 * 480, colour);
  const uint8_t header[18] = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 128, 2, 224, 1, 8, 0x20};
  std::memcpy(bytes.data(), header, sizeof header);
  for (int32_t i = 0; i < 256; ++i) {
    bytes[18 + i * 3] = uint8_t(i);           // blue
    bytes[18 + i * 3 + 1] = uint8_t(255 - i); // green
    bytes[18 + i * 3 + 2] = 8;                // red
  }
  return bytes;
}

// Needs real windows, so it builds on GuiFixture and keeps its own FakeMissionScope. TearDown
// undoes SetUp backwards, with the GUI last.
class MissionFeatureTest : public guitest::GuiFixture {
protected:
  void SetUp() override {
    guitest::GuiFixture::SetUp();
    ASSERT_FALSE(folder.path.empty());
    scope = std::make_unique<FakeMissionScope>(folder.path);
    std::strncpy(savedArtPath, artPath, sizeof savedArtPath);
    std::snprintf(artPath, sizeof artPath, "%s/", folder.path.c_str());
    // Set directly, so no campaign file has to lead to this state.
    mission->gameState = featureScreenState;
  }
  void TearDown() override {
    // Only a test that stopped early leaves a screen here. It must go while the GUI still exists.
    if (featureScreen != nullptr) {
      featureScreen->destroy();
      delete featureScreen;
      featureScreen = nullptr;
    }
    featureScreenDone = 0;
    std::strncpy(artPath, savedArtPath, sizeof artPath);
    scope.reset();
    guitest::GuiFixture::TearDown();
  }

  testsupport::TempFolder folder{"ironvale-feature-"};
  std::unique_ptr<FakeMissionScope> scope;
  char savedArtPath[guiPathSize] = {};
};

TEST_F(MissionFeatureTest, ShowsThePictureUntilAKeyThenCloses) {
  folder.write("features.tga", featurePicture(77));
  mission->run();
  ASSERT_NE(featureScreen, nullptr);
  EXPECT_EQ(featureScreen->parent(), screenWindow);
  EXPECT_EQ(featureScreen->width(), 640);
  // Two more frames must neither start the tune again nor leave the state.
  mission->run();
  mission->run();
  EXPECT_EQ(fakeWorld().calls, (std::vector<std::string>{"tune 8"}));
  EXPECT_EQ(mission->gameState, uint32_t(featureScreenState));
  // Stands for the key press; the next frame closes the screen.
  featureScreenDone = 1;
  mission->run();
  EXPECT_EQ(featureScreen, nullptr);
  EXPECT_EQ(mission->gameState, uint32_t(quitGame));
}

// The second file's 100 bytes end inside the palette, which needs 786 with the header. Both errors
// leave the state unchanged, so the second pass runs the same state again.
TEST_F(MissionFeatureTest, AMissingOrShortPictureIsAnError) {
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "short" : "missing");
    if (present)
      folder.write("features.tga", std::vector<uint8_t>(100, 1));
    try {
      mission->run();
      ADD_FAILURE() << "no error";
    } catch (const FailureRaised& failure) {
      EXPECT_NE(std::string(failure.what()).find("features.tga'"), std::string::npos)
          << failure.what();
    }
    EXPECT_EQ(featureScreen, nullptr);
    EXPECT_EQ(mission->gameState, uint32_t(featureScreenState));
  }
}

} // namespace
} // namespace missiontest
