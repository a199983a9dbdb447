// The purchase and repair screens over the controller: made and deleted with it, switched
// with the sliding change, their tabs, panes, help line, counters and keys; the chat window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LogScreensFixture.h"
#include "campaign/CampaignStateDump.h"
#include "draw/Tga.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairBlocks.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "support/GoldenText.h"

namespace {

using screentest::LogScreens;

// One picture of a slide together with the offset handed over with it. The pixels are a copy, so a
// test can compare them after the switch has returned, whatever is drawn into the port later.
struct Frame {
  std::vector<uint8_t> pixels;
  int32_t offset;
};
// Filled by recordFrame, a free function with no state of its own. It must be cleared before each
// recorded switch: with the frames of two slides in one list, the offset would drop back to 0 in
// the middle and the test for growing offsets would fail.
std::vector<Frame> frames;
// Copies width times height bytes in one run, so the port's rows must lie directly behind one
// another, without padding.
void recordFrame(lPort* port, int32_t offset) {
  const uint8_t* bits = port->bits();
  frames.push_back(Frame{
      std::vector<uint8_t>(bits, bits + size_t(port->width()) * size_t(port->height())), offset});
}

// Column x of a 427-wide picture.
std::vector<uint8_t> column(const uint8_t* bits, int32_t x, int32_t height = 462) {
  // Steps down the picture 427 bytes at a time: column 3 of row 2 is byte 2 * 427 + 3 = 857. x
  // must stay within 0 to 426; 427 would give the first pixel of the next row and, in the last
  // row, a byte past the end.
  std::vector<uint8_t> out;
  for (int32_t y = 0; y < height; ++y)
    out.push_back(bits[size_t(y) * 427 + size_t(x)]);
  return out;
}

// A null screen counts as not shown, so a screen pointer can be passed without a check of its own.
bool screenShown(aObject* screen) { return screen != nullptr && screen->IsShowing() != 0; }

TEST_F(LogScreens, TheScreensComeAndGoWithTheController) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NE(logView.purchaseScreen, nullptr);
  ASSERT_NE(logView.repairScreen, nullptr);
  ASSERT_NE(logView.chatWindow, nullptr);
  EXPECT_EQ(logView.purchaseScreen->parent(), screenWindow);
  EXPECT_FALSE(screenShown(logView.purchaseScreen));
  EXPECT_FALSE(screenShown(logView.repairScreen));
  // No index may be empty here, because the fixture's fillMissingArt writes a small shape for
  // every number whose file the sample data lacks.
  for (int32_t n = 0; n < vornDiagramCount; ++n) {
    EXPECT_NE(logView.vornDiagrams[n].data, nullptr) << n;
    EXPECT_NE(logView.vornIcons[n].data, nullptr) << n;
  }
  // A vehicle index keeps its diagram and icon only together.
  for (int32_t n = 0; n < vehicleDiagramCount; ++n)
    EXPECT_EQ(logView.vehicleDiagrams[n].data == nullptr, logView.vehicleIcons[n].data == nullptr);
  // The transition pictures are 427 by 462, the size that column() and the slide test below take
  // for granted.
  EXPECT_EQ(logView.blank61->width(), 61);
  EXPECT_EQ(logView.transitionOld->width(), 427);
  EXPECT_EQ(logView.transitionNew->height(), 462);
  // Destroyed here and not left to TearDown, so that the cleared pointers can be checked.
  // Resetting started keeps TearDown from destroying the controller a second time, and since that
  // also skips its heap check, the check is repeated here.
  log.destroy();
  started = false;
  EXPECT_EQ(logView.purchaseScreen, nullptr);
  EXPECT_EQ(logView.chatWindow, nullptr);
  EXPECT_EQ(logView.vornDiagrams[0].data, nullptr);
  EXPECT_EQ(log.heapFreeAtRelease, log.heapFreeAtStart);
}

// Damages one shape file at a time and expects the start to fail with that file's text. The cases
// call log.init() directly, because start() would demand success; started stays false until the
// good start at the end, so TearDown does not destroy a controller that never came up.
TEST_F(LogScreens, MissingOrBadShapeFilesStopTheStartWithTheirTexts) {
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes; // empty: the file is removed
    const char* text;
  };
  // The two damaged files begin with the same four characters as smallShape() but are shorter than
  // its 32 bytes: one has 6 bytes, the other 12. Each must be refused with a size text, not with
  // the text for a file that cannot be opened.
  const std::vector<Case> cases = {
      {"vornrep03.shp", {}, "could not open vornrep shape file"},
      {"mi17.shp", {}, "could not open vornicon shape file"},
      {"vornrep00.shp", {'1', '.', '1', '0', 0, 0}, "unexpected vornrep size"},
      {"mi05.shp", {'1', '.', '1', '0', 9, 0, 0, 0, 200, 0, 0, 0}, "unexpected vornicon size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = art(c.file);
    // The contents are read before the file is damaged and written back at the end of the case.
    // Without that, the next case could stop at this file and report the wrong text.
    const std::string text = testsupport::readFile(path);
    const std::vector<uint8_t> kept(text.begin(), text.end());
    if (c.bytes.empty())
      std::filesystem::remove(path);
    else
      writeFile(path, c.bytes);
    // Counted anew for each case, so that a screen left hanging under the root window by a failed
    // start shows as one child too many.
    const int32_t rootChildren = screenWindow->numberOfChildren();
    EXPECT_NE(log.init(), 0);
    EXPECT_STREQ(logisticsErrorText(), c.text);
    // Nothing of the view is left behind, and the heap went with the failed start.
    EXPECT_EQ(logView.purchaseScreen, nullptr);
    EXPECT_EQ(logView.vornDiagrams[0].data, nullptr);
    EXPECT_EQ(screenWindow->numberOfChildren(), rootChildren);
    writeFile(path, kept);
  }
  // A vehicle's missing files are allowed: that index has no diagram.
  std::filesystem::remove(art("vr105.shp"));
  // Only one file of index 5 is removed, yet both pointers must be null, since a diagram and its
  // icon are kept or dropped together.
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(logView.vehicleDiagrams[5].data, nullptr);
  EXPECT_EQ(logView.vehicleIcons[5].data, nullptr);
}

