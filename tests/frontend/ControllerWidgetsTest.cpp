// The controller's widgets: made when the logistics controller starts, deleted before its
// heap goes, and the message box behind the controller's hook.

#include <gtest/gtest.h>

#include <string>

#include "DialogFixture.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFixture.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/RefitDialog.h"
#include "frontend/ReusableDialog.h"
#include "frontend/Ticker.h"
#include "frontend/lDialogButton.h"
#include "support/TestFiles.h"

namespace {

// Runs Logistics::init and destroy over a data folder filled with the sample art, and checks the
// global controllerWidgets in between. The fixture installs the widget hooks before a test calls
// init and clears them afterwards. One test follows a good start, a notice sent through the
// message box hook, and the end; the other spoils one picture and expects init to fail with
// nothing left behind. Both compare the root window's child count with the one taken before init,
// so a widget left attached shows up.
const char* const dialogArt[] = {"dbox_top.tga",       "dbox_middle.tga",    "dbox_bottom.tga",
                                 "bh_okay.tga",        "bg_okay.tga",        "logart/lspcb00.tga",
                                 "logart/lspcb01.tga", "logart/lspcb02.tga", "logart/lspcb03.tga",
                                 "logart/lspcb04.tga", "logart/lspcb05.tga", "logart/lspcb06.tga",
                                 "logart/lspcb07.tga", "logart/lspcb09.tga", "logart/lspcbm00.tga"};

class Controller : public dialogtest::DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The controller makes its own heap.
    destroyLogisticsHeap();
    // Must precede the test's log.init(): the widgets are expected as soon as init returns.
    installControllerWidgetHooks();
  }
  void TearDown() override {
    // Resets the whole global table, so that the next test starts without this one's hooks.
    logisticsScreenHooks = LogisticsScreenHooks{};
    DialogFixture::TearDown();
  }

  // The sample data's dialog art in the controller's data folder.
  static void copyArt(const logtest::DataFolder& data) {
    for (const char* name : dialogArt)
      data.write(std::string("data/art/") + name,
                 testsupport::readFile(testsupport::sampleDataFolder() / "data/art" / name));
  }
};

TEST_F(Controller, StartMakesTheWidgetsAndTheEndDeletesThemBeforeTheHeapGoes) {
  logtest::DataFolder data;
  copyArt(data);
  // Counted before init, so the later checks measure what the controller adds, whatever the
  // fixture already put under the root window.
  const int32_t rootChildren = screenWindow->numberOfChildren();
  Logistics log;
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  // A reference to the global, not a copy: the same name shows the pointers after init and the
  // nulls after destroy.
  const ControllerWidgets& made = controllerWidgets;
  ASSERT_NE(made.purchaseDialog, nullptr);
  ASSERT_NE(made.messageBox, nullptr);
  ASSERT_NE(made.refitDialog, nullptr);
  for (aObject* dialog :
       {static_cast<aObject*>(made.purchaseDialog), static_cast<aObject*>(made.messageBox),
        static_cast<aObject*>(made.refitDialog)}) {
    EXPECT_EQ(dialog->parent(), screenWindow);
    EXPECT_EQ(dialog->IsShowing(), 0);
  }
  EXPECT_EQ(made.purchaseDialog->x(), purchaseDialogX);
  EXPECT_EQ(made.purchaseDialog->width(), purchaseDialogWidth);
  // The ticker at the top left of its hidden screen, which sits under the root window too.
  ASSERT_NE(made.ticker, nullptr);
  EXPECT_EQ(logisticsTicker, made.ticker);
  EXPECT_EQ(made.ticker->parent(), made.holder);
  EXPECT_EQ(made.ticker->target(), made.holder->lport());
  EXPECT_EQ(made.holder->parent(), screenWindow);
  EXPECT_EQ(made.holder->IsShowing(), 0);
  // Four more: the three dialogs and the ticker's holder. The ticker is the holder's child, so it
  // does not count here.
  EXPECT_EQ(screenWindow->numberOfChildren(), rootChildren + 4);

  // The controller's notices: the one-button box with the OK art, open and holding the mouse.
  ASSERT_NE(logisticsScreenHooks.messageBox, nullptr);
  logisticsScreenHooks.messageBox("You do not have enough resource points.");
  EXPECT_NE(made.messageBox->IsShowing(), 0);
  EXPECT_STREQ(made.messageBox->text(), "You do not have enough resource points.");
  EXPECT_FALSE(made.messageBox->twoButtons());
  EXPECT_EQ(made.messageBox->okButton()->width(), 63);
  EXPECT_EQ(made.messageBox->okButton()->height(), 14);
  EXPECT_NE(made.messageBox->okButton()->getUpPicture(), nullptr);
  EXPECT_EQ(guiInput.grab, made.messageBox);

  // The message box is still open and holds the mouse, so destroy also has to let go of
  // guiInput.grab before the box is deleted.
  log.destroy();
  EXPECT_EQ(made.ticker, nullptr);
  EXPECT_EQ(made.holder, nullptr);
  EXPECT_EQ(logisticsTicker, nullptr);
  EXPECT_EQ(made.purchaseDialog, nullptr);
  EXPECT_EQ(made.messageBox, nullptr);
  EXPECT_EQ(made.refitDialog, nullptr);
  EXPECT_EQ(screenWindow->numberOfChildren(), rootChildren);
  EXPECT_EQ(guiInput.grab, nullptr);
  // Equal figures mean that what was taken from the heap since the start had been given back when
  // the heap was released.
  EXPECT_EQ(log.heapFreeAtRelease, log.heapFreeAtStart);
}

TEST_F(Controller, BrokenDialogArtStopsTheStartWithNothingLeft) {
  logtest::DataFolder data;
  copyArt(data);
  // Written after copyArt so that it replaces the good picture. The file exists, so this is the
  // case of bad content, not of a missing file.
  data.write("data/art/dbox_middle.tga", std::string(40, '\0'));
  const int32_t rootChildren = screenWindow->numberOfChildren();
  Logistics log;
  EXPECT_EQ(log.init(), reusableDialogFailed);
  EXPECT_STREQ(logisticsErrorText(), reusableDialogFailedText);
  EXPECT_EQ(controllerWidgets.purchaseDialog, nullptr);
  EXPECT_EQ(controllerWidgets.messageBox, nullptr);
  EXPECT_EQ(controllerWidgets.ticker, nullptr);
  EXPECT_EQ(screenWindow->numberOfChildren(), rootChildren);
  // The failed init has to undo its own work: the test checks the heap and the global pointer
  // without calling log.destroy().
  EXPECT_EQ(logisticsHeap(), nullptr);
  EXPECT_EQ(globalLogPtr, nullptr);
}

} // namespace
