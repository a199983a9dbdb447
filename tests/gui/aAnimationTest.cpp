// Shape animations: loading through File (disk and archives), stepping by a fake clock, the
// frame setters, hostile files, the generated sample animation and objects that show one.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/FastFile.h"
#include "core/FastFileWriter.h"
#include "draw/ShapeScan.h"
#include "gui/GuiClock.h"
#include "gui/GuiGlobals.h"
#include "gui/aAnimation.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "support/FailureCapture.h"
#include "support/SampleData.h"

namespace {

namespace fs = std::filesystem;

// Milliseconds, moved only by the tests, so animation steps do not depend on how fast a test runs.
int64_t fakeNow = 0;
int64_t fakeClock() { return fakeNow; }

// Width and height differ so that swapping them would fail the size checks.
constexpr int32_t frameW = 4;
constexpr int32_t frameH = 3;

// A frame of one colour, with its hot spot at the top-left corner.
std::vector<uint8_t> solidFrame(uint8_t colour) {
  std::vector<uint8_t> pixels(frameW * frameH, colour);
  _window window{pixels.data(), frameW - 1, frameH - 1};
  _pane pane{&window, 0, 0, frameW - 1, frameH - 1};
  // The buffer is larger than the shape needs; the scan returns the length it used and the resize
  // below cuts off the rest.
  std::vector<uint8_t> shape(256);
  const int32_t size = VFX_shape_scan(&pane, 255, 0, 0, shape.data(), shape.size());
  EXPECT_GT(size, 0);
  shape.resize(static_cast<size_t>(size));
  return shape;
}

// Frames 0, 1, 2 are solid colours 20, 21, 22.
std::vector<uint8_t> threeFrames() {
  return makeShapeTable({solidFrame(20), solidFrame(21), solidFrame(22)});
}

// A small canvas to draw frames on; 0 where nothing was drawn.
struct Canvas {
  // Member order matters: `window` takes the address of the pixels and `pane` the address of
  // `window`, so each must be initialised before the next. A copied Canvas would still point into
  // the original.
  std::vector<uint8_t> pixels = std::vector<uint8_t>(8 * 8, 0);
  _window window{pixels.data(), 7, 7};
  _pane pane{&window, 0, 0, 7, 7};
  uint8_t at(int32_t x, int32_t y) const { return pixels[size_t(y * 8 + x)]; }
  void clear() { std::fill(pixels.begin(), pixels.end(), 0); }
};

// Gives each test a new temporary folder as the art folder and a fake clock starting at 1000 ms.
// Both artPath and the clock source are global, so the old values are kept and put back.
class Animation : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the name is taken from this string only after
    // the call.
    std::string name = ::testing::TempDir() + "animation-XXXXXX";
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder = name;
    std::strcpy(savedArtPath, artPath);
    const std::string prefix = folder + "/";
    // Strictly less, to leave room for the terminating zero that strcpy adds.
    ASSERT_LT(prefix.size(), guiPathSize);
    std::strcpy(artPath, prefix.c_str());
    fakeNow = 1000;
    previousClock = setGuiClock(fakeClock);
  }
  void TearDown() override {
    setGuiClock(previousClock);
    std::strcpy(artPath, savedArtPath);
    // Runs after every test, although only the archive test opens an archive, and comes before its
    // folder is removed.
    FastFileFini();
    fs::remove_all(folder);
  }

  void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the test loads the file.
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  std::string folder;
  char savedArtPath[guiPathSize] = {};
  GuiClockSource previousClock = nullptr;
};