// The heights fit rows of 43 pixels with 269 as the least height: 6 * 43 = 258 stays at 269, while
// 7 * 43 = 301 goes past it.
TEST_F(LogScreens, InventoryPortsGrowPastThePaneByRows) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Case {
    int32_t units, height;
  };
  for (const Case c : {Case{3, 269}, Case{6, 269}, Case{7, 301}}) {
    // Units are added on top of those of the case before, so the cases must come in rising order.
    // A failed add leaves the test at once; otherwise the count would never reach its goal and the
    // loop would not end.
    while (log.ownedVorns->count < c.units)
      ASSERT_EQ(log.ownedVorns->addVorn("lv0a", 0, 1, 1), 0) << logisticsErrorText();
    // The port is built from the list as it stands now, so this has to follow the adding. The
    // pointer is then read from logView again and not carried over from the previous case.
    LogInvScreen::createVornInvBlock();
    ASSERT_NE(logView.inventoryPorts[tabVorns], nullptr);
    EXPECT_EQ(logView.inventoryPorts[tabVorns]->width(), 171) << c.units;
    EXPECT_EQ(logView.inventoryPorts[tabVorns]->height(), c.height) << c.units;
  }
}

TEST_F(LogScreens, SwitchingSlidesTheOldViewOutOrTheNewViewIn) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  // Puts an old view in place for the first recorded slide. The hook is set only afterwards, so
  // this opening adds no frames.
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  EXPECT_EQ(log.currentScreenId, logScreenPurchase);
  EXPECT_TRUE(screenShown(logView.purchaseScreen));
  // The ticker is a single object used with both screens, so its parent and the port it draws into
  // must both belong to the screen being shown.
  EXPECT_EQ(logisticsTicker->parent(), logView.purchaseScreen);
  EXPECT_EQ(logisticsTicker->target(), logView.purchaseScreen->lport());

  transitionFrameHook = recordFrame;
  // The function that switches, the screen it must leave current, and the choice between the two
  // column comparisons below. With direction 0 the new view slides in from the left over an old
  // view that stands still.
  struct Step {
    int32_t (*setUp)(int32_t);
    int32_t screenId;
    int32_t direction; // 1: the old view slides out to the left
  };
  for (const Step step : {Step{setUpRepairScreen, logScreenRepair, 0},
                          Step{setUpPurchaseScreen, logScreenPurchase, 1}}) {
    SCOPED_TRACE(step.screenId);
    frames.clear();
    dialogtest::sounds.clear();
    std::vector<uint8_t> oldView;
    ASSERT_EQ(step.setUp(1), 0);
    EXPECT_EQ(log.currentScreenId, step.screenId);
    // Counts only sound 54, so another sound played during the switch would not fail the test, but
    // a second 54 would.
    EXPECT_EQ(std::count(dialogtest::sounds.begin(), dialogtest::sounds.end(), 54), 1);
    // The fake clock moves 10 ms a reading: the slide takes a handful of frames, each further.
    ASSERT_GE(frames.size(), 3u);
    ASSERT_LE(frames.size(), 25u);
    EXPECT_EQ(frames.front().offset, 0);
    for (size_t i = 1; i < frames.size(); ++i)
      EXPECT_GT(frames[i].offset, frames[i - 1].offset);
    EXPECT_LT(frames.back().offset, 427);
    // Read after the switch has returned: the two ports still hold the complete old and new views
    // that the recorded frames were put together from.
    const uint8_t* oldBits = logView.transitionOld->bits();
    const uint8_t* newBits = logView.transitionNew->bits();
    for (const Frame& frame : frames) {
      const int32_t o = frame.offset;
      // At offset 0 nothing of the new view is visible, and both 427 - o and 426 - o + 1 would
      // name column 427, one past the last. From 426 on, the slide is at its very end and is left
      // out as well.
      if (o == 0 || o >= 426)
        continue;
      if (step.direction != 0) {
        // Old columns o.. at 0..; the new view uncovered on the right.
        EXPECT_EQ(column(frame.pixels.data(), 0), column(oldBits, o));
        // With offset 100, old columns 100 to 426 stand at 0 to 326, and the uncovered part starts
        // at 426 - 100 + 1 = 327. It shows new column 327 there, so the new view does not move
        // while the old one leaves.
        EXPECT_EQ(column(frame.pixels.data(), 426), column(newBits, 426));
        EXPECT_EQ(column(frame.pixels.data(), 426 - o + 1), column(newBits, 426 - o + 1));
      } else {
        // The new view's right part enters from the left edge over the old view.
        EXPECT_EQ(column(frame.pixels.data(), 0), column(newBits, 427 - o));
        // With offset 100, frame columns 0 to 99 hold new columns 327 to 426, and from column 100
        // on the old view is still in its own place.
        EXPECT_EQ(column(frame.pixels.data(), o), column(oldBits, o));
      }
    }
  }
  // The two views differ: the repair screen's Ready Area is not the offer pane.
  EXPECT_NE(column(logView.transitionOld->bits(), 200), column(logView.transitionNew->bits(), 200));
  EXPECT_FALSE(screenShown(logView.repairScreen));
  EXPECT_TRUE(screenShown(logView.purchaseScreen));
}

