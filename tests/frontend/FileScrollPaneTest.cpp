// The save and load list on the sample campaign with saves written by the campaign itself:
// the empty-file entry and each save's operation, mission and points, damaged saves listed in
// red and kept apart, the order of names, the selection kept or cleared by a refill, a press
// on a partly hidden line, the name field of a save list, the double click, and what the list
// shows on the screen.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "LogScreensFixture.h"
#include "app/AppFonts.h"
#include "app/SystemConfig.h"
#include "draw/KitPane.h"
#include "frontend/FileScrollPane.h"
#include "frontend/GenericScreen.h"
#include "frontend/SaveSummary.h"
#include "frontend/lButton.h"
#include "frontend/lTextObject.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"
#include "support/FileWriteStops.h"
#include "support/GoldenText.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t listX = 40;
constexpr int32_t listY = 30;
constexpr int32_t listWidth = 110;
constexpr int32_t listHeight = 60;

// The list's parent: keeps the list's messages instead of acting on them.
class RecordingScreen : public GenericScreen {
public:
  void handleEvent(aEvent* event) override {
    if (event != nullptr && event->eventType == fileListEventType)
      received.emplace_back(event->data1, event->data2);
  }
  std::vector<std::pair<int32_t, int32_t>> received;
};

int32_t actionRuns = 0;
void countAction() { ++actionRuns; }

class FileScrollPaneTest : public screentest::LogScreens {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LogScreens::SetUp());
    lgWhiteFont = fonts->table[fontRowWhite][fontSizeLarge];
    lgGreyFont = fonts->table[fontRowGrey][fontSizeLarge];
    lgRedFont = fonts->table[fontRowRed][fontSizeLarge];
    lgBlackFont = fonts->table[fontRowBlack][fontSizeLarge];
    actionRuns = 0;
  }
  void TearDown() override {
    dropWidgets();
    lgWhiteFont = lgGreyFont = lgRedFont = lgBlackFont = nullptr;
    LogScreens::TearDown();
  }

  // The test's widgets live on the controller's heap: they go before it (the controller's own
  // screens go with it).
  void dropWidgets() {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if (aObject::isLive(*it))
        delete *it;
    made.clear();
  }

  std::string saveFolder() const { return savePath; }

  void saveAt(const char* name, int32_t missionIndex, int32_t points) {
    log.currentMissionIndex = missionIndex;
    ResourcePoints = points;
    ASSERT_EQ(log.saveCampaign(name), 0) << logisticsErrorText();
  }
  void writeSave(const std::string& name, const std::vector<uint8_t>& bytes) const {
    writeFile(saveFolder() + name, bytes);
  }
  std::vector<uint8_t> bytesOf(const std::string& name) const {
    std::ifstream in(saveFolder() + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  FileScrollPane* makeList(bool savePane, int32_t height = listHeight) {
    screen = keep(new RecordingScreen);
    EXPECT_EQ(static_cast<lObject*>(screen)->init(0, 0, guitest::screenW, guitest::screenH), 0);
    screenWindow->addChild(screen);
    auto* list = keep(new FileScrollPane);
    list->savePane = savePane;
    EXPECT_EQ(list->init(listX, listY, listWidth, height), 0);
    screen->addChild(list);
    list->ShowGUIWindow(1);
    list->setStartDirectory(saveFolder().c_str());
    return list;
  }

  static std::vector<std::string> names(const FileScrollPane* list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list->fileCount; ++i)
      out.emplace_back(list->fileNames[i]);
    return out;
  }

  // Every pixel of a label's port is the blank fill.
  static bool labelBlank(const lObject* label) {
    const lPort* port = const_cast<lObject*>(label)->lport();
    const size_t size = size_t(port->width()) * size_t(port->height());
    return std::all_of(port->bits(), port->bits() + size, [](uint8_t p) { return p == 16; });
  }
  static bool labelsBlank(const FileScrollPane* list) {
    return labelBlank(list->operationLabel) && labelBlank(list->missionLabel) &&
           labelBlank(list->pointsLabel);
  }

  // Pixels of the display port's line `index` drawn in the colours of `font`'s ink.
  static int32_t inkPixels(const FileScrollPane* list, int32_t index, uint8_t ink) {
    const lPort* port = list->getDisplayPort();
    int32_t count = 0;
    for (int32_t y = index * list->lineHeight; y < (index + 1) * list->lineHeight - 1; ++y)
      for (int32_t x = 0; x < port->width(); ++x)
        count += port->bits()[size_t(y) * size_t(port->width()) + size_t(x)] == ink ? 1 : 0;
    return count;
  }

  // The colour a font writes its letters in (the most used one but the background).
  static uint8_t inkOf(aFont* font) {
    aPort port;
    EXPECT_EQ(port.init(40, 20), 0);
    VFX_pane_wipe(port.frame(), 0);
    font->writeString(port.frame(), 0, 0, "HMW");
    int32_t counts[256] = {};
    for (int32_t i = 0; i < 40 * 20; ++i)
      ++counts[port.bits()[i]];
    counts[0] = 0;
    const uint8_t ink = uint8_t(std::max_element(counts, counts + 256) - counts);
    port.destroy();
    return ink;
  }

  void press(FileScrollPane* list, int32_t x, int32_t y, int32_t type = aEventLeftDown) {
    aEvent event = mouse(type, listX + x, listY + y);
    aDeliverEvent(list, &event);
  }

  // Two hex digits a pixel of the screen's rectangle.
  std::string screenHex(int32_t x0, int32_t y0, int32_t w, int32_t h) const {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int32_t y = y0; y < y0 + h; ++y) {
      for (int32_t x = x0; x < x0 + w; ++x) {
        const uint8_t p = pixelAt(x, y);
        text += digits[p >> 4];
        text += digits[p & 15];
      }
      text += '\n';
    }
    return text;
  }

  RecordingScreen* screen = nullptr;
};