TEST_F(Animation, LoadsTheShapeFileFromTheArtFolder) {
  writeFile("anim.shp", threeFrames());
  aAnimation animation;
  ASSERT_EQ(animation.init("anim.shp"), 0);
  EXPECT_EQ(animation.numberOfFrames(), 3);
  EXPECT_EQ(animation.currentFrame(), 0);
  EXPECT_EQ(animation.width(), frameW);
  EXPECT_EQ(animation.height(), frameH);
  EXPECT_FLOAT_EQ(animation.frameRate(), 15.0f);
  ASSERT_NE(animation.shapeTable(), nullptr);
  EXPECT_EQ(animation.shapeLength(), threeFrames().size());

  Canvas canvas;
  // With the hot spot at the frame's top-left corner, a 4 x 3 frame drawn at (1, 1) covers (1, 1)
  // to (4, 3). The pixels just outside, (0, 0) and (5, 3), must stay 0.
  animation.drawFrame(2, &canvas.pane, 1, 1);
  EXPECT_EQ(canvas.at(0, 0), 0);
  EXPECT_EQ(canvas.at(1, 1), 22);
  EXPECT_EQ(canvas.at(4, 3), 22);
  EXPECT_EQ(canvas.at(5, 3), 0);

  animation.destroy();
  EXPECT_EQ(animation.numberOfFrames(), 0);
  EXPECT_EQ(animation.shapeTable(), nullptr);
  // A null name is accepted and reported as success.
  EXPECT_EQ(animation.init(nullptr), 0);
}

TEST_F(Animation, ArchiveMembersLoadLikeFilesOnDisk) {
  FastFileWriter writer;
  const std::vector<uint8_t> table = threeFrames();
  // Stored in mixed case and asked for in lower case below, so the lookup has to ignore case.
  ASSERT_TRUE(writer.addRaw("ARCHIVED\\ART\\Packed.SHP", table.data(), table.size()));
  ASSERT_EQ(writer.write((folder + "/anims.ff").c_str()), 0);
  ASSERT_TRUE(FastFileTableInit(2));
  ASSERT_EQ(FastFileInit((folder + "/anims.ff").c_str()), 1);

  // No such folder was created on disk, so a successful load must have come from the archive.
  std::strcpy(artPath, "archived\\art\\");
  aAnimation animation;
  ASSERT_EQ(animation.loadShape("packed.shp"), 0);
  EXPECT_EQ(animation.numberOfFrames(), 3);
  EXPECT_EQ(animation.width(), frameW);
}

// One row of the step table. `shown` holds the colour expected after each draw, and its length
// sets how many draws are made.
struct StepCase {
  const char* name;
  int64_t interval; // milliseconds between draws
  std::vector<uint8_t> shown;
};

class AnimationSteps : public Animation, public ::testing::WithParamInterface<StepCase> {};

