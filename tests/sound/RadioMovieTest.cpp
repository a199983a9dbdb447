// A walking machine's pilot shows a face movie in the map view's video window while speaking.

#include <gtest/gtest.h>

#include <filesystem>

#include "RadioFixture.h"
#include "gui/aSmackerWindow.h"
#include "mission/TacticalMap.h"
#include "mission/VideoWindow.h"
#include "support/SampleData.h"

using namespace radiotest;

namespace {

// The panel with its hidden mark set directly (hiding it for real slides it away over time).
class TestPanel : public TacticalMap {
public:
  void setHidden(int32_t hidden) { hiddenFlag = hidden; }
};

class RadioMovieTest : public RadioTest {
protected:
  void SetUp() override {
    RadioTest::SetUp();
    std::filesystem::copy_file(testsupport::sampleDataFolder() / "data" / "movies" / "sample.smk",
                               folder.path / "kitea.smk");
    writeTable(radioTable({{1, "Face,4,0,a,1,100,0,0,n,30"},
                           {2, "NoFace,4,0,x,1,100,0,0,n,33"},
                           {3, "NoFile,4,0,z,1,100,0,0,n,36"}}));
    panel = keep(new TestPanel);
    ASSERT_EQ(panel->init(0, 0, 300, 400), 0);
    screenWindow->addChild(panel);
    panel->ShowGUIWindow(1);
    video = make<VideoWindow>(20, 200, 240, 180, panel);
    panel->videoWindow = video;
    terrainTacticalMap = panel;
  }

  // The message queued last, with its window and movie (if any) before it plays.
  RadioData* queued() const { return sound.messageQueue[sound.queueCount - 1]; }

  TestPanel* panel = nullptr;
  VideoWindow* video = nullptr;
};

TEST_F(RadioMovieTest, TheFacePlaysOverTheMapViewWhileThePilotSpeaks) {
  RadioPilot kite;
  ASSERT_EQ(kite.say(1), 30);
  RadioData* message = queued();
  ASSERT_NE(message->movieWindow, nullptr);
  ASSERT_NE(message->movie, nullptr);
  int32_t area[4];
  panel->GetVideoRect(area);
  EXPECT_EQ(message->movieWindow->globalX(), area[0]);
  EXPECT_EQ(message->movieWindow->globalY(), area[1]);
  EXPECT_EQ(message->movieWindow->width(), area[2]);

  sound.updateRadio();
  ASSERT_EQ(sound.currentMessage, message);
  EXPECT_EQ(video->star(), kite.pilot);
  EXPECT_EQ(message->movie, nullptr); // the window plays it now
  EXPECT_NE(message->movieWindow->movie(), nullptr);
  EXPECT_EQ(message->movieWindow->parent(), screenWindow);
  EXPECT_EQ(message->movieWindow->depth(), 90);

  // The message over, the window goes and the panel shows no speaker.
  playAll();
  EXPECT_EQ(sound.currentMessage, nullptr);
  EXPECT_EQ(video->star(), nullptr);
}

TEST_F(RadioMovieTest, NoFaceOffTheMapViewOrOutsideAWalkingMachine) {
  struct Case {
    const char* what;
    int32_t unitClass;
    int32_t type;
    int32_t hidden, view, showing;
    bool window;
  } cases[] = {
      {"map view", BattleVornClass, 1, 0, tacmapMap, 1, true},
      {"a movie that does not open", BattleVornClass, 3, 0, tacmapMap, 1, true},
      {"row without a movie", BattleVornClass, 2, 0, tacmapMap, 1, false},
      {"ground vehicle", GroundVehicleClass, 1, 0, tacmapMap, 1, false},
      {"panel hidden", BattleVornClass, 1, 1, tacmapMap, 1, false},
      {"data view", BattleVornClass, 1, 0, tacmapMap + 1, 1, false},
      {"panel not shown", BattleVornClass, 1, 0, tacmapMap, 0, false},
  };
  for (const Case& c : cases) {
    RadioPilot pilot(c.unitClass);
    panel->setHidden(c.hidden);
    panel->displayType = c.view;
    panel->ShowGUIWindow(c.showing);
    const int32_t line = 30 + 3 * (c.type - 1);
    ASSERT_EQ(pilot.say(c.type), line) << c.what;
    EXPECT_EQ(queued()->movieWindow != nullptr, c.window) << c.what;
    // The sound is the same either way.
    EXPECT_EQ(playAll(), (std::vector<int32_t>{clickTag, line})) << c.what;
    EXPECT_EQ(video->star(), nullptr) << c.what;
  }
}

TEST_F(RadioMovieTest, APilotWithoutAFaceNameHasNoMovie) {
  RadioPilot faceless(BattleVornClass, "kite", "");
  ASSERT_EQ(faceless.say(1), 30);
  EXPECT_EQ(queued()->movieWindow, nullptr);
  EXPECT_EQ(faceless.voice()->videoName, nullptr);
}

} // namespace
