/*
 * Checks the mouse cursor from its shape file to the screen: loading, the mapping from type to
 * shape, drawing over a frame and putting the background back, and the timer tick that animates
 * it. Most tests call the tick and the drawing directly on the real sprite data, with
 * ScreenFixture supplying the display. The last two start the real timer thread and check that
 * stopping it waits for a running tick and does not deadlock under the display lock. Shapes, hooks
 * and counters are globals, so each test sets the ones it relies on, and hooks are cleared again
 * after use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "GuiTestSupport.h"
#include "ScreenTestSupport.h"
#include "core/PacketFile.h"
#include "draw/ShapeTable.h"
#include "gui/CursorThread.h"
#include "gui/GuiInput.h"
#include "platform/Locks.h"
#include "support/FailureCapture.h"

namespace {

using screentest::ScreenFixture;

// The value the interface hook reports. The hook is a plain function without context, so tests
// steer it through this variable.
int32_t interfaceOffset = 0;
int32_t offsetNow() { return interfaceOffset; }

// The trailing slash is needed because the loader puts the file name directly after the folder.
std::string spriteFolder() { return (guitest::sampleDataFolder() / "data/sprites").string() + "/"; }

class CursorTest : public ScreenFixture {
protected:
  // The second folder does not exist, so the shapes can only come from the sample data.
  void SetUp() override {
    ScreenFixture::SetUp();
    ASSERT_EQ(loadCursorShapes(spriteFolder(), "/nonexistent/"), 0);
    cursorHidden = 0;
  }
  void TearDown() override {
    cursorHooks.interfaceCursorOffset = nullptr;
    freeCursorShapes();
    ScreenFixture::TearDown();
  }
};

TEST_F(CursorTest, TypesMapToShapes) {
  ASSERT_GE(cursorShapeCount, 110);
  struct Case {
    bool withInterface;
    int32_t offset;
    CursorType type;
    int32_t shape; // -1: refused
  };
  // With the interface hook set, types 14, 15 and 16 start at shapes 14, 46 and 78, and the
  // offset, held to 0 to 31, is added. Type 15 with offset 3 gives 49, type 16 with 99 gives 78 +
  // 31 = 109, and type 15 with -5 gives 46. Without the hook a type is its own shape number,
  // except that 17 shows shape 1. Negative types and those from 110 up are refused.
  const Case cases[] = {
      {false, 0, 0, 0},    {false, 0, 5, 5},    {false, 0, 13, 13},  {false, 0, 14, 14},
      {false, 0, 15, 15},  {false, 0, 16, 16},  {false, 0, 17, 1},   {false, 0, 18, 18},
      {true, 3, 14, 17},   {true, 3, 15, 49},   {true, 3, 16, 81},   {true, 31, 16, 109},
      {true, 99, 16, 109}, {true, -5, 15, 46},  {true, 3, 5, 5},     {false, 0, -1, -1},
      {false, 0, 110, -1}, {false, 0, 128, -1}, {false, 0, 5000, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " offset " << c.offset);
    cursorHooks.interfaceCursorOffset = c.withInterface ? offsetNow : nullptr;
    interfaceOffset = c.offset;
    // Each case starts from shape 2 at frame 5. An accepted type must restart the animation at
    // frame 0, while a refused one must leave both values alone.
    ASSERT_TRUE(SetCurrentCursor(2));
    AG_mouseFrame = 5;
    EXPECT_EQ(SetCurrentCursor(c.type), c.shape >= 0);
    if (c.shape >= 0) {
      EXPECT_EQ(cursorShape.load(), c.shape);
      EXPECT_EQ(requestedCursor, c.type);
      EXPECT_EQ(AG_mouseFrame.load(), 0);
    } else {
      EXPECT_EQ(cursorShape.load(), 2); // a refused type changes nothing
      EXPECT_EQ(requestedCursor, 2);
      EXPECT_EQ(AG_mouseFrame.load(), 5);
    }
  }
}

// While hidden the shape is -1 and a requested type is dropped, not remembered. Showing the cursor
// again therefore gives shape 0 and not the 5 asked for meanwhile.
TEST_F(CursorTest, HiddenCursorIgnoresTypesAndShowingSelectsTheArrow) {
  showCursor(0);
  EXPECT_EQ(cursorShape.load(), -1);
  SetCurrentCursor(5);
  EXPECT_EQ(cursorShape.load(), -1);
  showCursor(1);
  EXPECT_EQ(cursorShape.load(), 0);
  EXPECT_EQ(requestedCursor, 0);
}

TEST_F(CursorTest, SavesAndRestoresOnlyTheVisiblePartAtTheCorner) {
  std::vector<uint8_t> pixels(64 * 48);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint8_t>(i * 7 % 251);
  const std::vector<uint8_t> original = pixels;
  _window window{pixels.data(), 63, 47};
  _pane pane{&window, 0, 0, 63, 47};
  // Shape 2 is a crosshair with its hot spot in the middle: at (0, 0) its top-left part is
  // off the frame.
  ASSERT_TRUE(SetCurrentCursor(2));
  // Both results pack two 16-bit numbers, with x or width in the upper half and y or height in the
  // lower.
  const int32_t minxy = VFX_shape_minxy(cursorShapes[2], cursorShapeLengths[2], 0);
  const int32_t size = VFX_shape_resolution(cursorShapes[2], cursorShapeLengths[2], 0);
  ASSERT_LT(shapeMinX(minxy), 0);
  ASSERT_LT(shapeMinY(minxy), 0);
  AG_mouseX = 0;
  AG_mouseY = 0;
  DrawMouse(&pane);
  EXPECT_EQ(AG_MouseBuffer, 1);
  EXPECT_EQ(AG_oldMouseX, 0);
  EXPECT_EQ(AG_oldMouseY, 0);
  // The minimum is negative, so adding it takes off the part left of the frame. A shape 32 wide
  // with a minimum of -15 would leave 17 columns. Rows work the same way.
  EXPECT_EQ(AG_oldMouseW, (size >> 16) + shapeMinX(minxy));
  EXPECT_EQ(AG_oldMouseH, (size & 0xFFFF) + shapeMinY(minxy));
  EXPECT_EQ(AG_oldMouse, 2);
  EXPECT_NE(pixels, original);
  // Saved rows are packed at the visible width, not at the frame's 64 pixels, so the two sides use
  // different strides.
  for (int32_t row = 0; row < AG_oldMouseH; ++row)
    for (int32_t x = 0; x < AG_oldMouseW; ++x)
      ASSERT_EQ(MouseBuffer[row * AG_oldMouseW + x], original[row * 64 + x]);
  EraseMouse(&pane);
  EXPECT_EQ(pixels, original);
  EXPECT_EQ(AG_MouseBuffer, 0);

  // At the bottom-right corner the rectangle is cut at the frame's edges.
  AG_mouseX = 63;
  AG_mouseY = 47;
  DrawMouse(&pane);
  // The position plus the size is the first column or row outside, so 64 and 48 mean that the
  // rectangle ends exactly at the frame's edge.
  EXPECT_EQ(AG_oldMouseX + AG_oldMouseW, 64);
  EXPECT_EQ(AG_oldMouseY + AG_oldMouseH, 48);
  EraseMouse(&pane);
  EXPECT_EQ(pixels, original);
}

TEST_F(CursorTest, PresentedFrameShowsTheCursorWhileTheComposedFrameStaysClean) {
  addChild(0, 0, 640, 480, 200);
  screentest::pointer = POINT{700, -20}; // clamped to the frame
  ASSERT_TRUE(SetCurrentCursor(0));
  // The update reads the pointer and clamps it to the 640 by 480 frame: 700 becomes 639 and -20
  // becomes 0.
  UpdateDisplay(0, 0, 0, 0, 0);
  EXPECT_EQ(AG_mouseX.load(), 639);
  EXPECT_EQ(AG_mouseY.load(), 0);
  screentest::pointer = POINT{100, 100};
  UpdateDisplay(0, 0, 0, 0, 0);
  // The arrow's tip is one pixel in from its hot spot; its outline is black.
  int32_t covered = 0;
  // Counts the pixels in a 20 by 20 block at the pointer that no longer have the background
  // colour. A lower bound is enough, as the exact number depends on the sprite.
  for (int32_t y = 100; y < 120; ++y)
    for (int32_t x = 100; x < 120; ++x)
      covered += shown(x, y) != 200 ? 1 : 0;
  EXPECT_GT(covered, 50);
  // The cursor is drawn only for presenting and must be erased again, otherwise it would leave a
  // trail in later frames.
  for (int32_t i = 0; i < 640 * 480; ++i)
    ASSERT_EQ(OffScreenPointer[i], 200) << "cursor left in the composed frame at " << i;

  showCursor(0);
  UpdateDisplay(0, 0, 0, 0, 0);
  for (uint8_t pixel : capture().lastFrame())
    ASSERT_EQ(pixel, 200);
}

TEST_F(CursorTest, AnimatedCursorStepsOneFramePerTickAndWraps) {
  // The frame count is read from the shape, so the test follows the sprite data. It must be above
  // 1 for stepping to be visible.
  const int32_t frames = VFX_shape_count(cursorShapes[17], cursorShapeLengths[17]);
  ASSERT_GT(frames, 1);
  cursorHooks.interfaceCursorOffset = offsetNow;
  interfaceOffset = 3; // type 14 with offset 3 is shape 17
  ASSERT_TRUE(SetCurrentCursor(14));
  ASSERT_EQ(cursorShape.load(), 17);
  for (int32_t tick = 1; tick <= frames; ++tick) {
    MouseTimer();
    // The modulo gives the wrap: with 8 frames, ticks 1 to 7 show those frames and tick 8 shows
    // frame 0 again.
    EXPECT_EQ(AG_mouseFrame.load(), tick % frames);
  }
  EXPECT_EQ(cursorFrameToDraw(), 0);
  MouseTimer();
  EXPECT_EQ(cursorFrameToDraw(), 1);

  ASSERT_TRUE(SetCurrentCursor(0));
  MouseTimer();
  EXPECT_EQ(AG_mouseFrame.load(), 0);
  EXPECT_EQ(cursorFrameToDraw(), 0);
}

// Atomic because the refill hook is called from MouseTimer, which also runs on the timer thread.
std::atomic<int32_t> refills{0};
void countRefill() { ++refills; }

TEST_F(CursorTest, SoundStreamsAreRefilledEveryEleventhTick) {
  cursorHooks.serviceSoundStreams = countRefill;
  refills = 0;
  // The counter is shared and keeps its value between ticks, so it is reset to make 22 ticks hold
  // exactly two refills.
  gSoundTimer = 0;
  for (int32_t tick = 0; tick < 22; ++tick)
    MouseTimer();
  EXPECT_EQ(refills.load(), 2);
  cursorHooks.serviceSoundStreams = nullptr;
}

// Writes a cursors.pak of the given tables into the folder.
void writeCursorFile(const std::string& folder, const std::vector<std::vector<uint8_t>>& tables) {
  PacketFile file;
  ASSERT_EQ(file.create((folder + "cursors.pak").c_str()), 0);
  ASSERT_EQ(file.reserve(static_cast<int32_t>(tables.size())), 0);
  for (size_t i = 0; i < tables.size(); ++i)
    ASSERT_GT(file.writePacket(static_cast<int32_t>(i), tables[i].data(),
                               static_cast<int32_t>(tables[i].size()), packetRaw),
              0);
  file.close();
}

// Runs without the fixture, so it loads and frees the shapes itself. The cases sit on both sides
// of each limit: 127 shapes load and 128 do not, and 256 by 256 loads while 257 by 256 does not.
TEST(CursorLoadTest, RefusesBadFilesAndFallsBackToTheSecondFolder) {
  guitest::TempFolder first;
  guitest::TempFolder second;
  const std::string a = first.path.string() + "/";
  const std::string b = second.path.string() + "/";
  const std::vector<uint8_t> small = screentest::blockShape(8, 8, 40);
  const std::vector<uint8_t> largest = screentest::blockShape(256, 256, 40);
  const std::vector<uint8_t> oversized = screentest::blockShape(257, 256, 40);
  const std::vector<uint8_t> garbage = {'1', '.', '1', '0', 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};

  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> tables;
    const char* failure; // null: loads
  };
  const Case cases[] = {
      {"127 shapes", std::vector<std::vector<uint8_t>>(127, small), nullptr},
      {"256 x 256", {small, largest}, nullptr},
      {"128 shapes", std::vector<std::vector<uint8_t>>(128, small), "Too Many cursor Shapes"},
      {"larger than the saved background", {small, oversized}, "Bad cursor Shape"},
      {"no shape table", {small, garbage}, "Bad cursor Shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeCursorFile(a, c.tables);
    if (c.failure == nullptr) {
      EXPECT_EQ(loadCursorShapes(a, b), 0);
      EXPECT_EQ(cursorShapeCount, static_cast<int32_t>(c.tables.size()));
    } else {
      try {
        loadCursorShapes(a, b);
        ADD_FAILURE() << "loaded";
      } catch (const FailureRaised& raised) {
        EXPECT_NE(std::string(raised.what()).find(c.failure), std::string::npos) << raised.what();
      }
      // After a failure no pointer may remain and the count must be 0, so nothing can draw from a
      // half-loaded set.
      for (uint8_t* shape : cursorShapes)
        EXPECT_EQ(shape, nullptr);
      EXPECT_EQ(cursorShapeCount, 0);
    }
  }

  // The second folder is used when the first has no file. With neither file present the load
  // fails, and once the second is written its three shapes are taken.
  std::filesystem::remove(first.path / "cursors.pak");
  EXPECT_THROW(loadCursorShapes(a, b), FailureRaised);
  writeCursorFile(b, {small, small, small});
  EXPECT_EQ(loadCursorShapes(a, b), 0);
  EXPECT_EQ(cursorShapeCount, 3);
  freeCursorShapes();
}

std::atomic<bool> tickEntered{false};
std::atomic<bool> tickFinished{false};
std::promise<void>* releaseTick = nullptr;

// Holds the tick inside the hook until the test sets the promise. tickFinished is set only after
// the wait, so it tells whether the tick had ended when the stop returned.
void slowRefill() {
  tickEntered = true;
  releaseTick->get_future().wait();
  tickFinished = true;
}

TEST(CursorThreadTest, StoppingWaitsForARunningTick) {
  std::promise<void> release;
  // The promise lives on this test's stack, so the thread must be released and stopped before the
  // function returns.
  releaseTick = &release;
  tickEntered = false;
  tickFinished = false;
  gSoundTimer = MOUSE_REFRESH_RATE / 2; // the first tick refills
  cursorHooks.serviceSoundStreams = slowRefill;
  MouseTimerInit();
  ASSERT_EQ(mouseThreadStarted.load(), 1);
  // The deadline turns a tick that never arrives into a failed assertion instead of an endless
  // wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!tickEntered && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(tickEntered);

  std::atomic<bool> stopped{false};
  bool finishedWhenStopped = false;
  // The stop blocks until the tick ends, and only this thread can release the tick, so the stop
  // runs on a thread of its own. finishedWhenStopped can be a plain bool because it is read only
  // after the join.
  std::thread stopper([&] {
    MouseTimerKill();
    finishedWhenStopped = tickFinished;
    stopped = true;
  });
  // Gives a stop that does not wait time to return early. A stopper that is merely slow to start
  // cannot fail the check, since stopped is then still false.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(stopped);
  release.set_value();
  stopper.join();
  EXPECT_TRUE(finishedWhenStopped);
  EXPECT_EQ(mouseThreadStarted.load(), 0);
  EXPECT_EQ(inTimerThread.load(), 0);
  cursorHooks.serviceSoundStreams = nullptr;
}

TEST(CursorThreadTest, StoppingFromInsideADisplayOperationDoesNotHang) {
  cursorHooks.serviceSoundStreams = nullptr;
  MouseTimerInit();
  const uint32_t start = MouseTicks;
  // Waits for a change in the tick count, which shows that the thread is running before it is
  // stopped.
  while (MouseTicks == start)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  {
    // The timer thread may be waiting for this same lock. If the stop kept the hold while waiting
    // for the thread, neither could go on.
    DisplayLock hold;
    MouseTimerKill(); // gives up the hold; the guard must not unlock again
    EXPECT_EQ(InMouseCritSec.load(), 0);
  }
  EXPECT_TRUE(MouseCritSec().try_lock());
  MouseCritSec().unlock();
}

} // namespace
