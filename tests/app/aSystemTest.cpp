/*
 * Starts and stops the whole application against a generated data folder and checks the globals
 * that start-up fills. Each test calls start on the fixture's app, and stop, called by the test or
 * by TearDown, must set those globals back to null. Message boxes are recorded instead of shown,
 * and subsystem hooks force failures or catch the mission file name. The data folder is written
 * once and shared by the tests, so a test that moves a file in it has to put it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/AppFonts.h"
#include "app/MainLoop.h"
#include "app/Strings.h"
#include "app/Subsystems.h"
#include "app/aSystem.h"
#include "core/Heaps.h"
#include "core/PacketFile.h"
#include "gui/CursorThread.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/MouseCursor.h"
#include "gui/ScreenUpdate.h"
#include "gui/aCallback.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTimerManager.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "render/Palette.h"
#include "render/VectorFont.h"
#include "support/FailureCapture.h"
#include "support/SampleData.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> boxes;

// Stands in for the dialog: it keeps the text for the test and answers with the default button, so
// nothing waits for a user.
int32_t recordBox(const MessageBoxRequest& request) {
  boxes.push_back(request.text);
  return request.defaultButton;
}

int frames = 0;
void countFrame() { ++frames; }

// Start-up runs from a generated data folder (the game's working folder), with the user's
// folders, the instance lock and SDL all kept inside the test's own temporary folders.
class Startup : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The clock value in the folder name keeps separate runs from sharing a folder.
    const std::string unique =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    root = new fs::path(fs::path(::testing::TempDir()) / ("ironvale-startup-" + unique));
    fs::create_directories(*root / "user");
    // Only remembered here; SetUp asserts it, so every test fails with a clear message when there
    // is no data.
    generated = testsupport::writeSampleData(*root / "game") == 0;
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    // The error_code form does not throw, so a folder that cannot be removed does not fail the
    // suite.
    fs::remove_all(*root, ignored);
    delete root;
    root = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(generated) << "the data generator failed";
    // SDL's dummy drivers need no screen and no sound device. They have to be chosen before start
    // brings SDL up.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      const fs::path folder = *root / "user" / name;
      fs::create_directories(folder);
      // Replaces the mode with owner-only access, which the XDG rules demand of the runtime
      // folder.
      fs::permissions(folder, fs::perms::owner_all);
      setenv(name, folder.c_str(), 1);
    }
    // A value inherited from the shell would otherwise set a frame limit the test did not ask for.
    unsetenv(exitAfterFramesVariable);
    previous = fs::current_path();
    // The data is found relative to the working folder, so this comes before the string table is
    // loaded.
    fs::current_path(*root / "game");
    LoadStringTable();
    applicationActive = -1;
    boxes.clear();
    previousResponder = setMessageBoxResponder(recordBox);
    application = &app;
  }

  void TearDown() override {
    // Also runs after a test that has already stopped the app or whose start failed, so stop must
    // cope with having nothing to release. It comes first, while the strings and the message box
    // responder are still in place.
    app.stop();
    application = nullptr;
    subsystemHooks = aSubsystemHooks{};
    setMessageBoxResponder(previousResponder);
    UnloadStringTable();
    unsetenv(exitAfterFramesVariable);
    // Empty when SetUp gave up at its first assertion, before the folder was noted; there is then
    // nothing to go back to.
    if (!previous.empty())
      fs::current_path(previous);
  }

  // Everything start makes is gone again.
  static void expectNothingLeft() {
    EXPECT_EQ(mouseThreadStarted.load(), 0);
    EXPECT_EQ(screenDisplay(), nullptr);
    EXPECT_EQ(OffScreenPointer, nullptr);
    EXPECT_EQ(systemHeap, nullptr);
    EXPECT_EQ(guiHeap, nullptr);
    EXPECT_EQ(screenWindow, nullptr);
    EXPECT_EQ(screenPort, nullptr);
    EXPECT_EQ(gamePalette, nullptr);
    EXPECT_EQ(artFile, nullptr);
    EXPECT_EQ(lineFont, nullptr);
    EXPECT_EQ(blackFont, nullptr);
    EXPECT_EQ(systemFont, nullptr);
    EXPECT_EQ(guiTimerManager, nullptr);
    EXPECT_EQ(cursorShapes[0], nullptr);
  }

  static fs::path* root;
  static bool generated;
  fs::path previous;
  MessageBoxResponder previousResponder = nullptr;
  aSystem app;
};

fs::path* Startup::root = nullptr;
bool Startup::generated = false;

TEST_F(Startup, StartsFromTheDataFolderAndStopsCleanly) {
  const fs::path temp = *root / "game" / "data" / "save" / "temp";
  ASSERT_EQ(app.start("", startScreenWidth, startScreenHeight), 0);
  ASSERT_TRUE(fs::is_directory(temp));
  // Three files to show what stop clears from the temporary folder: handover.ovt goes, notes.txt
  // stays because of its extension, and inner.ovt stays because it lies in a subfolder.
  std::ofstream(temp / "handover.ovt") << "x";
  std::ofstream(temp / "notes.txt") << "x";
  fs::create_directories(temp / "keep");
  std::ofstream(temp / "keep" / "inner.ovt") << "x";

  EXPECT_EQ(WindowTitle, "Ironvale Release  Version: 1.0 Build RC2 P18");
  EXPECT_EQ(app.width(), 640);
  EXPECT_EQ(app.height(), 480);
  EXPECT_EQ(app.paletteCycle, 1);
  EXPECT_EQ(mouseThreadStarted.load(), 1);
  ASSERT_NE(screenDisplay(), nullptr);
  ASSERT_NE(screenWindow, nullptr);
  EXPECT_EQ(screenWindow->depth(), -100);
  EXPECT_EQ(screenWindow->width(), 640);
  ASSERT_TRUE(systemHeap != nullptr && systemHeap->isInitialised());
  ASSERT_TRUE(guiHeap != nullptr && guiHeap->isInitialised());
  EXPECT_NE(gamePalette, nullptr);
  EXPECT_NE(artFile, nullptr);
  EXPECT_TRUE(fs::exists(*root / "user" / "XDG_CONFIG_HOME" / "ironvale" / "registry.ovt"));

  // The fonts: 26 different ones, the drop-shadow rows sharing their base font and having no
  // large one.
  std::set<aFont*> distinct;
  // A set of pointers counts a font once however many places of the table share it; empty places
  // are left out.
  for (auto& row : fonts)
    for (aFont* font : row)
      if (font != nullptr)
        distinct.insert(font);
  EXPECT_EQ(distinct.size(), size_t(loadedFontCount));
  EXPECT_EQ(fonts[fontRowYellowDrop][fontSizeMedium], yellowDropFont);
  EXPECT_EQ(fonts[fontRowBlueDrop][fontSizeMedium], blueDropFont);
  EXPECT_EQ(fonts[fontRowYellowDrop][fontSizeLarge], nullptr);
  EXPECT_EQ(systemFont, greyFont);
  EXPECT_TRUE(whiteFont->isLoaded());

  // The colour cycling and the mouse poll, in that order. With no mission controller to show
  // it later, the root screen shows the pointer (type 0) at once, over a black backdrop, with
  // the developer keys on.
  ASSERT_EQ(app.callbackCount(), 2);
  EXPECT_EQ(app.callbackAt(1)->function(), CheckMouse);
  EXPECT_EQ(cursorHidden, 0);
  EXPECT_EQ(cursorShape.load(), 0);
  EXPECT_EQ(cheatsOn, 1);
  ASSERT_EQ(screenWindow->numberOfChildren(), 3);
  EXPECT_EQ(screenWindow->child(0)->depth(), aSystem::rootBackdropDepth);

  // The timer manager's pass joins the table with the first timer and leaves with the last.
  ASSERT_EQ(app.AddTimer(screenWindow, 1, 500, 0, 0, 0), 0);
  EXPECT_EQ(app.callbackCount(), 3);
  app.RemoveTimers(screenWindow);
  EXPECT_EQ(app.callbackCount(), 2);

  // A window still on the screen at the end goes with the root.
  aObject* leftOpen = new aObject;
  ASSERT_EQ(leftOpen->init(10, 10, 50, 50), 0);
  // The test never deletes this window; stop has to release it along with the root.
  screenWindow->addChild(leftOpen);

  // Called here rather than left to TearDown, so that the globals and the temporary folder can be
  // checked afterwards.
  app.stop();
  expectNothingLeft();
  EXPECT_FALSE(fs::exists(temp / "handover.ovt"));
  EXPECT_TRUE(fs::exists(temp / "notes.txt"));
  EXPECT_TRUE(fs::exists(temp / "keep" / "inner.ovt"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Startup, MainLoopRunsTheCallbacksEveryFrameUntilTheExitCount) {
  ASSERT_EQ(app.start("", startScreenWidth, startScreenHeight), 0);
  aCallback counter;
  counter.setExec(countFrame);
  ASSERT_EQ(app.addCallback(&counter), callbackAdded);
  frames = 0;
  // Set after SetUp has cleared the variable and before run is called. The value counts frames.
  setenv(exitAfterFramesVariable, "3", 1);
  const uint64_t shownBefore = screenDisplay()->presentCount();

  app.run();

  // Three frames, then the pass that takes the quit message.
  EXPECT_EQ(frames, 4);
  EXPECT_GE(screenDisplay()->presentCount(), shownBefore + 4);
  EXPECT_GT(frameLength, 0.0f);
  // The table holds a pointer to a local object, so the entry must go before the function returns;
  // TearDown stops the app only after that.
  app.removeCallback(&counter);
}

TEST_F(Startup, ASecondStartIsRefusedAndLeavesTheFirstRunning) {
  ASSERT_EQ(app.start("", startScreenWidth, startScreenHeight), 0);
  // Kept to show later that the first instance's heap is still the same object, not one made anew.
  UserHeap* heap = systemHeap;

  aSystem second;
  EXPECT_EQ(second.start("", startScreenWidth, startScreenHeight), startAlreadyRunning);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], instanceRunningText);
  // Stopping the refused instance must not release the globals, which belong to the first one.
  second.stop();

  EXPECT_EQ(systemHeap, heap);
  EXPECT_EQ(mouseThreadStarted.load(), 1);
  EXPECT_NE(screenDisplay(), nullptr);
}

TEST_F(Startup, AFailedStartReleasesWhatItMadeAndSaysWhy) {
  // Makes one step of start-up fail. This failure comes back as a return code with one message
  // box, unlike the fatal one in the next test, which is thrown.
  subsystemHooks.createInterface = [] { return false; };
  EXPECT_EQ(app.start("", startScreenWidth, startScreenHeight), startNoInterface);
  expectNothingLeft();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("interface"), std::string::npos);

  // Nothing is held: the program starts again.
  subsystemHooks = aSubsystemHooks{};
  // Succeeds only if the failed attempt also gave up the instance lock; otherwise the result would
  // be startAlreadyRunning.
  EXPECT_EQ(app.start("", startScreenWidth, startScreenHeight), 0);
}

TEST_F(Startup, AFatalStepReleasesWhatWasMadeBeforeIt) {
  // Without cursor shapes start-up stops after the display and the fonts exist.
  const fs::path cursors = *root / "game" / "data" / "sprites" / "cursors.pak";
  const fs::path aside = *root / "cursors.pak";
  ASSERT_TRUE(fs::exists(cursors));
  fs::rename(cursors, aside);
  bool raised = false;
  // Caught by hand so that the message can be checked and the test still goes on to put the file
  // back.
  try {
    app.start("", startScreenWidth, startScreenHeight);
  } catch (const FailureRaised& failure) {
    raised = true;
    EXPECT_NE(std::string(failure.what()).find("Cannot find cursors.pak file"), std::string::npos);
  }
  // Restored before the checks, because the other tests start from the same folder.
  fs::rename(aside, cursors);
  EXPECT_TRUE(raised);
  expectNothingLeft();
}

TEST_F(Startup, AGameSegmentOnTheCommandLineStartsTheMissionFile) {
  // Static, so the lambda can reach it without a capture.
  static std::string opened;
  subsystemHooks.createMission = [](const char* file) {
    opened = file;
    return int32_t(0);
  };
  // The segment number picks the mission file: 5 leads to Tarvessa1.ovt. The empty command line
  // further down opens the campaign file instead.
  ASSERT_EQ(app.start("-mission 5", startScreenWidth, startScreenHeight), 0);
  EXPECT_EQ(opened, "Tarvessa1.ovt");
  // The same app is started twice, so the first run has to end before the second begins.
  app.stop();

  ASSERT_EQ(app.start("", startScreenWidth, startScreenHeight), 0);
  EXPECT_EQ(opened, campaignFile);
}

} // namespace