// A save killed half-way through leaves the previous save listed whole, with its summary, and
// nothing of the unfinished one.
TEST_F(FileScrollPaneTest, ASaveKilledMidWriteLeavesThePreviousSaveListedWhole) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_NO_FATAL_FAILURE(saveAt("slot", 0, 111));
  testsupport::countFileWrites();
  ASSERT_NO_FATAL_FAILURE(saveAt("probe", 0, 5));
  const int64_t before = testsupport::fileWritesSoFar();
  ASSERT_NO_FATAL_FAILURE(saveAt("probe", 0, 5));
  const int64_t total = testsupport::fileWritesSoFar() - before;
  testsupport::stopWatchingFileWrites();
  fs::remove(saveFolder() + "probe.sav");
  ASSERT_GT(total, 2);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    testsupport::signalAtFileWrite(total / 2, SIGKILL);
    log.currentMissionIndex = 0;
    ResourcePoints = 222;
    log.saveCampaign("slot");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save finished before it was killed";

  FileScrollPane* list = makeList(false);
  ASSERT_EQ(names(list), std::vector<std::string>{"slot"});
  EXPECT_FALSE(list->isDamaged(0));
  EXPECT_EQ(list->points[0], 111);
}

TEST_F(FileScrollPaneTest, AnEmptyFolderListsNothingAndTellsTheScreen) {
  for (bool savePane : {false, true}) {
    SCOPED_TRACE(savePane ? "save list" : "load list");
    ASSERT_NO_FATAL_FAILURE(start()); // no campaign loaded: no empty-file entry either
    FileScrollPane* list = makeList(savePane);
    EXPECT_EQ(list->fileCount, 0);
    EXPECT_EQ(list->selectedIndex, -1);
    ASSERT_FALSE(screen->received.empty());
    EXPECT_EQ(screen->received.back().first, fileListCleared);
    EXPECT_EQ(list->selectedName(), nullptr);
    dropWidgets();
    log.destroy();
    started = false;
  }
}

TEST_F(FileScrollPaneTest, EachLineShowsItsSavesOperationMissionAndPoints) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  saveAt("first", 0, 1234);
  saveAt("second", 2, 98765);
  // Index 7 is not in the master mission file: the numbers are unknown, the save is fine.
  saveAt("unknown", 7, 55);
  // The state the empty-file entry shows.
  log.currentMissionIndex = 1;
  ResourcePoints = 4321;

  struct Case {
    bool savePane;
    std::vector<std::string> names;
  };
  const Case cases[] = {{true, {"<empty>", "first", "second", "unknown"}},
                        {false, {"first", "second", "unknown"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savePane ? "save list" : "load list");
    FileScrollPane* list = makeList(c.savePane);
    ASSERT_EQ(names(list), c.names);
    struct Expect {
      const char* name;
      int32_t operation, mission, points;
    };
    const Expect expected[] = {{"<empty>", 1, 2, 4321},
                               {"first", 1, 1, 1234},
                               {"second", 2, 1, 98765},
                               {"unknown", -1, -1, 55}};
    for (int32_t i = 0; i < list->fileCount; ++i) {
      const Expect& e = *std::find_if(std::begin(expected), std::end(expected),
                                      [&](const Expect& x) { return c.names[i] == x.name; });
      SCOPED_TRACE(e.name);
      EXPECT_EQ(list->operations[i], e.operation);
      EXPECT_EQ(list->missions[i], e.mission);
      EXPECT_EQ(list->points[i], e.points);
      EXPECT_FALSE(list->isDamaged(i));
      list->setSelectedFile(i);
      EXPECT_EQ(screen->received.back(), std::make_pair(fileListSelected, i));
      EXPECT_EQ(list->selectedIsEmptyEntry(), c.savePane && i == 0);
      list->draw();
      // Blank labels for an unknown operation; the numbers otherwise.
      EXPECT_EQ(labelsBlank(list), e.operation <= 0);
    }
  }
}

