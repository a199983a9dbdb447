// Saving, loading and deleting from the menu's screens, and the main menu's own buttons, over
// the controller with the sample campaign and a temporary save folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MenuScreensFixture.h"
#include "campaign/Logistics.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/lTextObject.h"
#include "gui/aEvent.h"
#include "mission/Mission.h"

namespace {

using menutest::MenuScreens;
using menutest::music;
namespace fs = std::filesystem;

// Reads the file as raw bytes. A file that cannot be opened gives an empty string, so a missing
// file and an empty one look the same here.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream closes on return, so the bytes can be read back by
// the next statement of a test.
void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Puts the controller on the save screen before each test, with list pointing at that screen's
// save list. typeName stands in for typing a name; TearDown releases the field it may have made.
class MenuSaves : public MenuScreens {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MenuScreens::SetUp());
    log.currentScreenId = logScreenSave;
    logView.currentScreen = logView.saveScreen;
    list = logView.saveScreen->fileList;
  }

  // Opens the save list's name field over the selected entry with `typed` in it.
  void typeName(const std::string& typed) {
    // The field is made once per list and reused by later calls, which just reset its buffer and
    // text.
    if (list->nameField == nullptr) {
      list->nameField = new lTextObject;
      ASSERT_EQ(list->nameField->lObject::init(0, 0, 200, 12), 0);
    }
    // The size of 32 goes with the last case of TypedNamesPassTheSaveNameCheck: 40 typed
    // characters come back as 31, leaving room for the terminator.
    list->nameField->initBuffer(32, lTextAnyByte);
    list->nameField->setStringBuffer(typed.c_str());
  }

  // The name field has to go before MenuScreens::TearDown, which may delete the list holding the
  // pointer. A list with a start directory keeps its field, and list is still null if SetUp
  // stopped early.
  void TearDown() override {
    if (list != nullptr && list->nameField != nullptr && list->startDirectory == nullptr) {
      list->nameField->destroy();
      delete list->nameField;
      list->nameField = nullptr;
    }
    MenuScreens::TearDown();
  }

  FileScrollPane* list = nullptr;
};

// Numbers 000 and 001 are taken, so 002 is the first free one. The single button shows that the
// box is the closing notice and not a question.
TEST_F(MenuSaves, TheEmptyEntrySavesUnderTheFirstFreeNumberWithoutAsking) {
  writeText(savedFile("savegame000"), "zero");
  writeText(savedFile("savegame001"), "one");
  refillLists();
  ASSERT_NO_FATAL_FAILURE(select(list, "<empty>"));
  SaveGame();
  EXPECT_TRUE(fs::exists(savedFile("savegame002")));
  EXPECT_EQ(contents(savedFile("savegame000")), "zero");
  EXPECT_EQ(contents(savedFile("savegame001")), "one");
  EXPECT_TRUE(boxShowing());
  EXPECT_EQ(boxText(), "Game Saved.");
  EXPECT_FALSE(box->twoButtons());
}

TEST_F(MenuSaves, AnExistingSaveAsksFirstCancelKeepsItAndOkReplacesIt) {
  writeText(savedFile("Alpha"), "old bytes");
  refillLists();
  // Compared after the cancel to show that no extra save appeared under another name.
  const std::vector<std::string> before = names(list);
  ASSERT_NO_FATAL_FAILURE(select(list, "Alpha"));

  SaveGame();
  EXPECT_EQ(boxText(), "Overwrite this saved game?");
  EXPECT_TRUE(box->twoButtons());
  // The argument is the answer given to the box: 0 cancels and 1 accepts.
  box->deactivate(0);
  EXPECT_EQ(contents(savedFile("Alpha")), "old bytes");
  refillLists();
  EXPECT_EQ(names(list), before);

  SaveGame();
  box->deactivate(1);
  EXPECT_NE(contents(savedFile("Alpha")), "old bytes");
  // The notice appears in the same box that asked the question, so the text is read again after
  // the answer.
  EXPECT_EQ(boxText(), "Game Saved.");
  // What was written is a save the loader takes.
  EXPECT_EQ(log.loadCampaign("Alpha", ".sav", 0, 1), 0) << logisticsErrorText();
}