TEST_F(LogScreens, ATabClickShowsItsTabOnBothScreensAndEmptiesTheOtherPane) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  PurchaseScreen* purchase = logView.purchaseScreen;
  RepairScreen* repair = logView.repairScreen;
  struct Case {
    int32_t x, y, tab;
  };
  // The clicks share x 200 and differ only in y. The help line test below uses the same four
  // points, where they give texts 41 to 44. Each click goes to another tab than the one before, so
  // every step has to change something.
  for (const Case c : {Case{200, 200, tabPilots}, Case{200, 300, tabComponents},
                       Case{200, 350, tabVehicles}, Case{200, 120, tabVorns}}) {
    dialogtest::sounds.clear();
    aEvent click = mouse(aEventLeftDown, c.x, c.y);
    purchase->handleEvent(&click);
    EXPECT_EQ(log.currentInventoryTab, c.tab);
    // The whole list is compared, so a click must play exactly one sound and no other.
    EXPECT_EQ(dialogtest::sounds, std::vector<int32_t>{54});
    EXPECT_EQ(purchase->inventoryPane->getDisplayPort(), logView.inventoryPorts[c.tab]);
    EXPECT_EQ(repair->inventoryPane->getDisplayPort(), logView.inventoryPorts[c.tab]);
    // An item has one row widget for both screens, and a widget has one parent. The rows therefore
    // sit in the pane of the shown screen, and the hidden screen's pane shares the port but has no
    // children.
    EXPECT_EQ(repair->inventoryPane->numberOfChildren(), 0);
    // The offer pane follows the inventory tab, and a change of tab puts it back to the top of its
    // list.
    EXPECT_EQ(purchase->offerPane->getDisplayPort(), purchase->offerPorts[c.tab]);
    EXPECT_EQ(purchase->offerPane->getScrollOffset(), 0);
  }
  ASSERT_EQ(setUpRepairScreen(0), 0);
  aEvent click = mouse(aEventLeftDown, 200, 350);
  repair->handleEvent(&click);
  EXPECT_EQ(log.currentInventoryTab, tabVehicles);
  EXPECT_EQ(purchase->inventoryPane->numberOfChildren(), 0);
  // Counted from the list and not taken from its length, because a vehicle without a row adds no
  // child to the pane.
  int32_t rows = 0;
  for (LogVehicle* v = log.ownedVehicles->head; v != nullptr; v = v->next)
    rows += v->inventoryRow != nullptr ? 1 : 0;
  EXPECT_EQ(repair->inventoryPane->numberOfChildren(), rows);
  // A screen not shown takes no clicks.
  aEvent other = mouse(aEventLeftDown, 200, 120);
  // The event is handed straight to the hidden purchase screen at the place of its first tab. The
  // tab must stay on vehicles, so the screen itself has to refuse the click.
  purchase->handleEvent(&other);
  EXPECT_EQ(log.currentInventoryTab, tabVehicles);
}

TEST_F(LogScreens, ThePilotTabEndsAtTheFirstAssignedPilot) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_GE(log.roster->count, 3);
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  // The flag is set without reordering the roster, which leaves an assigned pilot in second place
  // with at least one more behind. The pane may then hold the first pilot's row at most: filling
  // it stops at the assigned pilot and does not skip over him.
  log.roster->head->next->assigned = 1;
  LogInvScreen::setUpPilotInv(1, 1);
  const int32_t shown = log.roster->head->inventoryRow != nullptr ? 1 : 0;
  EXPECT_EQ(logView.purchaseScreen->inventoryPane->numberOfChildren(), shown);
  log.roster->head->next->assigned = 0;
}

// Calls logScreenHelp directly, with no controller started. At (100, 200) the answer also depends
// on the current inventory tab; the 45 and 49 expected here are those of tabVorns, and the next
// test goes through the other tabs.
TEST_F(LogScreens, TheHelpLineFollowsTheRectangles) {
  struct Case {
    LogScreenKind kind;
    int32_t x, y, text, button;
  };
  // Several points lie in pairs on either side of an edge: on the purchase screen x 207 still
  // gives text 29 and x 208 gives none, while the repair screen gives 29 at 208 too. A button of
  // -1 means no button at that point. The button of the screen already open keeps its text but
  // does not count as one: (100, 60) is text 65 on both screens, with buttonPurchase only on the
  // repair screen.
  const Case cases[] = {
      {LogScreenKind::purchase, 2, 2, 29, -1},
      {LogScreenKind::purchase, 207, 12, 29, -1},
      {LogScreenKind::purchase, 208, 12, 0, -1},
      {LogScreenKind::repair, 208, 12, 29, -1},
      {LogScreenKind::purchase, 2, 16, 646, buttonMainMenu},
      {LogScreenKind::purchase, 100, 40, 30, buttonBriefing},
      {LogScreenKind::purchase, 100, 60, 65, -1},
      {LogScreenKind::repair, 100, 60, 65, buttonPurchase},
      {LogScreenKind::purchase, 100, 80, 66, buttonRepair},
      {LogScreenKind::repair, 100, 80, 66, -1},
      {LogScreenKind::purchase, 530, 5, 31, -1},
      {LogScreenKind::repair, 420, 8, 31, -1},
      {LogScreenKind::purchase, 420, 8, 0, -1},
      {LogScreenKind::purchase, 200, 120, 41, -1},
      {LogScreenKind::purchase, 207, 120, 0, -1},
      {LogScreenKind::repair, 208, 120, 41, -1},
      {LogScreenKind::repair, 208, 350, 0, -1},
      {LogScreenKind::purchase, 200, 200, 42, -1},
      {LogScreenKind::purchase, 200, 300, 43, -1},
      {LogScreenKind::purchase, 200, 350, 44, -1},
      {LogScreenKind::purchase, 100, 200, 45, -1},
      {LogScreenKind::repair, 100, 200, 49, -1},
      {LogScreenKind::purchase, 630, 100, 47, -1},
      {LogScreenKind::purchase, 300, 300, 48, -1},
      {LogScreenKind::repair, 300, 300, 67, -1},
      {LogScreenKind::purchase, 300, 478, 0, -1},
  };
  for (const Case& c : cases) {
    const LogHelp help = logScreenHelp(c.kind, c.x, c.y);
    EXPECT_EQ(help.text, c.text) << c.x << "," << c.y;
    EXPECT_EQ(help.button, c.button) << c.x << "," << c.y;
  }
}

