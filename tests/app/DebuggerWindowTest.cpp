// The script debugger's window, its command line and the modal loop of a stopped script, driven
// by injected input messages.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "app/DebuggerWindow.h"
#include "app/GameSystemWindow.h"
#include "app/ScrollingTextWindow.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aTextObject.h"
#include "platform/Input.h"
#include "qel/QelDebugger.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelSource.h"
#include "support/GuiFixture.h"

namespace {

int32_t stops = 0;
// The lines typed at each stop, in turn: each stop's input arrives once it has begun.
std::vector<std::vector<std::string>> typedAtStop;

void typeLine(const std::string& line) {
  for (char c : line)
    inputPostMessage(msgChar, static_cast<uint8_t>(c), 1);
  inputPostMessage(msgChar, 13, 1);
}

void countingLoop(Debugger& debugger) {
  size_t stop = static_cast<size_t>(stops++);
  if (stop < typedAtStop.size())
    for (const std::string& line : typedAtStop[stop])
      typeLine(line);
  else // a guard: a stop no test expected ends at once
    inputPostMessage(msgQuit, 0, 0);
  debugModeLoop(debugger);
}

TEST(DebuggerWindowPlace, IsEnlargedForItsPanesAndKeptOnTheScreen) {
  struct Case {
    DebuggerWindowPlace given;
    DebuggerWindowPlace fitted;
  };
  const Case cases[] = {
      {{0, 100, 260, 125}, {0, 100, 260, 125}},
      {{0, 400, 260, 125}, {0, 342, 260, 125}}, // below the screen: moved up
      {{10, 10, 100, 20}, {10, 10, 260, 50}},   // too small for the command line and a row
      {{-5, -9, 1000, 900}, {0, 0, 640, 467}},  // larger than the screen
      {{600, 0, 300, 60}, {340, 0, 300, 60}},
  };
  for (const Case& c : cases) {
    DebuggerWindowPlace fitted = fitDebuggerWindow(c.given);
    EXPECT_EQ(fitted.x, c.fitted.x);
    EXPECT_EQ(fitted.y, c.fitted.y);
    EXPECT_EQ(fitted.width, c.fitted.width);
    EXPECT_EQ(fitted.height, c.fitted.height);
  }
}

class DebuggerWindowTest : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    GuiFixture::SetUp();
    openArt(); // the title bar's buttons
    savedFont = systemFont;
    systemFont = &fonts->cells[0][0];
    savedActive = applicationActive;
    // The router takes input only while the application is active.
    applicationActive = 1;
    window = keep(new DebuggerWindow);
    ASSERT_EQ(window->init(0, 100, 300, 120, "Qel"), 0);
    screenWindow->addChild(window);
    QelDebuggerWindow = window;
    QelDebuggerOut = window->output();
    QelDebuggerIn = window->commandLine();
    QelDebuggerIn->setEventRoutine(QelDebuggerEventRoutine);
    guiInput.textFocus = QelDebuggerIn;
    previousHook = setQelErrorHook(throwQelScriptError);
    previousSources = setQelSourceProvider(&sources);
    QELi_init(qelDefaultSymbolTableHeapSize, 2 * qelDefaultStackHeapSize, qelDefaultCodeHeapSize,
              qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize,
              qelDefaultMaxRegisteredModules, qelDefaultMaxStaticVariables,
              QelDebuggerPrintCallback, false, true);
    stops = 0;
    typedAtStop.clear();
    setQelDebugLoop(countingLoop);
  }

  void TearDown() override {
    drainMessages();
    setQelDebugLoop(nullptr);
    if (instance) {
      instance->destroy();
      delete instance;
    }
    QELi_close();
    setQelSourceProvider(previousSources);
    setQelErrorHook(previousHook);
    QelDebuggerWindow = nullptr;
    QelDebuggerOut = nullptr;
    QelDebuggerIn = nullptr;
    guiInput.textFocus = nullptr;
    applicationActive = savedActive;
    systemFont = savedFont;
    GuiFixture::TearDown();
  }

  // Types a console line into the command line: its characters, then Enter.
  static void type(const std::string& line) { typeLine(line); }

  // Hands the waiting messages to the screen window, as the main loop does.
  static void drainAndDeliver() {
    InputMessage message;
    while (inputNextMessage(&message))
      screenWindowMessage(message);
  }

  // Takes the waiting messages; true when a quit was among them.
  static bool drainMessages() {
    bool quit = false;
    InputMessage message;
    while (inputNextMessage(&message))
      quit = quit || message.message == msgQuit;
    return quit;
  }

  QelModule& compile(const std::string& text) {
    sources.add("main.qel", text);
    std::string name = "main.qel";
    int32_t handle = QELi_preProcess(name.data(), nullptr, nullptr, nullptr, 0);
    EXPECT_GE(handle, 0);
    instance = new QelModule;
    EXPECT_EQ(instance->init(handle), 0);
    instance->setName("test");
    QELi_getDebugger()->debugModule = instance;
    return *instance;
  }

  // The rows of the output pane holding any pixel other than its back colour.
  std::vector<int32_t> writtenRows() const {
    std::vector<int32_t> rows;
    aPort* port = QelDebuggerOut->port();
    for (int32_t row = 0; row < QelDebuggerOut->rows(); ++row) {
      bool written = false;
      for (int32_t y = row * 10; y < row * 10 + 10 && !written; ++y)
        for (int32_t x = 0; x < port->width() && !written; ++x)
          written = port->bits()[size_t(y) * size_t(port->width()) + size_t(x)] !=
                    static_cast<uint8_t>(QelDebuggerOut->backColor());
      if (written)
        rows.push_back(row);
    }
    return rows;
  }

  DebuggerWindow* window = nullptr;
  QelModule* instance = nullptr;
  QelMemorySources sources;
  aFont* savedFont = nullptr;
  int32_t savedActive = 0;
  QelErrorHook previousHook = nullptr;
  QelSourceProvider* previousSources = nullptr;
};

