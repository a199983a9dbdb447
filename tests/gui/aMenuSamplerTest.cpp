// The developer screen of the menu and the bars: a right click opens its menu at the pointer,
// the menu's rows re-lay both bars, and its close row deletes the whole screen with every
// widget and button it holds.

#include <gtest/gtest.h>

#include "MenuBarFixture.h"
#include "gui/aMenu.h"
#include "gui/aMenuSampler.h"
#include "gui/aToolBar.h"
#include "gui/aWindowBar.h"

namespace {

using menubar::Screen;
using menubar::send;

class MenuSampler : public Screen {};

// The screen point in the middle of a menu row.
void releaseOnRow(aMenu* menu, int32_t row) {
  send(menu, aEventLeftUp, menu->globalX() + 4,
       menu->globalY() + row * menu->rowSize() + menu->rowSize() / 2);
}

TEST_F(MenuSampler, RightClickMenuRelaysTheBarsAndClosesTheScreen) {
  aMenuSampler* sampler = aMakeMenuSampler(nullptr);
  ASSERT_NE(sampler, nullptr);
  EXPECT_EQ(sampler->parent(), screenWindow);
  aMenu* menu = sampler->menu();
  EXPECT_EQ(menu->IsShowing(), 0);
  EXPECT_EQ(sampler->windowBar()->width(), 4 * 24);
  EXPECT_EQ(sampler->windowBar()->height(), 2 * 24);
  EXPECT_EQ(sampler->toolBar()->count(), samplerButtons);

  send(sampler, aEventRightDown, 300, 200);
  EXPECT_NE(menu->IsShowing(), 0);
  EXPECT_EQ(menu->x(), 300);
  EXPECT_EQ(guiInput.grab, menu);

  releaseOnRow(menu, 1); // "Down"
  EXPECT_EQ(menu->IsShowing(), 0);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(sampler->windowBar()->width(), 2 * 24);
  EXPECT_EQ(sampler->windowBar()->height(), 4 * 24);
  EXPECT_EQ(sampler->toolBar()->height(), 3 * 24);

  send(sampler, aEventRightDown, 630, 470);
  EXPECT_LT(menu->x() + menu->width(), menubar::screenW) << "kept on the screen";
  releaseOnRow(menu, 3); // "Close"
  EXPECT_FALSE(aObject::isLive(sampler));
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
}

} // namespace