TEST_F(LogScreens, TheInventoryHelpFollowsTheTabAndTheTickerShowsIt) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  struct Case {
    int32_t tab, purchaseText, repairText;
  };
  for (const Case c : {Case{tabVorns, 45, 49}, Case{tabPilots, 46, 51}, Case{tabComponents, 45, 50},
                       Case{tabVehicles, 45, 71}}) {
    // Setting the tab directly is enough here, since only the help lookup is asked and no pane has
    // to be refilled.
    log.currentInventoryTab = c.tab;
    EXPECT_EQ(logScreenHelp(LogScreenKind::purchase, 100, 200).text, c.purchaseText);
    EXPECT_EQ(logScreenHelp(LogScreenKind::repair, 100, 200).text, c.repairText);
  }
  // Point (100, 80) is the repair button's, text 66 in the table above. The later move to (300,
  // 478) has text 0, which must empty the ticker and not leave the old line standing.
  aEvent move = mouse(aEventMouseMove, 100, 80);
  logView.purchaseScreen->handleEvent(&move);
  EXPECT_STREQ(logisticsTicker->text(), "Outfit and repair units.");
  move = mouse(aEventMouseMove, 300, 478);
  logView.purchaseScreen->handleEvent(&move);
  EXPECT_STREQ(logisticsTicker->text(), "");
}

TEST_F(LogScreens, TheCounterShowsNegativePointsAndTheClockTheFixedTime) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(setUpRepairScreen(0), 0);
  // Set after the screen was opened, so display() has to draw the current value and not one kept
  // from the opening. The picture also takes in the clock, which stays the same from run to run
  // because the fixture's wall clock always reads 12:34:56.
  ResourcePoints = -1234;
  logView.repairScreen->display();
  EXPECT_TRUE(testsupport::matchesGoldenText(
      "frontend/golden", "repair_points_clock",
      screentest::hexImage(logView.repairScreen->lport(), 519, 0, 121, 16)));
}

TEST_F(LogScreens, TheResourcePointKeyIsACheat) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  const int32_t savedCheats = cheatsOn;
  struct Case {
    int32_t cheats;
    uint8_t ctrl, alt, key;
    int32_t added;
  };
  // The first case meets all the conditions; each of the others breaks just one of them: cheats
  // off, no Ctrl, no Alt, another key.
  for (const Case c : {Case{1, 1, 1, resourcePointKey, 1000}, Case{0, 1, 1, resourcePointKey, 0},
                       Case{1, 0, 1, resourcePointKey, 0}, Case{1, 1, 0, resourcePointKey, 0},
                       Case{1, 1, 1, 'Q', 0}}) {
    cheatsOn = c.cheats;
    // Put back to 500 for each case, so the 1000 added by the first does not carry over into the
    // next.
    ResourcePoints = 500;
    aEvent press = key(c.key);
    press.ctrlKey = c.ctrl;
    press.altKey = c.alt;
    logView.purchaseScreen->handleEvent(&press);
    EXPECT_EQ(ResourcePoints, 500 + c.added) << c.cheats << int(c.ctrl) << int(c.alt);
  }
  // The fixture does not restore cheatsOn, so a value left here would reach later tests. The loop
  // uses only non-fatal checks, so this line is reached even after a mismatch.
  cheatsOn = savedCheats;
}

class ChatWindow : public LogScreens {
protected:
  // The rows of the log port that hold anything but the background.
  static int32_t inkedRows(const lPort* port) {
    // Leaving the row at its first inked pixel counts it once however much is drawn in it. A log
    // just emptied gives 0.
    int32_t rows = 0;
    for (int32_t y = 0; y < port->height(); ++y)
      for (int32_t x = 0; x < port->width(); ++x)
        if (port->bits()[size_t(y) * size_t(port->width()) + size_t(x)] != 16) {
          ++rows;
          break;
        }
    return rows;
  }
};

// Draws the same word from three senders. Sender 0 and the network's sender 99 must give the same
// picture, while sender 7 must give a different one; as the text does not change, the difference
// comes from what stands before it.
TEST_F(ChatWindow, LinesGoToTheBottomWithTheSendersNameOrAQuestionMark) {
  ASSERT_NO_FATAL_FAILURE(start());
  LogChatWindow* chat = logView.chatWindow;
  ASSERT_NE(chat->logPort, nullptr);
  EXPECT_EQ(chat->logPort->width(), 171);
  // Integer division gives 584 rows of 171 pixels, or 99864 of the 100000. The pictures compared
  // below start at row 560 and take 24 rows, which is exactly the bottom of the log.
  EXPECT_EQ(chat->logPort->height(), 100000 / 171);
  fronttest::FakeNet net;
  FrontEndNet* savedNet = frontEndNet;
  // The fake lives on this test's stack, so the saved pointer must be put back before the test
  // ends, or the global would point at a dead object.
  frontEndNet = &net;
  chat->processChatString(0, "hello", -1);
  const std::string unknown = screentest::hexImage(chat->logPort, 0, 560, 171, 24);
  // Empties the log so that each line is drawn alone; an earlier line still standing above could
  // reach into the compared rows.
  chat->reset();
  // The network's message: to all in colour 6, from byte 9.
  std::vector<uint8_t> message(9, 0);
  message[8] = 1;
  for (char c : std::string("hello"))
    message.push_back(uint8_t(c));
  // The text has no closing zero, so the length passed with the message is what marks its end.
  chat->handleNetworkMessage(99, message.data(), int32_t(message.size()));
  EXPECT_EQ(screentest::hexImage(chat->logPort, 0, 560, 171, 24), unknown);
  chat->reset();
  chat->processChatString(7, "hello", -1);
  EXPECT_NE(screentest::hexImage(chat->logPort, 0, 560, 171, 24), unknown);
  EXPECT_GT(inkedRows(chat->logPort), 0);
  frontEndNet = savedNet;
}