TEST_F(FileScrollPaneTest, LabelsStayBlankForOperationZeroAndInMultiplayerMode) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  saveAt("alpha", 0, 100);
  writeSave("session.mpk", {1, 2, 3});
  writeSave("Other.MPK", {1, 2, 3});
  FileScrollPane* list = makeList(false);
  ASSERT_EQ(names(list), std::vector<std::string>{"alpha"});
  list->setSelectedFile(0);
  list->draw();
  EXPECT_FALSE(labelsBlank(list));
  list->operations[0] = 0;
  list->draw();
  EXPECT_TRUE(labelsBlank(list));

  // Multiplayer packets by name only (never opened), whatever the extension's case; the
  // sample save folder has two of its own.
  list->setMultiplayer(true);
  ASSERT_EQ(names(list), (std::vector<std::string>{"mplocked", "mpquick", "Other", "session"}));
  EXPECT_EQ(list->operations, nullptr);
  EXPECT_FALSE(list->isDamaged(0));
  list->setSelectedFile(1);
  list->draw();
  EXPECT_TRUE(labelsBlank(list));
}

TEST_F(FileScrollPaneTest, ASaveThatCannotBeReadIsListedAsDamaged) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  saveAt("good", 0, 500);
  const std::vector<uint8_t> good = bytesOf("good.sav");
  writeSave("garbage.sav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
  writeSave("cut.sav", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 3));
  writeSave("empty.sav", {});
  // Listing them leaves the failure last reported as it was.
  logisticsFail(logisticsNoFile, "earlier failure");
  FileScrollPane* list = makeList(false);
  EXPECT_EQ(logisticsErrorCode(), logisticsNoFile);
  EXPECT_STREQ(logisticsErrorText(), "earlier failure");
  ASSERT_EQ(names(list), (std::vector<std::string>{"cut", "empty", "garbage", "good"}));
  const uint8_t red = inkOf(lgRedFont);
  const uint8_t grey = inkOf(lgGreyFont);
  ASSERT_NE(red, grey);
  for (int32_t i = 0; i < list->fileCount; ++i) {
    const bool broken = i != 3;
    SCOPED_TRACE(list->fileNames[i]);
    EXPECT_EQ(list->isDamaged(i), broken);
    list->setSelectedFile(i);
    list->draw();
    // Loading refuses it (the screen asks selectedIsEmptyEntry); the labels say nothing.
    EXPECT_EQ(list->selectedIsEmptyEntry(), broken);
    EXPECT_EQ(labelsBlank(list), broken);
    // Red whether selected or not.
    EXPECT_EQ(inkPixels(list, i, red) > 0, broken);
    list->setSelectedFile(-1);
    EXPECT_EQ(inkPixels(list, i, red) > 0, broken);
    EXPECT_EQ(inkPixels(list, i, grey) > 0, !broken);
  }
  // The summary reader names what it missed.
  SaveSummary summary;
  EXPECT_NE(readSaveSummary(saveFolder() + "garbage.sav", summary), 0);
  EXPECT_NE(std::string(logisticsErrorText()).find("save game file"), std::string::npos);
}

TEST_F(FileScrollPaneTest, NamesAreSortedIgnoringCaseAndUnsafeNamesAreLeftOut) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  saveAt("bravo", 0, 1);
  const std::vector<uint8_t> save = bytesOf("bravo.sav");
  for (const char* name :
       {"Alpha.SAV", "charlie.Sav", "ALPHA2.sav", "delta.sav.partial", ".hidden.sav", " padded.sav",
        "this name is far too long for a save.sav", "quote\".sav"})
    writeSave(name, save);
  FileScrollPane* list = makeList(false);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha", "ALPHA2", "bravo", "charlie"}));
  for (int32_t i = 0; i < list->fileCount; ++i)
    EXPECT_FALSE(list->isDamaged(i)) << list->fileNames[i];
}