TEST_F(MenuSaves, TheSavedNoticeClosesAfterThreeSecondsAndGoesBackToTheScreenUsedBefore) {
  // The notice leads back to this screen when it closes, so it is set to something other than the
  // save screen.
  log.previousScreenId = logScreenRepair;
  refillLists();
  ASSERT_NO_FATAL_FAILURE(select(list, "<empty>"));
  SaveGame();
  ASSERT_TRUE(boxShowing());
  music.clear();
  // The limit itself still shows the box: at 3000 it is up, and one more unit closes it.
  advance(3000);
  EXPECT_TRUE(boxShowing());
  advance(1);
  EXPECT_FALSE(boxShowing());
  EXPECT_EQ(log.currentScreenId, logScreenRepair);
  EXPECT_EQ(logView.currentScreen, static_cast<aObject*>(logView.repairScreen));
  EXPECT_EQ(logView.saveScreen->IsShowing(), 0);
  // The log was cleared while the notice was up, so this also proves that no stop was sent when
  // the screen changed.
  EXPECT_EQ(music, std::vector<std::string>{"tune 22 looped"});
}

// Whatever is typed, the save lands in the save folder under a name the folder can hold; a
// name with nothing usable left takes the automatic one.
TEST_F(MenuSaves, TypedNamesPassTheSaveNameCheck) {
  // The order of the cases matters, because each save stays in the folder for the ones after it.
  // The empty name takes savegame000, so "<empty>" gets 001 and "***" gets 002. "<empty>" is not
  // merely stripped of its brackets to "empty"; it counts as no name at all. "../../outside" loses
  // its dots and slashes, which keeps it inside the folder.
  const struct {
    std::string typed;
    std::string file;
  } cases[] = {
      {"Base Camp", "Base Camp"},
      {"  padded  ", "padded"},
      {"a/b\\c:d*e?f\"g<h>i|j", "abcdefghij"},
      {"../../outside", "outside"},
      {".hidden", "hidden"},
      {"tab\there", "tabhere"},
      {"", "savegame000"},
      {"<empty>", "savegame001"},
      {"***", "savegame002"},
      {std::string(40, 'x'), std::string(31, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The previous pass added a file, so the list is read again before the entry is selected.
    refillLists();
    ASSERT_NO_FATAL_FAILURE(select(list, "<empty>"));
    ASSERT_NO_FATAL_FAILURE(typeName(c.typed));
    SaveGame();
    EXPECT_TRUE(fs::exists(savedFile(c.file)));
    EXPECT_EQ(boxText(), "Game Saved.");
    // Closes the notice so that the next pass does not start with a box already up.
    box->deactivate(0);
  }
  // Nothing was written beside the save folder.
  EXPECT_FALSE(fs::exists(folder.path / "data" / "outside.sav"));
  EXPECT_FALSE(fs::exists(folder.path / "outside.sav"));
}

TEST_F(MenuSaves, AFailedSaveSaysSoAndLeavesTheOldSave) {
  writeText(savedFile("Kept"), "old bytes");
  refillLists();
  ASSERT_NO_FATAL_FAILURE(select(list, "Kept"));
  // Kept so that the path can be put back before the checks below.
  const std::string folderOfSaves = savePath;
  // A save folder that cannot be written: the name of a plain file.
  savePath = folder.path.string() + "/not-a-folder/";
  // With a plain file where the path needs a folder, opening a save below it fails whatever rights
  // the user running the test has.
  writeText(folder.path.string() + "/not-a-folder", "file");
  SaveGame();
  // savedFile builds its path from savePath, so the restore must come before the old save is read.
  savePath = folderOfSaves;
  EXPECT_EQ(boxText(), "The game could not be saved.");
  EXPECT_EQ(contents(savedFile("Kept")), "old bytes");
}

TEST_F(MenuSaves, WithEveryAutomaticNameTakenNothingIsSaved) {
  // Takes 000 to 999, the whole range of three-digit numbers. Empty files will do, since it is the
  // name that has to be taken.
  for (int32_t n = 0; n < 1000; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "savegame%03d", int(n));
    writeText(savedFile(name), "");
  }
  refillLists();
  ASSERT_NO_FATAL_FAILURE(select(list, "<empty>"));
  // Counting the directory entries catches a file written under any name, not just an automatic
  // one.
  const auto count = std::distance(fs::directory_iterator(savePath), fs::directory_iterator());
  SaveGame();
  EXPECT_EQ(boxText(), "All save names are taken. Delete a saved game first.");
  EXPECT_EQ(std::distance(fs::directory_iterator(savePath), fs::directory_iterator()), count);
}

// The same arrangement for the load screen. It needs no TearDown of its own because these tests
// make no name field.
class MenuLoads : public MenuScreens {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MenuScreens::SetUp());
    log.currentScreenId = logScreenLoad;
    logView.currentScreen = logView.loadScreen;
    list = logView.loadScreen->fileList;
  }
  FileScrollPane* list = nullptr;
};