// Needs no fixture, as chatDisplayText works on the string alone. A percent sign is doubled so
// that the later formatting prints it as a character, and a character the input would not take
// becomes one question mark. Only percent signs change the length: "50% done" grows from 8 to 9
// characters.
TEST(ChatDisplayText, APeersTextCarriesNoCodesAndOnlyCharactersTheInputTakes) {
  const struct {
    const char* line;
    const char* shown;
  } cases[] = {
      {"50% done", "50%% done"},
      {"%fc2red%n", "%%fc2red%%n"},
      {"tab\there\x7f", "tab?here?"},
      {"caf\xe9 \xbf?", "caf\xe9 \xbf?"}, // the input's accented range stays
      {"\xa9\x80", "??"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chatDisplayText(c.line), c.shown) << c.line;
  // A null line gives an empty text, the same result as an empty line.
  EXPECT_EQ(chatDisplayText(nullptr), "");
}

TEST_F(ChatWindow, APeersFormattingCodeShowsAsText) {
  ASSERT_NO_FATAL_FAILURE(start());
  LogChatWindow* chat = logView.chatWindow;
  // Builds a message as the network delivers it, nine leading bytes and then the text, so the line
  // goes through handleNetworkMessage and not straight into processChatString, where formatting
  // codes are obeyed.
  const auto peerLine = [chat](const std::string& text) {
    std::vector<uint8_t> message(9, 0);
    message[8] = 1;
    message.insert(message.end(), text.begin(), text.end());
    chat->handleNetworkMessage(0, message.data(), int32_t(message.size()));
  };
  peerLine("ab");
  // The picture is kept as text, so it outlives the reset that clears the port for the second
  // line.
  const std::string plain = screentest::hexImage(chat->logPort, 0, 560, 171, 24);
  chat->reset();
  // Taken as a code, "%fc2" would not be drawn.
  peerLine("a%fc2b");
  EXPECT_NE(screentest::hexImage(chat->logPort, 0, 560, 171, 24), plain);
}

TEST_F(ChatWindow, ResizeKeepsTheLinesAndALineTallerThanTheLogIsCut) {
  ASSERT_NO_FATAL_FAILURE(start());
  LogChatWindow* chat = logView.chatWindow;
  chat->processChatString(0, "first line", 6);
  chat->processChatString(0, "second line", 4);
  // Covers the whole log and not just its bottom, so a line lost or moved anywhere in it by the
  // resize is noticed.
  const std::string before =
      screentest::hexImage(chat->logPort, 0, 0, 171, chat->logPort->height());
  chat->resize(231);
  EXPECT_EQ(chat->height(), 231);
  ASSERT_NE(chat->logPane, nullptr);
  // Pane and port are read from the window again after the resize. They must still belong
  // together: a pane showing another port would miss every later line.
  EXPECT_EQ(chat->logPane->getDisplayPort(), chat->logPort);
  EXPECT_EQ(screentest::hexImage(chat->logPort, 0, 0, 171, chat->logPort->height()), before);
  // The visible part ends at the last row of the log, so the newest line stays in view after the
  // resize.
  EXPECT_EQ(chat->logPane->getScrollBottom(), chat->logPort->height());

  std::string tall;
  // Passed directly to processChatString, %n starts a new line, so this is a single message of 200
  // lines. At 3 rows a line it would already need 600 rows, more than the 584 of the log.
  for (int32_t i = 0; i < 200; ++i)
    tall += "line%n";
  chat->processChatString(0, tall.c_str(), 6);
  // The line fills the log from its top; nothing is written outside it.
  EXPECT_GT(inkedRows(chat->logPort), chat->logPort->height() / 2);
}

TEST_F(LogScreens, TheSampleCampaignOnThePurchaseAndRepairScreens) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  // The screens draw the points, so they are fixed before the pictures are taken; otherwise the
  // goldens would depend on the campaign's own amount.
  ResourcePoints = 300000;
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  screenWindow->display();
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "purchase_screen",
                                             testsupport::sampledFrameText(pixels)));
  ASSERT_EQ(setUpRepairScreen(0), 0);
  // The first Ready Area unit is selected when the screen opens.
  EXPECT_EQ(logView.repairScreen->selectedVorn, log.readyVorns->head);
  screenWindow->display();
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "repair_screen",
                                             testsupport::sampledFrameText(pixels)));
}

// The table that darkens disabled rows and unselected blocks comes from the sample palette:
// no colour gets brighter, and the bright ones change.
TEST_F(LogScreens, TheFadeTableDarkensTheLogisticsPalette) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  std::ifstream file(std::string(artPath) + "logart/lsrupm05.tga", std::ios::binary);
  const std::vector<uint8_t> image((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  VFX_RGB palette[256];
  ASSERT_EQ(readTGAPalette(image.data(), static_cast<int32_t>(image.size()), palette), 0);
  const uint8_t* table = logisticsFadeTable();
  // Adds red, green and blue without weights. That is enough to tell darker from brighter, and the
  // sum is an int, so it does not wrap at 255.
  auto brightness = [&](int32_t colour) {
    return palette[colour].r + palette[colour].g + palette[colour].b;
  };
  int32_t changed = 0;
  for (int32_t colour = 0; colour < 256; ++colour) {
    EXPECT_LE(brightness(table[colour]), brightness(colour)) << "colour " << colour;
    // Black is left out because it cannot get any darker. What remains must be more than 128, so
    // over half of the 256 colours have to move to another entry, and a table that maps each
    // colour to itself fails.
    changed += table[colour] != colour && brightness(colour) > 0 ? 1 : 0;
  }
  EXPECT_GT(changed, 128);
}

} // namespace

