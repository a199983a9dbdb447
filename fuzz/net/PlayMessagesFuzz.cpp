// The in-mission messages 22 to 31 reach a started sample multiplayer battle through the
// dispatcher, as they would from another player: on a client from the server, on the server
// from a client. The battle starts once (a private copy of the generator's data folder named
// by IRONVALE_SAMPLE_DATA; without one the target does nothing) in a two-player session over a
// fake network, and plays on from input to input.
//
// Input: a flags byte (bit 0: this machine is the server; bits 1-3: scenario frames to run
// after the message), then the message. Its type is forced into 22-31 by the low bits of the
// header's type (22 + type mod 10); the rest of the header is the input's.
//
// Findings: any crash, leak or sanitizer report, and any failure (Fatal or Assert) reached
// from a message: a received message is dropped and counted, never stops the program.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "campaign/MultiPlayerLink.h"
#include "core/Failure.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/KzMessageHeader.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerGame.h"
#include "net/SessionManager.h"
#include "platform/Clock.h"
#include "platform/FakeNetwork.h"
#include "platform/NetFuzzPair.h"
#include "platform/NetSession.h"
#include "support/FuzzFindings.h"
#include "support/FuzzSampleData.h"

namespace {

struct FailureThrown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwFailure(uint32_t, const char* line) { throw FailureThrown(line); }

const NetApplicationId application{'P', 'l', 'a', 'y', 'F', 'u', 'z', 'z',
                                   '2', '2', '-', '3', '1', 0,   0,   0};

// Left running at exit: the world's statics go before any destructor here could run.
struct Stage {
  FakeClock clock;
  FakeNetwork network{11};
  std::unique_ptr<SessionManager> localManager, peerManager;
  MultiPlayerGame noGame; // the other player's machine has no world of its own here
  std::unique_ptr<MultiPlayer> peer;
  MultiPlayer* local = nullptr;
  Scenario* scenario = nullptr;

  void pass() {
    localManager->ProcessMessages();
    peerManager->ProcessMessages();
    clock.advanceMilliseconds(10);
  }
};
Stage* stage = nullptr;

bool startStage() {
  const std::string& folder = fuzzSampleDataCopy("play-messages-fuzz");
  if (folder.empty())
    return false;
  stage = new Stage;
  setClockSource(&stage->clock);
  auto factory = [](NetAddress at, bool shared) { return stage->network.open(at, shared); };
  stage->localManager =
      std::make_unique<SessionManager>(application, loopbackFuzzSettings(), factory);
  stage->peerManager =
      std::make_unique<SessionManager>(application, loopbackFuzzSettings(), factory);

  MultiPlayerLink& link = multiPlayerLink();
  link.clearCommanderPlayers();
  stage->local = new MultiPlayer(link);
  MPlayer = stage->local;
  stage->local->init();
  stage->local->attach(*stage->localManager);
  stage->local->homeTeam = 0;
  stage->peer = std::make_unique<MultiPlayer>(stage->noGame);
  stage->peer->init();
  stage->peer->attach(*stage->peerManager);
  stage->peer->homeTeam = 1;
  installMultiplayerHooks();

  stage->local->connectInternet("");
  stage->peer->connectInternet("");
  if (stage->local->createSession("Play fuzz", "Host", 2) != 0)
    fuzzFinding("no session");
  stage->peerManager->network()->setIdleHook([] { stage->localManager->ProcessMessages(); });
  int32_t joined = -1;
  for (int i = 0; i < 50 && joined != 0; ++i) {
    stage->pass();
    joined = stage->peer->joinSession("Play fuzz", "Client");
  }
  if (joined != 0)
    fuzzFinding("no join");
  for (int i = 0; i < 100 && !stage->localManager->numbersAssigned(); ++i)
    stage->pass();
  if (stage->local->playerNumberOf(stage->peer->localId()) < 0)
    fuzzFinding("the peer has no number");

  stage->scenario = new Scenario;
  ScenarioOptions options;
  options.folder = folder;
  options.fixedFrameLength = 1.0f / 15.0f;
  options.seed = 3;
  if (stage->scenario->init("mpbattle", nullptr, options) != 0)
    fuzzFinding("the battle did not start");
  stage->local->scenarioStarted = true;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(throwFailure);
  if (stage == nullptr && !startStage())
    return 0;
  if (size < 3 || size - 1 > kzMessageCapacity)
    return 0;
  MultiPlayer& local = *stage->local;
  const bool asServer = (data[0] & 1) != 0;
  const int frames = (data[0] >> 1) & 7;
  std::vector<uint8_t> message(data + 1, data + size);
  const uint16_t header = kzHeader(message.data());
  kzSetHeader(message.data(),
              static_cast<uint16_t>((header & ~kzTypeMask) | (22 + (header & kzTypeMask) % 10)));

  // The role: the server hears from a client; a client from the server.
  local.server = asServer;
  local.serverId = asServer ? local.localId() : stage->peer->localId();
  try {
    local.dispatcher().dispatch(stage->peer->localId(), message.data(),
                                static_cast<uint32_t>(message.size()));
    for (int frame = 0; frame < frames; ++frame)
      stage->scenario->run();
  } catch (const FailureThrown& failure) {
    std::fprintf(stderr, "failure: %s\n", failure.what());
    fuzzFinding("a received message reached a failure");
  }
  // The other machine takes what the server sent, so nothing piles up.
  stage->peer->processReceiveList();
  stage->pass();
  return 0;
}