const char* const threeStatements = "module test;\nvar integer x;\ncode\n"
                                    "x = 1;\nx = 2;\nx = 3;\nendmodule.\n";

TEST_F(DebuggerWindowTest, PanesFollowTheWindowAndLinesScrollUp) {
  EXPECT_EQ(QelDebuggerOut->width(), 300);
  EXPECT_EQ(QelDebuggerOut->height(), 80);
  EXPECT_EQ(QelDebuggerOut->rows(), 8);
  EXPECT_EQ(QelDebuggerIn->y(), 84);
  EXPECT_STREQ(QelDebuggerIn->getText(), "\"?\" for help");
  EXPECT_EQ(writtenRows(), std::vector<int32_t>{});
  QelDebuggerPrintCallback("first");
  EXPECT_EQ(writtenRows(), std::vector<int32_t>{7});
  QelDebuggerPrintCallback("second");
  QelDebuggerPrintCallback(" ");
  EXPECT_EQ(writtenRows(), (std::vector<int32_t>{5, 6}));

  window->resize(400, 200);
  EXPECT_EQ(QelDebuggerOut->height(), 160);
  EXPECT_EQ(QelDebuggerOut->rows(), 16);
  EXPECT_EQ(QelDebuggerIn->y(), 164);
  EXPECT_EQ(writtenRows(), std::vector<int32_t>{});
}

TEST_F(DebuggerWindowTest, EnterRunsTheTypedLineAndEmptiesIt) {
  compile(threeStatements);
  QelDebuggerIn->setText("");
  type("b+ 5");
  drainAndDeliver();
  EXPECT_STREQ(QelDebuggerIn->getText(), "");
  auto* breakPoints = static_cast<BreakPointManager*>(instance->breakPointManager);
  ASSERT_EQ(breakPoints->count(), 1);
  EXPECT_EQ(breakPoints->line(0), 5);
}

TEST_F(DebuggerWindowTest, StepAndContinueFromTheCommandLineWhileStopped) {
  QelModule& made = compile(threeStatements);
  QelDebuggerIn->setText("");
  made.setStep(1);
  // First stop: "c" runs to the next statement; second stop: step off, and the script runs on.
  typedAtStop = {{"c"}, {"s-", "c"}};
  int32_t statements = made.execute(nullptr);
  EXPECT_EQ(statements, 3);
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(made.step, 0);
  EXPECT_EQ(QELi_getDebugger()->step, 0);
  EXPECT_FALSE(drainMessages());
}