TEST_F(FileScrollPaneTest, ARefillKeepsTheSelectionOnlyWhileItIsInTheList) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  for (const char* name : {"a1", "a2", "a3"})
    saveAt(name, 0, 10);
  FileScrollPane* list = makeList(false);
  list->setSelectedFile(2);
  list->getAllFiles(".sav");
  EXPECT_EQ(list->selectedIndex, 2);
  EXPECT_STREQ(list->selectedName(), "a3");
  fs::remove(saveFolder() + "a3.sav");
  list->getAllFiles(".sav");
  EXPECT_EQ(list->fileCount, 2);
  EXPECT_EQ(list->selectedIndex, -1);
  // Out of range either way clears the selection and tells the screen.
  for (int32_t index : {-1, 2, 99}) {
    list->setSelectedFile(1);
    list->setSelectedFile(index);
    EXPECT_EQ(list->selectedIndex, -1);
    EXPECT_EQ(screen->received.back(), std::make_pair(fileListCleared, index));
  }
}

TEST_F(FileScrollPaneTest, APressOnAPartlyHiddenLineScrollsItIntoView) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  saveAt("s00", 0, 1);
  const std::vector<uint8_t> save = bytesOf("s00.sav");
  for (int32_t i = 1; i < 12; ++i)
    writeSave("s" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".sav", save);
  // Not a whole number of lines high: the last line shown is cut.
  const int32_t paneHeight = 68;
  FileScrollPane* list = makeList(false, paneHeight);
  ASSERT_EQ(list->fileCount, 12);
  const int32_t line = list->lineHeight;
  ASSERT_GT(line, 1);
  ASSERT_GT(list->getDisplayPort()->height(), paneHeight);
  // The first line whose bottom is below the pane while its top is inside.
  const int32_t index = paneHeight / line;
  ASSERT_GT((index + 1) * line, paneHeight);
  ASSERT_LT(index * line, paneHeight);
  press(list, 10, paneHeight - 1);
  EXPECT_EQ(list->selectedIndex, index);
  EXPECT_EQ(screen->received.back(), std::make_pair(fileListSelected, index));
  EXPECT_LE((index + 1) * line - list->getScrollOffset(), paneHeight);
  EXPECT_GT(list->getScrollOffset(), 0);
  // A press on the bar scrolls and selects nothing.
  list->setScrollPos(0);
  press(list, listWidth - 5, paneHeight - 20);
  press(list, listWidth - 5, paneHeight - 20, aEventLeftUp);
  EXPECT_EQ(list->selectedIndex, index);
  // Selecting a line above the view brings its top back in.
  list->setScrollPos(1e9);
  list->setSelectedFile(0);
  EXPECT_EQ(list->getScrollOffset(), 0);
}

TEST_F(FileScrollPaneTest, ThePressOnASaveListOpensTheNameFieldWithTheStoredName) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  saveAt("campaign", 0, 10);
  FileScrollPane* list = makeList(true);
  ASSERT_EQ(names(list), (std::vector<std::string>{"<empty>", "campaign"}));
  const int32_t line = list->lineHeight;

  // The empty-file entry: the field takes the focus and clears "<empty>".
  press(list, 5, 2);
  ASSERT_TRUE(list->nameFieldOpen());
  lTextObject* field = list->nameField;
  EXPECT_EQ(guiInput.textFocus, field);
  EXPECT_STREQ(field->getText(), "");
  EXPECT_EQ(field->getMaxLength(), 32);

  // The second line: its name, typed over, and pressed again: the stored name is back.
  press(list, 5, line + 2);
  ASSERT_TRUE(list->nameFieldOpen());
  EXPECT_EQ(list->nameField, field); // the same object, set up again
  EXPECT_EQ(field->y(), line - 1);
  EXPECT_STREQ(field->getText(), "campaign");
  for (uint8_t c : {uint8_t(8), uint8_t('x'), uint8_t(0xE9)}) {
    aEvent typed = key(c);
    typed.eventType = aEventChar;
    aDeliverEvent(field, &typed);
  }
  EXPECT_STREQ(field->getText(), "x\xE9");
  press(list, 5, line + 2);
  EXPECT_STREQ(list->nameField->getText(), "campaign");
  // At most 31 characters.
  for (int32_t i = 0; i < 40; ++i) {
    aEvent typed = key('n');
    typed.eventType = aEventChar;
    aDeliverEvent(list->nameField, &typed);
  }
  EXPECT_EQ(list->nameField->getLength(), 31);
  // Enter confirms: the screen hears code 5.
  aEvent enter = key(13);
  enter.eventType = aEventChar;
  aDeliverEvent(list->nameField, &enter);
  EXPECT_EQ(screen->received.back().first, fileListNameConfirmed);
  // A new selection closes the field.
  list->setSelectedFile(0);
  EXPECT_FALSE(list->nameFieldOpen());
}