// ResourcePoints marks which campaign state is in force. Both saves hold the starting value, and
// the live value is then raised by 500: a failed load must leave the raised value, and a good load
// must bring back the starting one.
TEST_F(MenuLoads, ASaveLoadsBackAndAFailedLoadLeavesTheCampaignWithTheLoadersMessage) {
  const int32_t points = ResourcePoints;
  ASSERT_EQ(log.saveCampaign("Good"), 0) << logisticsErrorText();
  ASSERT_EQ(log.saveCampaign("Spoiled"), 0) << logisticsErrorText();
  refillLists();
  // Spoiled after the list read it.
  writeText(savedFile("Spoiled"), "not a saved game");

  ResourcePoints = points + 500;
  ASSERT_NO_FATAL_FAILURE(select(list, "Spoiled"));
  LoadGame();
  EXPECT_TRUE(boxShowing());
  // Checked before the comparison, since two empty texts would also be equal.
  EXPECT_FALSE(boxText().empty());
  EXPECT_EQ(boxText(), logisticsErrorText());
  EXPECT_EQ(ResourcePoints, points + 500);
  box->deactivate(0);

  music.clear();
  ASSERT_NO_FATAL_FAILURE(select(list, "Good"));
  LoadGame();
  EXPECT_EQ(ResourcePoints, points);
  // A successful load stops the music before starting the tune, and the vector comparison checks
  // that order as well.
  EXPECT_EQ(music, (std::vector<std::string>{"stop", "tune 22 looped"}));
}

// Unlike Spoiled above, this file is already bad when the list is filled. The load is then refused
// before it begins: no music stops, no box opens and the points stay. The word "Damaged" in the
// name is what makes a bare list flag the entry.
TEST_F(MenuLoads, ADamagedSaveIsNotLoadedButCanBeDeleted) {
  writeText(savedFile("Damaged"), "not a saved game");
  refillLists();
  ASSERT_NO_FATAL_FAILURE(select(list, "Damaged"));
  const int32_t points = ResourcePoints;
  music.clear();
  LoadGame();
  EXPECT_TRUE(music.empty());
  EXPECT_FALSE(boxShowing());
  EXPECT_EQ(ResourcePoints, points);
  DeleteGame();
  box->deactivate(1);
  EXPECT_FALSE(fs::exists(savedFile("Damaged")));
}

// The first question is cancelled and the file must survive; the second is accepted and the file
// must go.
TEST_F(MenuLoads, DeleteAsksAndOnlyOkDeletes) {
  writeText(savedFile("Doomed"), "bytes");
  refillLists();
  ASSERT_NO_FATAL_FAILURE(select(list, "Doomed"));
  DeleteGame();
  EXPECT_EQ(boxText(), "Are you sure you want to delete this file?");
  box->deactivate(0);
  EXPECT_TRUE(fs::exists(savedFile("Doomed")));

  DeleteGame();
  box->deactivate(1);
  EXPECT_FALSE(fs::exists(savedFile("Doomed")));
}

// In multiplayer mode DeleteGame must not even ask, so the missing box is checked along with the
// surviving file.
TEST_F(MenuLoads, MissionPacketsCannotBeDeletedFromTheList) {
  writeText(savedFile("Packet"), "bytes");
  refillLists();
  list->multiplayerMode = true;
  ASSERT_NO_FATAL_FAILURE(select(list, "Packet"));
  DeleteGame();
  EXPECT_FALSE(boxShowing());
  EXPECT_TRUE(fs::exists(savedFile("Packet")));
  list->multiplayerMode = false;
}