TEST_F(DebuggerWindowTest, AQuitDuringAStopEndsItAndIsPostedAgain) {
  QelModule& made = compile(threeStatements);
  made.setStep(1);
  typedAtStop = {{}};
  inputPostMessage(msgQuit, 0, 0);
  int32_t statements = made.execute(nullptr);
  // Stepping went off with the quit: the script ran to its end after one stop.
  EXPECT_EQ(statements, 3);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(QELi_getDebugger()->step, 0);
  EXPECT_FALSE(QELi_getDebugger()->inDebugMode);
  EXPECT_TRUE(drainMessages());
}

} // namespace

namespace {

class DebuggerWindowOpening : public guitest::GuiFixture {
protected:
  void SetUp() override {
    GuiFixture::SetUp();
    openArt();
  }
  void TearDown() override {
    closeDebuggerWindow();
    closeGameSystemWindow();
    QelDebuggerEnabled = 0;
    DebugGameSystem = 0;
    GuiFixture::TearDown();
  }
};

TEST_F(DebuggerWindowOpening, OpensOnlyWhenEnabledAndStaysAboveTheRootScreen) {
  QelDebuggerEnabled = 0;
  openDebuggerWindow();
  EXPECT_EQ(QelDebuggerWindow, nullptr);

  QelDebuggerEnabled = 1;
  openDebuggerWindow();
  ASSERT_NE(QelDebuggerWindow, nullptr);
  EXPECT_EQ(QelDebuggerWindow->parent(), screenWindow);
  // Without interface settings the window takes the sample's place, kept on the screen.
  EXPECT_EQ(QelDebuggerWindow->x(), 0);
  EXPECT_EQ(QelDebuggerWindow->y(), 342 + 13);
  EXPECT_EQ(QelDebuggerWindow->width(), 260);
  EXPECT_EQ(QelDebuggerWindow->height(), 125);
  EXPECT_EQ(QelDebuggerIn->eventFunction(), QelDebuggerEventRoutine);
  // A full-screen object made later stays below it.
  make<aObject>(0, 0, 640, 480, screenWindow);
  EXPECT_EQ(screenWindow->child(screenWindow->numberOfChildren() - 1), QelDebuggerWindow);

  closeDebuggerWindow();
  EXPECT_EQ(QelDebuggerWindow, nullptr);
  EXPECT_EQ(QelDebuggerOut, nullptr);
}

// Start-up's debug windows: the game-system pane with its switch, the debugger's with its own.
TEST_F(DebuggerWindowOpening, StartUpOpensTheWindowsSystemCfgAsksFor) {
  const aSubsystemHooks saved = subsystemHooks;
  installDebuggerWindowHooks();
  DebugGameSystem = 1;
  QelDebuggerEnabled = 0;
  subsystemHooks.openDebugWindows();
  ASSERT_NE(GameSystemWindow, nullptr);
  EXPECT_EQ(QelDebuggerWindow, nullptr);
  EXPECT_EQ(GameSystemWindow->parent(), screenWindow);
  EXPECT_EQ(GameSystemWindow->x(), 10);
  EXPECT_EQ(GameSystemWindow->y(), 20);
  EXPECT_EQ(GameSystemWindow->columns(), 25);
  EXPECT_EQ(GameSystemWindow->rows(), 30);
  subsystemHooks.closeDebugWindows();
  EXPECT_EQ(GameSystemWindow, nullptr);

  DebugGameSystem = 0;
  QelDebuggerEnabled = 1;
  subsystemHooks.openDebugWindows();
  EXPECT_EQ(GameSystemWindow, nullptr);
  ASSERT_NE(QelDebuggerWindow, nullptr);
  subsystemHooks.closeDebugWindows();
  EXPECT_EQ(QelDebuggerWindow, nullptr);
  subsystemHooks = saved;
}

} // namespace