// Pixel (0, 0) identifies the frame, as frame n has colour 20 + n. A draw shows the current frame
// first and steps afterwards, so a step becomes visible at the next draw. Waiting starts anew at
// the draw that stepped: at 66 ms intervals the draw at 132 ms still shows 20 and then steps, 198
// and 264 show 21, and 330 shows 22.
TEST_P(AnimationSteps, FramesFollowTheClockNotTheDrawCount) {
  writeFile("anim.shp", threeFrames());
  aAnimation animation;
  ASSERT_EQ(animation.init("anim.shp"), 0);
  Canvas canvas;
  std::vector<uint8_t> shown;
  for (size_t i = 0; i < GetParam().shown.size(); ++i) {
    fakeNow += GetParam().interval;
    animation.draw(&canvas.pane, 0, 0);
    shown.push_back(canvas.at(0, 0));
  }
  EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimationSteps,
    ::testing::Values(
        // 15 frames a second: a step once more than 66.7 ms have passed, at 70 and 140 ms.
        StepCase{"Every10ms", 10, {20, 20, 20, 20, 20, 20, 20, 21, 21, 21, 21, 21, 21, 21, 22}},
        StepCase{"Every66ms", 66, {20, 20, 21, 21, 22, 22}},
        StepCase{"Every67ms", 67, {20, 21, 22, 20}},
        // However long the gap, one draw steps one frame.
        StepCase{"EverySecond", 1000, {20, 21, 22, 20, 21}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(Animation, RateAndFrameSettersAreChecked) {
  writeFile("anim.shp", threeFrames());
  aAnimation animation;
  ASSERT_EQ(animation.init("anim.shp"), 0);
  Canvas canvas;

  animation.setFrameRate(100.0f); // a step after more than 10 ms
  fakeNow += 11;
  animation.draw(&canvas.pane, 0, 0);
  EXPECT_EQ(animation.currentFrame(), 1);

  // A rate of 0 means no stepping at all, even after 100 seconds.
  animation.setFrameRate(0.0f); // holds the frame
  fakeNow += 100000;
  animation.draw(&canvas.pane, 0, 0);
  EXPECT_EQ(animation.currentFrame(), 1);

  EXPECT_EQ(animation.setFrame(2), 0);
  EXPECT_EQ(animation.currentFrame(), 2);
  // nextFrame only reports what would follow; the loop below still finds frame 2 current.
  EXPECT_EQ(animation.nextFrame(), 0); // the last frame is followed by frame 0
  // One below the range, the first index past the three frames, and one far outside. A refused
  // index leaves the current frame as it was.
  for (int32_t bad : {-1, 3, 1000}) {
    EXPECT_EQ(animation.setFrame(bad), animationBadFrame) << bad;
    EXPECT_EQ(animation.currentFrame(), 2);
  }
  EXPECT_EQ(animation.setFrame(0), 0);
  EXPECT_EQ(animation.nextFrame(), 1);
}

// A good file is loaded first, so the checks after the failure show that the old table was dropped
// and not kept.
TEST_F(Animation, AMissingFileIsReportedAndLeavesNothingToDraw) {
  writeFile("anim.shp", threeFrames());
  aAnimation animation;
  ASSERT_EQ(animation.init("anim.shp"), 0);
  try {
    animation.loadShape("absent.shp");
    // Reached only when loadShape returns normally; FAIL records the failure and leaves the test.
    FAIL() << "a missing file went unreported";
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(failure.code, 0xFFFFFFFFu);
    const std::string expected = "Unable to find '" + folder + "/absent.shp'";
    EXPECT_NE(std::string(failure.what()).find(expected), std::string::npos) << failure.what();
  }
  EXPECT_EQ(animation.numberOfFrames(), 0);
  EXPECT_EQ(animation.shapeTable(), nullptr);
  Canvas canvas;
  fakeNow += 1000;
  // With no table loaded both draw calls must do nothing, so all 64 canvas pixels stay 0.
  animation.draw(&canvas.pane, 0, 0);
  animation.drawFrame(0, &canvas.pane, 0, 0);
  EXPECT_EQ(std::count(canvas.pixels.begin(), canvas.pixels.end(), 0), 64);
  // With no frames, even index 0 is out of range.
  EXPECT_EQ(animation.setFrame(0), animationBadFrame);
}

// An empty file has its own error code, while the damaged tables load with 0 and must be coped
// with when frames are counted and drawn. One animation object is reused, so each load also
// replaces the table before it.
TEST_F(Animation, EmptyAndHostileFilesDrawNothing) {
  writeFile("empty.shp", {});
  aAnimation animation;
  EXPECT_EQ(animation.loadShape("empty.shp"), animationEmptyFile);
  EXPECT_EQ(animation.numberOfFrames(), 0);
  EXPECT_EQ(animation.shapeTable(), nullptr);

  std::vector<uint8_t> table = threeFrames();
  std::vector<uint8_t> hugeCount = table;
  // Bytes 4 to 7 hold the frame count, low byte first, so these make it 0x7FFFFFFF, far more
  // frames than the file has data for.
  hugeCount[4] = 0xFF;
  hugeCount[5] = 0xFF;
  hugeCount[6] = 0xFF;
  hugeCount[7] = 0x7F;
  std::vector<uint8_t> cutShort(table.begin(), table.begin() + 30);
  std::vector<uint8_t> wildOffset = table;
  // Changes the lowest and highest bytes of the offset that follows the count, sending it far
  // beyond the end of the table.
  wildOffset[8] = 0xF0;
  wildOffset[11] = 0x70;
  const std::vector<uint8_t> noise = {'1', '.', '1', '0', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  for (const auto& bytes : {hugeCount, cutShort, wildOffset, noise}) {
    writeFile("bad.shp", bytes);
    ASSERT_EQ(animation.loadShape("bad.shp"), 0);
    Canvas canvas;
    // Each 100 ms gap is longer than the 66.7 ms frame time, so the draws try to step as well.
    // Index 3 also asks for a frame past the three of the original table.
    for (int i = 0; i < 4; ++i) {
      fakeNow += 100;
      animation.draw(&canvas.pane, 0, 0);
      animation.drawFrame(i, &canvas.pane, 0, 0);
    }
    // The count itself is not fixed for damaged tables, only its limits: never negative, and the
    // current frame stays below it, or is 0 when there are none.
    EXPECT_GE(animation.numberOfFrames(), 0);
    EXPECT_LE(animation.currentFrame(), std::max(0, animation.numberOfFrames() - 1));
  }
}

// An object shows its animation over its background while animating, and only its icon while
// iconized.
TEST_F(Animation, ObjectsDrawTheirAnimationAndIcon) {
  writeFile("anim.shp", threeFrames());
  writeFile("icon.shp", makeShapeTable({solidFrame(40)}));
  aObject* object = new aObject;
  ASSERT_EQ(object->init(0, 0, 6, 5), 0);
  // 6 * 5 = 30 bytes, the object's whole picture, cleared so that a nonzero first pixel proves
  // something was drawn.
  std::memset(object->ptr(), 0, 30);
  ASSERT_EQ(object->setAnimation("anim.shp"), 0);
  ASSERT_EQ(object->setIcon("icon.shp"), 0);

  object->draw();
  EXPECT_EQ(object->ptr()[0], 0); // not animating yet
  object->startAnimation();
  object->draw();
  EXPECT_EQ(object->ptr()[0], 20);
  // More than the 66.7 ms frame time, so display() makes exactly one step.
  fakeNow += 100;
  object->display(); // steps the animation and redraws
  object->draw();
  EXPECT_EQ(object->animation()->currentFrame(), 1);
  EXPECT_EQ(object->ptr()[0], 21);

  object->stopAnimation();
  object->iconize();
  // Wipes the animation frame left in the buffer, so the 40 read below can only come from the
  // icon.
  std::memset(object->ptr(), 0, 30);
  object->draw();
  EXPECT_EQ(object->ptr()[0], 40);
  delete object;
}

// Uses no fixture, so it makes its own folder, with clock ticks in the name to keep runs apart,
// and looks after artPath itself.
TEST(SampleAnimation, TheGeneratedSpinnerLoops) {
  const std::string unique =
      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  const fs::path data = fs::path(::testing::TempDir()) / ("ironvale-spinner-" + unique);
  ASSERT_EQ(testsupport::writeSampleData(data), 0);
  char saved[guiPathSize];
  std::strcpy(saved, artPath);
  const std::string prefix = (data / "data" / "art").string() + "/";
  ASSERT_LT(prefix.size(), guiPathSize);
  std::strcpy(artPath, prefix.c_str());

  aAnimation spinner;
  const int32_t loaded = spinner.loadShape("spinner.shp");
  // Restored before the result is checked, because a failing ASSERT leaves the test and would
  // strand later tests with this path.
  std::strcpy(artPath, saved);
  ASSERT_EQ(loaded, 0);
  EXPECT_EQ(spinner.numberOfFrames(), 8);
  EXPECT_EQ(spinner.width(), 32);
  EXPECT_EQ(spinner.height(), 32);

  std::vector<std::vector<uint8_t>> drawn;
  for (int32_t frame = 0; frame < spinner.numberOfFrames(); ++frame) {
    // Filled with 255 as the mark for undrawn pixels: the corner must keep it in each frame and
    // the centre must lose it.
    std::vector<uint8_t> pixels(32 * 32, 255);
    _window window{pixels.data(), 31, 31};
    _pane pane{&window, 0, 0, 31, 31};
    spinner.drawFrame(frame, &pane, 0, 0);
    EXPECT_EQ(pixels[0], 255) << "corner of frame " << frame;
    EXPECT_NE(pixels[16 * 32 + 16], 255) << "centre of frame " << frame;
    // Compares with all earlier frames, not just the previous one, so all eight have to differ
    // from each other.
    for (const auto& earlier : drawn)
      EXPECT_NE(pixels, earlier) << "frame " << frame << " repeats an earlier one";
    drawn.push_back(pixels);
  }
  fs::remove_all(data);
}

} // namespace