namespace {

// x and y are screen coordinates, not relative to the target. The left button is marked as held
// only for the press, so a move sent here carries no button, even in the middle of a drag.
void send(aObject* target, int32_t type, int32_t x, int32_t y) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  event.leftButton = type == aEventLeftDown ? 1 : 0;
  aDeliverEvent(target, &event);
}

// Pressed on the row at (x, y) of it, carried to (toX, toY) of the screen and let go.
void drag(aObject* row, int32_t x, int32_t y, int32_t toX, int32_t toY) {
  // If the press starts a drag, some widget may take hold of the mouse, and it need not be the
  // row. The move and the release go to that holder; sent to the row, they would pass the drag by.
  // Without a grab the row gets them itself.
  send(row, aEventLeftDown, row->globalX() + x, row->globalY() + y);
  aObject* holder = guiInput.grab != nullptr ? guiInput.grab : row;
  send(holder, aEventMouseMove, toX, toY);
  send(holder, aEventLeftUp, toX, toY);
}

// Takes one unit through offer, inventory, Ready Area and back, and compares the whole campaign
// state after each step. Each step uses the widgets left by the one before, so the order is fixed
// and the fatal checks stop the test where a widget is missing.
TEST_F(LogScreens, AUnitBoughtByDragIsReadiedOnTheRepairScreen) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  // Far more than is needed, so that a lack of points cannot stop the purchase.
  ResourcePoints = 10000000;
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  ASSERT_NE(log.vornOffer->head, nullptr);
  auto* offerRow = dynamic_cast<aObject*>(log.vornOffer->head->row);
  ASSERT_NE(offerRow, nullptr);
  ASSERT_EQ(offerRow->parent(), logView.purchaseScreen->offerPane);
  // The units owned beforehand, by address. The bought one is found later as the unit not among
  // them, so the test need not assume where in the list it is put.
  std::vector<LogVorn*> before;
  for (LogVorn* u = log.ownedVorns->head; u != nullptr; u = u->next)
    before.push_back(u);
  // The campaign state after every step, against the state the step must leave: a unit in
  // the wrong list or place, or a wrong price, shows as a difference.
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_buy_0_start",
                                             dumpCampaignState(log)));

  // Dropped on the inventory pane, the offer asks how many; OK buys one.
  drag(offerRow, 30, 30, 100, 200);
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  ASSERT_NE(dialog->IsShowing(), 0);
  // Nothing changes while the dialog asks.
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_buy_0_start",
                                             dumpCampaignState(log)));
  // Only OK is pressed and the amount is left as the dialog opened, which is why the count must
  // rise by exactly one.
  send(dialog, aEventLeftDown, dialog->globalX() + 70, dialog->globalY() + 136);
  ASSERT_EQ(log.ownedVorns->count, int32_t(before.size()) + 1);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_buy_1_bought",
                                             dumpCampaignState(log)));
  LogVorn* bought = nullptr;
  for (LogVorn* u = log.ownedVorns->head; u != nullptr; u = u->next)
    if (std::find(before.begin(), before.end(), u) == before.end())
      bought = u;
  ASSERT_NE(bought, nullptr);
  auto* inventoryRow = dynamic_cast<aObject*>(bought->inventoryRow);
  ASSERT_NE(inventoryRow, nullptr);
  EXPECT_EQ(inventoryRow->parent(), logView.purchaseScreen->inventoryPane);

  // The repair button, then the new unit carried into the Ready Area.
  aEvent press = mouse(aEventLeftDown, 100, 78);
  // A press alone works the button. Changing screens must not alter the campaign, so the state is
  // compared with the same golden as after the purchase.
  logView.purchaseScreen->handleEvent(&press);
  ASSERT_EQ(log.currentScreenId, logScreenRepair);
  // The same row object as before: the switch moves it from one screen's pane to the other's and
  // does not make a new one.
  EXPECT_EQ(inventoryRow->parent(), logView.repairScreen->inventoryPane);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_buy_1_bought",
                                             dumpCampaignState(log)));
  const int32_t ready = log.readyVorns->count;
  drag(inventoryRow, 20, 20, 400, 100);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_buy_2_readied",
                                             dumpCampaignState(log)));
  EXPECT_EQ(log.readyVorns->count, ready + 1);
  // A newly readied unit goes to the front of the list and becomes the selected one, so its block
  // must stand at y 0.
  EXPECT_EQ(log.readyVorns->head, bought);
  EXPECT_EQ(logView.repairScreen->selectedVorn, bought);
  // Every Ready Area unit has its block over its row of the Ready Area.
  ScrollPane* area = logView.repairScreen->readyPane;
  // Units and vehicles share one pane, so the children must match both lists together. A block
  // without a unit, or a unit without a block, shows as a wrong count.
  EXPECT_EQ(area->numberOfChildren(), log.readyVorns->count + log.readyVehicles->count);
  EXPECT_GE(area->getDisplayPort()->height(),
            112 * (log.readyVorns->count + log.readyVehicles->count));
  auto* block = dynamic_cast<aObject*>(bought->repairBlock);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->parent(), area);
  EXPECT_EQ(block->y(), 0);

  // Dragged back out through its block, the unit is owned again.
  drag(block, 150, 50, 100, 200);
  // Back to the count from before the drag. The golden that follows also fixes where the unit
  // lands among the owned ones, which the index check alone leaves open.
  EXPECT_EQ(log.readyVorns->count, ready);
  EXPECT_GE(log.ownedVorns->getVornIndex(bought), 0);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_buy_3_unreadied",
                                             dumpCampaignState(log)));

  // And back to the purchase screen.
  press = mouse(aEventLeftDown, 100, 60);
  logView.repairScreen->handleEvent(&press);
  EXPECT_EQ(log.currentScreenId, logScreenPurchase);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_buy_3_unreadied",
                                             dumpCampaignState(log)));
}

} // namespace

