// Walking machines over the network on the started sample battle: the server's machine, ordered
// to walk, sends a move record every frame; the same battle started again as a client, its
// machines under the control that replays the server's records, takes those records frame by
// frame and walks the same way, never farther than the warp distance from the server's machine,
// and stops on the same cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../mission/SampleScenarioOptions.h"
#include "app/MainLoop.h"
#include "campaign/GameHookTables.h"
#include "campaign/MultiPlayerLink.h"
#include "campaign/ServerMoverUpdate.h"
#include "mission/Scenario.h"
#include "net/MultiPlayer.h"
#include "net/UnitUpdateMessages.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "units/BattleVorn.h"
#include "world/MoveChunk.h"
#include "world/ScenarioMap.h"
#include "world/TacticalOrder.h"
#include "world/WorldState.h"

namespace {

struct Cell {
  int32_t tileRow = -1, tileCol = -1, cellRow = -1, cellCol = -1;
  bool operator==(const Cell&) const = default;
};

Cell cellOf(const vector_3d& at) {
  Cell cell;
  worldCoordToMapCoord(at, cell.tileRow, cell.tileCol, cell.cellRow, cell.cellCol);
  return cell;
}

float flatDistance(const vector_3d& a, const vector_3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

class VornMoveRecordsWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    hooks_.save();
    ASSERT_EQ(testsupport::writeSampleData(folder_.path), 0);
  }
  void TearDown() override {
    stop();
    hooks_.restore();
  }

  // Starts the sample battle on this machine as the server or as a client of one.
  void start(bool server) {
    installMultiplayerHooks();
    multiPlayerLink().clearCommanderPlayers();
    player_.init();
    player_.server = server;
    MPlayer = &player_;
    ASSERT_EQ(battle_.init("mpbattle", nullptr, sampleScenarioOptions(folder_.path.string())), 0);
    started_ = true;
    player_.scenarioStarted = true;
    ASSERT_GE(player_.numMovers, 2);
  }
  void stop() {
    if (!started_)
      return;
    battle_.destroy();
    started_ = false;
    MPlayer = nullptr;
    multiPlayerLink().clearCommanderPlayers();
  }

  Mover* unit(int32_t index) { return player_.moverRoster[static_cast<size_t>(index)]; }
  int32_t firstWalker() {
    for (int32_t i = 0; i < player_.numMovers; ++i)
      if (dynamic_cast<BattleVorn*>(unit(i)) != nullptr && unit(i)->getAwake() != 0)
        return i;
    return -1;
  }

  testsupport::TempFolder folder_;
  MultiPlayer player_{multiPlayerLink()};
  Scenario battle_;
  bool started_ = false;

private:
  testsupport::GameHookTables hooks_;
};

TEST_F(VornMoveRecordsWorldTest, AClientsMachineWalksTheServersRecordsToTheSameCell) {
  constexpr int32_t maxFrames = 900;
  constexpr int32_t settleFrames = 30;

  // The server: one machine walks to a point some cells away; every frame's update is kept.
  ASSERT_NO_FATAL_FAILURE(start(true));
  const int32_t index = firstWalker();
  ASSERT_GE(index, 0);
  Mover* walker = unit(index);
  const vector_3d from = walker->getPosition();
  TacticalOrder order;
  order.init(playerOrigin, moveToPointOrder, 0);
  order.wayPath.numPoints = 1;
  order.wayPath.points[0] = from + vector_3d(400.0f, 150.0f, 0.0f);
  ASSERT_EQ(walker->handleTacticalOrder(order, 1), 0);
  std::vector<MoverUpdateMessage> updates;
  std::vector<vector_3d> serverAt;
  std::vector<uint32_t> records;
  // Until the machine has stood still on its goal's cell for a while.
  int32_t still = 0;
  for (int32_t frame = 0; frame < maxFrames && still < settleFrames; ++frame) {
    battle_.run();
    updates.push_back(testsupport::serverMoverUpdate(player_, static_cast<uint16_t>(frame)));
    still = !serverAt.empty() && flatDistance(serverAt.back(), walker->getPosition()) < 0.01f
                ? still + 1
                : 0;
    serverAt.push_back(walker->getPosition());
    records.push_back(walker->getMoveChunk()->data);
  }
  ASSERT_EQ(still, settleFrames) << "the server's machine did not come to rest";
  const vector_3d serverEnd = walker->getPosition();
  ASSERT_GT(flatDistance(from, serverEnd), 200.0f) << "the server's machine did not walk";
  // The record follows the machine: its first entry is the cell the machine stands on.
  MoveChunk last;
  last.data = records.back();
  last.unpack(walker);
  ASSERT_EQ(MoveChunkUnpackErr, 0);
  EXPECT_EQ((Cell{last.stepPos[0][0], last.stepPos[0][1], last.stepPos[0][2], last.stepPos[0][3]}),
            cellOf(serverEnd));
  int32_t changes = 0;
  for (size_t i = 1; i < records.size(); ++i)
    changes += records[i] != records[i - 1] ? 1 : 0;
  EXPECT_GT(changes, 3) << "the records did not change as the machine walked";
  stop();

  // The client: the same battle, its units replaying what the server sent, one update a frame.
  ASSERT_NO_FATAL_FAILURE(start(false));
  for (int32_t i = 0; i < player_.numMovers; ++i)
    ASSERT_EQ(unit(i)->setControl(3, UINT32_MAX, -1), 0) << i;
  Mover* follower = unit(index);
  ASSERT_NE(dynamic_cast<BattleVorn*>(follower), nullptr);
  float farthest = 0.0f;
  for (size_t frame = 0; frame < updates.size(); ++frame) {
    player_.handleAppMoverUpdate(player_.serverId, updates[frame]);
    battle_.run();
    farthest = std::max(farthest, flatDistance(follower->getPosition(), serverAt[frame]));
  }
  EXPECT_EQ(player_.dispatcher().wordDrops(gmMoverUpdate, GameDrop::World), 0u);
  EXPECT_GT(flatDistance(from, follower->getPosition()), 200.0f)
      << "the client's machine did not walk";
  // A frame's walk plus the warp distance: farther, and the next record puts it back.
  EXPECT_LE(farthest, WarpFactor + 40.0f);
  EXPECT_EQ(cellOf(follower->getPosition()), cellOf(serverEnd));
}

} // namespace
