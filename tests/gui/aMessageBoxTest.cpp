// The message box: its size and place for short and long texts, its pixels, a missing font,
// and the version box's OK click, which deletes the box from inside the button's own handler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aMessageBox.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "support/GuiFixture.h"

namespace {

constexpr int32_t screenW = 640;
constexpr int32_t screenH = 480;

// The shared GUI screen, the generated art package and the generated white font in the
// application's font table.
class MessageBoxes : public guitest::GuiFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(openArt());
    ASSERT_NO_FATAL_FAILURE(openFontFolder());
    ASSERT_EQ(white.init("white.fnt"), 0);
    table[fontRowWhite][fontSizePlain] = &white;
    useFonts(table);
  }

  void TearDown() override {
    if (aObject::isLive(versionDialog))
      delete versionDialog;
    versionDialog = nullptr;
    GuiFixture::TearDown();
    white.destroy();
  }

  aMessageBox* box(const char* text) {
    auto* b = keep(new aMessageBox);
    EXPECT_EQ(b->init(text), 0);
    return b;
  }

  void route(int32_t type, int32_t x, int32_t y) {
    aEvent event;
    event.eventType = type;
    event.x = x;
    event.y = y;
    ::handleEvent(&event);
  }

  aFont white;
  aFont* table[fontRowCount][fontColumnCount] = {};
};

TEST_F(MessageBoxes, WidthFollowsTheTextOnlyPastSixtyPixels) {
  // The generated plain font advances 6 pixels a character.
  ASSERT_EQ(white.width("0123456789"), 60);
  const int32_t fontHeight = white.height();
  struct Case {
    const char* text;
    int32_t width;
  };
  for (const Case& c : {Case{"", 72}, Case{"OK", 72}, Case{"012345678", 72}, Case{"0123456789", 72},
                        Case{"0123456789A", 78}, Case{"Release Version: 1.0  Build: 7", 192}}) {
    SCOPED_TRACE(c.text);
    aMessageBox* b = box(c.text);
    EXPECT_EQ(b->width(), c.width);
    EXPECT_EQ(b->height(), fontHeight + 40);
    EXPECT_EQ(b->x(), (screenW - c.width) / 2);
    EXPECT_EQ(b->y(), (screenH - fontHeight - 40) / 2);
    aButton* ok = b->button();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->parent(), b);
    EXPECT_EQ(ok->x(), (c.width - 48) / 2);
    EXPECT_EQ(ok->y(), fontHeight + 14);
    EXPECT_EQ(ok->width(), 60);
    EXPECT_EQ(ok->height(), 20);
    EXPECT_EQ(ok->depth(), 100);
    EXPECT_NE(ok->getUpPicture(), nullptr);
    EXPECT_NE(ok->getDownPicture(), nullptr);
    EXPECT_EQ(ok->callback()->function(), DestroyVersion);
  }
}

TEST_F(MessageBoxes, FaceEdgeAndText) {
  aMessageBox* b = box("Release Version: 1.0");
  const int32_t w = b->width();
  const int32_t h = b->height();
  const uint8_t* p = b->ptr();
  for (int32_t x : {0, w / 2, w - 1}) {
    EXPECT_EQ(p[x], messageBoxEdgeColour);
    EXPECT_EQ(p[(h - 1) * w + x], messageBoxEdgeColour);
  }
  EXPECT_EQ(p[h / 2 * w], messageBoxEdgeColour);
  EXPECT_EQ(p[h / 2 * w + w - 1], messageBoxEdgeColour);
  EXPECT_EQ(p[1 * w + 1], messageBoxFaceColour);
  // The text sits 8 rows down, centred: some of its pixels differ from the face there.
  const int32_t left = (w - white.width("Release Version: 1.0")) / 2;
  int inked = 0;
  for (int32_t y = 8; y < 8 + white.height(); ++y)
    for (int32_t x = left; x < w - left; ++x)
      inked += p[y * w + x] != messageBoxFaceColour;
  EXPECT_GT(inked, 20);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 1; x < w - 1; ++x)
      ASSERT_EQ(p[y * w + x], y == 0 ? messageBoxEdgeColour : messageBoxFaceColour);
}

TEST_F(MessageBoxes, WithoutTheWhiteFontThereIsNoBox) {
  aUseFontTable(nullptr);
  auto* b = new aMessageBox;
  made.push_back(b);
  EXPECT_EQ(b->init("Version"), messageBoxNoFont);
  EXPECT_EQ(b->button(), nullptr);
  EXPECT_EQ(aMakeMessageBox("Version"), nullptr);
}

TEST_F(MessageBoxes, VersionBoxOkClickDeletesTheBoxCleanly) {
  // As the version hot key shows it: a new box on the screen window holding the capture.
  versionDialog = aMakeMessageBox("Release Version: 1.0  Build: 7");
  ASSERT_NE(versionDialog, nullptr);
  screenWindow->addChild(versionDialog);
  guiGrab(versionDialog);
  auto* b = static_cast<aMessageBox*>(versionDialog);
  aButton* ok = b->button();
  const int32_t okX = ok->frame()->x0 + 30;
  const int32_t okY = ok->frame()->y0 + 10;

  // Outside the box: nothing happens, the box keeps the capture.
  route(aEventLeftDown, 5, 5);
  route(aEventLeftUp, 5, 5);
  EXPECT_EQ(guiInput.grab, versionDialog);
  EXPECT_TRUE(aObject::isLive(ok));

  // Inside the box but beside the button: the button takes the press, the release outside it
  // runs nothing.
  route(aEventLeftDown, b->frame()->x0 + 2, b->frame()->y0 + 2);
  EXPECT_EQ(guiInput.grab, ok);
  route(aEventLeftUp, b->frame()->x0 + 2, b->frame()->y0 + 2);
  EXPECT_EQ(versionDialog, b);
  EXPECT_TRUE(aObject::isLive(b));

  guiGrab(versionDialog);
  route(aEventLeftDown, okX, okY);
  EXPECT_EQ(guiInput.grab, ok);
  route(aEventLeftUp, okX, okY);
  EXPECT_EQ(versionDialog, nullptr);
  EXPECT_FALSE(aObject::isLive(b));
  EXPECT_FALSE(aObject::isLive(ok));
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
}

TEST_F(MessageBoxes, OkClickHandedStraightToTheBoxIsAlsoDeferred) {
  versionDialog = aMakeMessageBox("Version");
  ASSERT_NE(versionDialog, nullptr);
  screenWindow->addChild(versionDialog);
  aButton* ok = static_cast<aMessageBox*>(versionDialog)->button();
  aEvent press;
  press.eventType = aEventLeftDown;
  press.x = ok->frame()->x0 + 1;
  press.y = ok->frame()->y0 + 1;
  aEvent release = press;
  release.eventType = aEventLeftUp;
  // Not through a delivery: the box hands the click on as one of its own.
  versionDialog->handleEvent(&press);
  versionDialog->handleEvent(&release);
  EXPECT_EQ(versionDialog, nullptr);
  EXPECT_FALSE(aObject::isLive(ok));
}

} // namespace