namespace {

// Blocks stand 112 pixels apart, so y 224 is row 2. A unit that has no block gives -1, which no
// expected row can match.
int32_t blockRow(LogWidget* widget) {
  auto* block = dynamic_cast<aObject*>(widget);
  return block != nullptr ? block->y() / 112 : -1;
}

TEST_F(LogScreens, TheReadyAreaGrowsAndShrinksByARowPerUnit) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(setUpRepairScreen(0), 0);
  RepairScreen* repair = logView.repairScreen;
  // The rows expected below count on this start: two units on rows 0 and 1 and no vehicle, so the
  // first vehicle lands on row 2.
  ASSERT_EQ(log.readyVorns->count, 2);
  ASSERT_EQ(log.readyVehicles->count, 0);
  LogVorn* first = log.readyVorns->head;
  LogVorn* second = first->next;

  // A vehicle takes the first vehicle row, after the walking machines.
  LogVehicle* vehicle = log.ownedVehicles->head;
  ASSERT_NE(vehicle, nullptr);
  // The flag comes first, then the reordering that acts on it, and only then the call that shows
  // the unit. The screen lays out its rows from the controller's lists, so they have to be up to
  // date by then.
  vehicle->assigned = 1;
  log.reorderVehicles();
  repair->addVehicleToList(vehicle);
  EXPECT_EQ(blockRow(first->repairBlock), 0);
  EXPECT_EQ(blockRow(second->repairBlock), 1);
  EXPECT_EQ(blockRow(vehicle->repairBlock), 2);

  // A walking machine goes on row 0; the others move down a row each.
  LogVorn* added = log.ownedVorns->head;
  ASSERT_NE(added, nullptr);
  added->assigned = 1;
  log.reorderVorns();
  repair->addVornToList(added);
  EXPECT_EQ(blockRow(added->repairBlock), 0);
  EXPECT_EQ(blockRow(first->repairBlock), 1);
  EXPECT_EQ(blockRow(second->repairBlock), 2);
  EXPECT_EQ(blockRow(vehicle->repairBlock), 3);
  // Four rows need 4 * 112 = 448 pixels, still less than the 460 of the pane. A fifth would need
  // 560.
  EXPECT_EQ(repair->readyPane->getDisplayPort()->height(), 460);

  // Every unit out again: the port stays as high as the pane.
  for (LogVorn* unit = log.readyVorns->head; unit != nullptr; unit = unit->next)
    unit->assigned = 0;
  vehicle->assigned = 0;
  log.reorderVorns();
  log.reorderVehicles();
  // One unit is named, yet no block at all may remain: the call has to bring the whole area in
  // line with the lists, which are empty by now.
  repair->removeVornFromList(added);
  EXPECT_EQ(repair->readyPane->numberOfChildren(), 0);
  EXPECT_EQ(repair->readyPane->getDisplayPort()->height(), 460);
  EXPECT_EQ(repair->readyPane->getDisplayPort()->width(), 413);
}

} // namespace

namespace {

// The information area's picture is the unit's damage diagram with its rating bar, from the
// inventory row (at 9, 401) and from the Ready Area block (at 11, 401) alike; over a block's
// component list it is the component's icon.
TEST_F(LogScreens, TheInformationAreaShowsTheUnitsDiagram) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(setUpRepairScreen(0), 0);
  RepairScreen* repair = logView.repairScreen;
  lPort* screen = repair->lport();
  ASSERT_NE(screen, nullptr);
  // Draws the unit's diagram afresh and compares it with the screen at the given x, row 401. The
  // caller owns the port it gets, hence the delete. A fatal check inside a lambda leaves only the
  // lambda, so the calls are wrapped in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  auto expectDiagramAt = [&](LogVorn* unit, int32_t x) {
    lPort* diagram = makeVornDiagram(unit);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(screentest::hexImage(screen, x, 401, 28, 30),
              screentest::hexImage(diagram, 0, 0, 28, 30));
    delete diagram;
  };

  LogVorn* readied = repair->selectedVorn;
  ASSERT_NE(readied, nullptr);
  auto* block = dynamic_cast<aObject*>(readied->repairBlock);
  ASSERT_NE(block, nullptr);
  // Events carry screen coordinates, so the point inside the block is added to the block's own
  // place on the screen.
  aEvent move = mouse(aEventMouseMove, block->globalX() + 150, block->globalY() + 50);
  block->handleEvent(&move);
  ASSERT_NO_FATAL_FAILURE(expectDiagramAt(readied, 11));

  // Over the block's component list it is the component's icon.
  auto* repairBlock = dynamic_cast<VornRepairBlock*>(readied->repairBlock);
  ASSERT_NE(repairBlock, nullptr);
  // Tries the rows 17 to 103 of the block until one has a component. The loop counts once more
  // after a hit: found at 17, lineY ends as 18, which is why the mouse below goes to lineY - 1.
  int32_t order = 0, lineY = 17;
  _LogInventoryItem* item = nullptr;
  for (; lineY < 104 && item == nullptr; ++lineY)
    item = repairBlock->getItemFromScrollPane(repairBlock->listLineAt(lineY), &order);
  ASSERT_NE(item, nullptr);
  move = mouse(aEventMouseMove, block->globalX() + 320, block->globalY() + lineY - 1);
  block->handleEvent(&move);
  lPort* icon = componentIcon(item);
  ASSERT_NE(icon, nullptr);
  // Compared over the icon's own size, as icons need not be as large as the 28 by 30 taken from a
  // diagram.
  EXPECT_EQ(screentest::hexImage(screen, 9, 401, icon->width(), icon->height()),
            screentest::hexImage(icon, 0, 0, icon->width(), icon->height()));
  delete icon;

  LogVorn* owned = log.ownedVorns->head;
  ASSERT_NE(owned, nullptr);
  auto* row = dynamic_cast<aObject*>(owned->inventoryRow);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->parent(), repair->inventoryPane);
  move = mouse(aEventMouseMove, row->globalX() + 60, row->globalY() + 20);
  row->handleEvent(&move);
  ASSERT_NO_FATAL_FAILURE(expectDiagramAt(owned, 9));
}

} // namespace

