/*
 * Puts a bare map panel on the screen window and points the global line font at a small one built
 * in memory. The destructor takes down the optional video window, then the panel, then restores
 * the font.
 */
#include "SampleMapPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Glyphs of 5 x 7 pixels: the digits, the colon and the capitals, each a box with a diagonal.
std::vector<uint8_t> sevenPixelFont() {
  std::vector<uint8_t> bytes;
  auto glyph = [&bytes](uint8_t code) {
    const uint8_t record[] = {code, 5, 7, 1, 0, 0, 4, 0, 1, 4, 0, 4, 6, 1, 4,
                              6,    0, 6, 1, 0, 6, 0, 0, 1, 0, 0, 4, 6, 0};
    bytes.insert(bytes.end(), std::begin(record), std::end(record));
  };
  // In ASCII the colon directly follows '9', so one loop covers both.
  for (uint8_t c = '0'; c <= ':'; ++c)
    glyph(c);
  for (uint8_t c = 'A'; c <= 'Z'; ++c)
    glyph(c);
  bytes.push_back(0);
  return bytes;
}

} // namespace

SampleMapPanel::SampleMapPanel(int32_t x, int32_t y) {
  const std::vector<uint8_t> glyphs = sevenPixelFont();
  EXPECT_EQ(font.initFromMemory(glyphs.data(), glyphs.size()), 0);
  savedLineFont = lineFont;
  lineFont = &font;
  panel = new TacticalMap;
  // The qualified call runs only the base window's set-up; the destructor ends it with the
  // matching aObject::destroy.
  EXPECT_EQ(panel->aObject::init(x, y, tacticalPanelWidth, tacticalPanelHeight), 0);
  screenWindow->addChild(panel);
  EXPECT_EQ(panel->initMapView(), 0);
}

VideoWindow* SampleMapPanel::addVideoWindow() {
  video = new VideoWindow;
  EXPECT_EQ(video->init(6, 170, 48, 48), 0);
  panel->addChild(video);
  panel->videoWindow = video;
  return video;
}

SampleMapPanel::~SampleMapPanel() {
  if (video != nullptr) {
    video->destroy();
    delete video;
  }
  // Cleared before the map view ends, since the video window it pointed to is already deleted.
  panel->videoWindow = nullptr;
  panel->destroyMapView();
  panel->aObject::destroy();
  delete panel;
  // The font member dies after this body, so lineFont must stop pointing at it.
  lineFont = savedLineFont;
}