// The list's reports gray and enable the screen's buttons.
TEST_F(MenuScreens, TheListsReportsSetTheButtons) {
  ASSERT_EQ(log.saveCampaign("Some"), 0) << logisticsErrorText();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // lists are refilled.
  std::ofstream(savedFile("Damaged")) << "not a saved game";
  refillLists();
  // The action button loads on the load screen and saves on the save screen. "<empty>" can be
  // saved to but not deleted, and multiplayer mode blocks deleting while still allowing a load.
  const struct {
    bool saveScreen;
    const char* entry; // null: the selection cleared
    bool multiplayer;
    bool actionGray;
    bool deleteGray;
  } cases[] = {
      {false, "Some", false, false, false},
      {false, "Some", true, false, true},
      {false, nullptr, false, true, true},
      {true, "<empty>", false, false, true},
      {true, "Some", false, false, false},
      {true, nullptr, false, true, true},
      // A damaged save can be deleted, not loaded.
      {false, "Damaged", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.saveScreen ? "save " : "load ") + (c.entry ? c.entry : "none") +
                 (c.multiplayer ? " multiplayer" : ""));
    JxSplashScreen* screen = c.saveScreen ? logView.saveScreen : logView.loadScreen;
    FileScrollPane* list = screen->fileList;
    list->multiplayerMode = c.multiplayer;
    // Both buttons start in the opposite state to the expected one, so a handler that leaves a
    // button alone fails the case.
    screen->actionButton->setGray(!c.actionGray);
    screen->deleteButton->setGray(!c.deleteGray);
    aEvent event;
    event.eventType = fileListEventType;
    if (c.entry != nullptr) {
      ASSERT_NO_FATAL_FAILURE(select(list, c.entry));
      event.data1 = fileListSelected;
    } else {
      // The selection is cleared by hand to agree with the report, because the event is built here
      // and does not come from the list.
      list->selectedIndex = -1;
      event.data1 = fileListCleared;
    }
    LoadSaveScreenHandleEvent(screen, &event);
    EXPECT_EQ(screen->actionButton->isGray(), c.actionGray);
    EXPECT_EQ(screen->deleteButton->isGray(), c.deleteGray);
    list->multiplayerMode = false;
  }
}

TEST_F(MenuScreens, TheMenuButtonsSwitchScreensAndMusic) {
  // The screen ReturnToGame must lead back to after the menu has been visited.
  log.previousScreenId = logScreenPurchase;
  log.currentScreenId = logScreenMainMenu;
  logView.currentScreen = logView.mainScreen;
  logView.mainScreen->ShowGUIWindow(1);

  SaveScreen();
  EXPECT_EQ(log.currentScreenId, logScreenSave);
  EXPECT_EQ(logView.currentScreen, static_cast<aObject*>(logView.saveScreen));
  EXPECT_EQ(logView.mainScreen->IsShowing(), 0);
  EXPECT_NE(logView.saveScreen->IsShowing(), 0);
  // Opening a menu screen must leave this value alone, or ReturnToGame would lose its target.
  EXPECT_EQ(log.previousScreenId, logScreenPurchase);

  // Zeroed first so that the 1 can only come from Cancel.
  whackTimer = 0;
  Cancel();
  EXPECT_EQ(whackTimer, 1);

  LoadScreen();
  EXPECT_EQ(log.currentScreenId, logScreenLoad);
  EXPECT_EQ(logView.currentScreen, static_cast<aObject*>(logView.loadScreen));

  ReturnToGame();
  EXPECT_EQ(log.currentScreenId, logScreenPurchase);
  EXPECT_EQ(logView.currentScreen, static_cast<aObject*>(logView.purchaseScreen));

  // Without a campaign there is nothing to save or go back to.
  log.currentMissionIndex = -1;
  // Starting from the main menu, neither call may move the controller to another screen.
  log.currentScreenId = logScreenMainMenu;
  SaveScreen();
  ReturnToGame();
  EXPECT_EQ(log.currentScreenId, logScreenMainMenu);
}

TEST_F(MenuScreens, ReplayCinemaStartsTheFirstMovieAndNewCampaignLoadsTheStartFile) {
  ReplayCinema();
  EXPECT_EQ(play.smackerMovieId, 0);
  EXPECT_EQ(play.gameState, uint32_t(startSmacker));
  EXPECT_EQ(nextGameState, uint32_t(startSmacker));
  EXPECT_EQ(music, std::vector<std::string>{"stop"});

  music.clear();
  // The fixture has just loaded the campaign, so these are its starting points. Adding 1234 makes
  // the reset by NewCampaign visible.
  const int32_t startPoints = ResourcePoints;
  ResourcePoints += 1234;
  NewCampaign();
  EXPECT_EQ(menutest::announcements, std::vector<int32_t>{25});
  EXPECT_EQ(music, std::vector<std::string>{"stop"});
  EXPECT_EQ(ResourcePoints, startPoints);
  EXPECT_FALSE(boxShowing());
  // This global outlives the fixture, so the movie request must not carry over into later tests.
  nextGameState = 0;
}

} // namespace