TEST_F(FileScrollPaneTest, ADoubleClickOnTheSelectedLineRunsTheActionButton) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  saveAt("one", 0, 10);
  saveAt("two", 0, 10);
  FileScrollPane* list = makeList(false);
  auto* action = keep(new lButton);
  ASSERT_EQ(action->init(300, 300, 20, 10), 0);
  screen->addChild(action);
  action->callback()->setExec(countAction);
  action->setPressSound(77);
  screen->actionButton = action;
  const int32_t line = list->lineHeight;

  press(list, 5, line + 2);
  press(list, 5, 2, aEventLeftDoubleClick); // not the selected line
  EXPECT_EQ(actionRuns, 0);
  press(list, 5, line + 2, aEventLeftDoubleClick);
  EXPECT_EQ(actionRuns, 1);
  EXPECT_EQ(dialogtest::sounds.back(), 77);
  // A gray action button refuses it.
  action->setGray(true);
  press(list, 5, line + 2, aEventLeftDoubleClick);
  EXPECT_EQ(actionRuns, 1);
  EXPECT_EQ(dialogtest::sounds.back(), lGrayPressSound);
}

TEST_F(FileScrollPaneTest, TheBarKeepsTheListsOwnArrowsThroughPressRepeatAndRelease) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  saveAt("s00", 0, 1);
  const std::vector<uint8_t> save = bytesOf("s00.sav");
  for (int32_t i = 1; i < 9; ++i)
    writeSave("s0" + std::to_string(i) + ".sav", save);
  FileScrollPane* list = makeList(false);
  ASSERT_NE(list->upArrowArt, nullptr);
  ASSERT_NE(list->downArrowArt, nullptr);
  lPort* bar = list->getSliderPort();
  const auto arrowShown = [&](const lPort* art, int32_t top) {
    for (int32_t y = 0; y < art->height(); ++y)
      for (int32_t x = 0; x < scrollBarWidth; ++x)
        if (bar->bits()[size_t(top + y) * scrollBarWidth + size_t(x)] !=
            art->bits()[size_t(y) * size_t(art->width()) + size_t(x)])
          return false;
    return true;
  };
  struct Step {
    const char* name;
    int32_t type;
    int32_t y;
  };
  const Step steps[] = {{"press on the down arrow", aEventLeftDown, listHeight - 3},
                        {"repeat", aEventTimer, listHeight - 3},
                        {"release", aEventLeftUp, listHeight - 3},
                        {"press on the up arrow", aEventLeftDown, 3},
                        {"release", aEventLeftUp, 3}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    aEvent event = mouse(step.type, listX + listWidth - 5, listY + step.y);
    event.data1 = step.type == aEventTimer ? scrollArrowTimerId : 0;
    aDeliverEvent(list, &event);
    EXPECT_TRUE(arrowShown(list->upArrowArt, 0));
    EXPECT_TRUE(arrowShown(list->downArrowArt, listHeight - 15));
  }
  EXPECT_GT(list->getScrollOffset(), 0);
}

TEST_F(FileScrollPaneTest, TheListWithASelectionOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  for (const char* name : {"Bravo", "alpha", "charlie", "delta", "echo", "foxtrot"})
    saveAt(name, 1, 2500);
  writeSave("broken.sav", {1, 2, 3, 4});
  log.currentMissionIndex = 0;
  ResourcePoints = 300000;
  FileScrollPane* list = makeList(true);
  list->setSelectedFile(2);
  list->draw();
  list->display();
  // The timer puts the list's own arrow back over the standard pressed one.
  press(list, listWidth - 5, 3);
  aEvent timer = mouse(aEventTimer, 0, 0);
  timer.data1 = scrollArrowTimerId;
  aDeliverEvent(list, &timer);
  press(list, listWidth - 5, 3, aEventLeftUp);
  list->setSelectedFile(2);
  list->draw();
  list->display();
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "file_list_selected",
                                             screenHex(listX, listY, listWidth, listHeight)));
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "file_list_labels",
                                             screenHex(listX, listY + 165, 240, 14)));
}

} // namespace