namespace {

// A unit readied on the repair screen: its pilot dragged out and another put in, a stock
// component fitted and the unit taken back out, the campaign state checked after each step.
TEST_F(LogScreens, APilotAndAComponentChangeHandsOnTheRepairScreen) {
  constexpr uint8_t fittedComponent = 13; // two in the sample stock, light enough to fit
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ResourcePoints = 10000000;
  ASSERT_EQ(setUpRepairScreen(0), 0);
  RepairScreen* repair = logView.repairScreen;
  LogVorn* unit = repair->selectedVorn;
  ASSERT_NE(unit, nullptr);
  auto* block = dynamic_cast<aObject*>(unit->repairBlock);
  ASSERT_NE(block, nullptr);
  // The campaign's Ready Area units have their blocks in place as the screen opens.
  ASSERT_EQ(block->parent(), repair->readyPane);
  EXPECT_EQ(repair->readyPane->numberOfChildren(), log.readyVorns->count);
  // Kept to show at the end that the steps left a lasting change: the unit has gone back, so the
  // campaign must not look as it did at the start.
  const std::string start = dumpCampaignState(log);
  // All the tabs lie at x 200, so y alone picks one; this test uses 200 for the pilots and 300 for
  // the components.
  auto clickTab = [&](int32_t y) {
    aEvent press = mouse(aEventLeftDown, 200, y);
    repair->handleEvent(&press);
  };

  // The pilot out of the unit into the roster.
  ASSERT_GE(unit->pilotIndex, 0);
  // Where the block is gripped decides what is carried: (50, 60) takes the pilot, while (150, 50)
  // further down takes the whole unit.
  drag(block, 50, 60, 100, 200);
  // An index of -1 stands for a unit without a pilot.
  EXPECT_EQ(unit->pilotIndex, -1);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_repair_1_pilot_out",
                                             dumpCampaignState(log)));

  // The last pilot of the roster into the unit.
  clickTab(200);
  ASSERT_EQ(log.currentInventoryTab, tabPilots);
  LogWarrior* pilot = log.roster->head;
  // Looks at pilot before pilot->next, so an empty roster leaves a null pointer for the check
  // below and does not crash the loop.
  while (pilot != nullptr && pilot->next != nullptr)
    pilot = pilot->next;
  ASSERT_NE(pilot, nullptr);
  auto* pilotRow = dynamic_cast<aObject*>(pilot->inventoryRow);
  ASSERT_NE(pilotRow, nullptr);
  drag(pilotRow, 20, 20, block->globalX() + 150, block->globalY() + 50);
  EXPECT_EQ(pilot->assigned, 1);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_repair_2_pilot_in",
                                             dumpCampaignState(log)));

  // A stock component onto the other unit (this one carries more than its tonnage): one
  // piece leaves the stock for it.
  LogVorn* roomy = unit->next;
  ASSERT_NE(roomy, nullptr);
  auto* roomyBlock = dynamic_cast<aObject*>(roomy->repairBlock);
  ASSERT_NE(roomyBlock, nullptr);
  aEvent press = mouse(aEventLeftDown, roomyBlock->globalX() + 150, roomyBlock->globalY() + 50);
  // A press on its block selects the other unit, and the next check makes sure of it before the
  // component is dropped there.
  roomyBlock->handleEvent(&press);
  ASSERT_EQ(repair->selectedVorn, roomy);
  clickTab(300);
  ASSERT_EQ(log.currentInventoryTab, tabComponents);
  _LogInventoryItem* item =
      log.inventory->getItemInfo(log.inventory->getIndexFromMasterID(fittedComponent));
  ASSERT_NE(item, nullptr);
  auto* componentRow = dynamic_cast<aObject*>(item->inventoryRow);
  ASSERT_NE(componentRow, nullptr);
  drag(componentRow, 20, 20, roomyBlock->globalX() + 150, roomyBlock->globalY() + 50);
  // One of the two pieces in stock has gone into the unit. The entry itself stays in the
  // inventory, so item can still be read.
  EXPECT_EQ(item->count, 1);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_repair_3_component_in",
                                             dumpCampaignState(log)));

  // The first unit out of the Ready Area, with its new pilot back in the roster.
  press = mouse(aEventLeftDown, block->globalX() + 150, block->globalY() + 50);
  // The component step left the other unit selected, so a press brings this one back before its
  // block is dragged away.
  block->handleEvent(&press);
  ASSERT_EQ(repair->selectedVorn, unit);
  drag(block, 150, 50, 100, 200);
  // getVornIndex gives -1 for a unit that is not in the list. The pilot's flag must fall together
  // with it, or he would stay tied to a unit that is no longer ready.
  EXPECT_EQ(log.readyVorns->getVornIndex(unit), -1);
  EXPECT_EQ(pilot->assigned, 0);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "flow_repair_4_unit_out",
                                             dumpCampaignState(log)));
  EXPECT_NE(dumpCampaignState(log), start);
}

} // namespace
