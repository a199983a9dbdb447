// The kit's widgets on the generated sample art: the slider knob and the chat input's team
// button load from the art folder in their expected sizes, each state its own picture.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/lButton.h"
#include "frontend/lChatInput.h"
#include "frontend/lPort.h"
#include "frontend/lSlider.h"
#include "support/SampleData.h"

namespace {

class KitSampleArt : public fronttest::FrontendFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    const std::string art = (testsupport::sampleDataFolder() / "data/art").string() + "/";
    ASSERT_LT(art.size(), sizeof artPath);
    std::strcpy(artPath, art.c_str());
  }
};

std::vector<uint8_t> pixelsOf(lPort* port) {
  return port != nullptr
             ? std::vector<uint8_t>(port->bits(), port->bits() + port->width() * port->height())
             : std::vector<uint8_t>{};
}

TEST_F(KitSampleArt, SliderKnobAndTeamButtonLoad) {
  auto* slider = make<lSlider>(0, 0, 100, 20, screenWindow);
  ASSERT_NE(slider->knobPort(), nullptr);
  EXPECT_EQ(slider->knobPort()->width(), 12);
  EXPECT_EQ(slider->knobPort()->height(), 20);

  auto* chat = make<lChatInput>(0, 100, 300, 60, screenWindow);
  lToolButton* team = chat->getTeamButton();
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->width(), 12);
  EXPECT_EQ(team->height(), 26);
  const auto up = pixelsOf(team->getUpPicture());
  const auto over = pixelsOf(team->getOverPicture());
  const auto down = pixelsOf(team->getDownPicture());
  EXPECT_EQ(up.size(), 12u * 26u);
  EXPECT_NE(up, over);
  EXPECT_NE(up, down);
  EXPECT_NE(over, down);
}

} // namespace
