// The help ticker on a screen's port, driven by its 75 ms timer on the fake clock: the kept
// length of a text, a repeated text keeping its scroll, a narrow text redrawn in place, and a
// wide text moving 2 pixels a tick and wrapping around after a gap of half the box. Each frame
// of the box is checked against the text written by the font itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "draw/KitPane.h"
#include "frontend/FrontendFixture.h"
#include "frontend/PortFill.h"
#include "frontend/Ticker.h"
#include "frontend/lObject.h"
#include "frontend/lPort.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"

namespace {

constexpr int32_t boxX = 3;
constexpr int32_t boxY = 3;
constexpr int32_t boxWidth = 205;
constexpr uint8_t boxBack = 237;

class TickerTest : public fronttest::FrontendFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    FrontendFixture::SetUp();
    useFonts(fonts->table);
    screen = makeScreen();
    ticker = keep(makeLogisticsTicker(screen));
    ASSERT_NE(ticker, nullptr);
    ASSERT_EQ(logisticsTicker, ticker);
  }

  lObject* makeScreen() {
    auto* made = keep(new lObject);
    EXPECT_EQ(made->init(0, 0, 240, 30), 0);
    made->FillBox(0, 0, 239, 29, 1);
    screenWindow->addChild(made);
    return made;
  }

  // One tick of the ticker's timer (a timer fires once its interval has passed).
  void nextTick() { advance(tickerInterval + 1); }

  static aFont* textFont() { return aTableFont(fontRowWhite, fontSizeMedium); }

  uint8_t boxPixel(lObject* on, int32_t x, int32_t y) const {
    lPort* port = on->lport();
    return port->bits()[size_t(boxY + y) * size_t(port->width()) + size_t(boxX + x)];
  }

  lObject* screen = nullptr;
  Ticker* ticker = nullptr;
};

TEST_F(TickerTest, KeepsItsFirst254CharactersAndTheSameTextKeepsItsScroll) {
  std::string help;
  for (int32_t i = 0; help.size() < 300; ++i)
    help += "Help line " + std::to_string(i) + ". ";
  ticker->setString(help.c_str());
  ASSERT_EQ(std::strlen(ticker->text()), size_t(tickerTextLimit));
  EXPECT_EQ(std::string(ticker->text()), help.substr(0, tickerTextLimit));

  for (int32_t tick = 0; tick < 3; ++tick)
    nextTick();
  EXPECT_EQ(ticker->scrollOffset(), 3 * tickerStep);
  // The same text, whole or cut where the ticker cuts it, goes on where it was.
  ticker->setString(help.c_str());
  ticker->setString(help.substr(0, tickerTextLimit).c_str());
  EXPECT_EQ(ticker->scrollOffset(), 3 * tickerStep);
  ticker->setString("Another text");
  EXPECT_EQ(ticker->scrollOffset(), 0);

  // No text: the box goes back to its background and stays so.
  ticker->setString(nullptr);
  EXPECT_STREQ(ticker->text(), "");
  nextTick();
  for (int32_t x = 0; x < boxWidth; ++x)
    ASSERT_EQ(boxPixel(screen, x, 0), boxBack) << x;
}

TEST_F(TickerTest, ANarrowTextIsRedrawnInPlaceOnEveryTick) {
  ticker->setString("Repair");
  lPort* expected = makeFilledPort(boxWidth, textFont()->height(), 255);
  ASSERT_NE(expected, nullptr);
  textFont()->writeString(expected->frame(), 0, 0, "Repair");
  const auto matches = [&](lObject* on) {
    for (int32_t y = 0; y < expected->height(); ++y)
      for (int32_t x = 0; x < boxWidth; ++x) {
        const uint8_t ink = expected->bits()[size_t(y) * boxWidth + size_t(x)];
        if (boxPixel(on, x, y) != (ink == 255 ? boxBack : ink))
          return false;
      }
    return true;
  };
  for (int32_t tick = 0; tick < 3; ++tick) {
    screen->FillBox(0, 0, 239, 29, 1);
    nextTick();
    EXPECT_TRUE(matches(screen)) << tick;
    EXPECT_EQ(ticker->scrollOffset(), 0);
  }

  // Moved onto another screen, it draws there.
  lObject* other = makeScreen();
  moveLogisticsTicker(ticker, other);
  EXPECT_EQ(ticker->parent(), other);
  EXPECT_EQ(screen->numberOfChildren(), 0);
  nextTick();
  EXPECT_TRUE(matches(other));
  freePort(expected);
}

TEST_F(TickerTest, AWideTextMovesTwoPixelsATickAndWrapsAfterHalfABox) {
  const std::string help =
      "Drag a unit onto a drop slot to take it on the mission; right-click to send it back.";
  aFont* font = textFont();
  const int32_t width = font->width(help.c_str());
  ASSERT_GT(width, boxWidth);
  ticker->setString(help.c_str());
  const int32_t gap = boxWidth / 2;
  ASSERT_EQ(ticker->shownWidth(), width + gap);

  // The whole strip the box runs along: the gap, then the text.
  const int32_t strip = width + gap;
  lPort* expected = makeFilledPort(strip, font->height(), 255);
  ASSERT_NE(expected, nullptr);
  font->writeString(expected->frame(), gap, 0, help.c_str());

  int32_t scroll = 0;
  bool wrapped = false;
  for (int32_t tick = 0; tick < strip / tickerStep + 8; ++tick) {
    nextTick();
    // The frame shown is the one at the scroll before the step.
    for (int32_t y = 0; y < expected->height(); ++y)
      for (int32_t x = 0; x < boxWidth; ++x) {
        const int32_t column = (scroll + x) % strip;
        const uint8_t ink = expected->bits()[size_t(y) * size_t(strip) + size_t(column)];
        ASSERT_EQ(boxPixel(screen, x, y), ink == 255 ? boxBack : ink)
            << "tick " << tick << " x " << x << " y " << y;
      }
    wrapped |= scroll > strip;
    scroll = scroll > strip ? scroll - strip : scroll + tickerStep;
    ASSERT_EQ(ticker->scrollOffset(), scroll) << tick;
  }
  EXPECT_TRUE(wrapped);
  freePort(expected);
}

} // namespace
