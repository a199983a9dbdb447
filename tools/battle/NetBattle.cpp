#include "NetBattle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "BattleScene.h"
#include "NetBattlePlay.h"
#include "ai/BattleView.h"
#include "app/Strings.h"
#include "campaign/MultiPlayerLink.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/KzDPPlayer.h"
#include "net/MultiPlayer.h"
#include "net/SessionManager.h"
#include "platform/Clock.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "world/Mover.h"

namespace {

const NetApplicationId battleApplication{'I', 'r', 'o', 'n', 'v', 'a', 'l', 'e',
                                         'b', 'a', 't', 't', 'l', 'e', 0,   1};
constexpr const char* battleSessionName = "battle";
constexpr float netFrameLength = 1.0f / 15.0f;
// The control kind of a client's units: they replay what the server sends.
constexpr uint32_t clientControlKind = 3;
// Frames run after the start when the command line names none.
constexpr long defaultNetFrames = 30;

// Set by the prepare message (35); the main loop starts the scenario, outside the receive pass.
bool prepareRequested = false;

bool readWhole(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= low && value <= high;
}

int32_t fail(const char* what) {
  std::fprintf(stderr, "battle: %s\n", what);
  return 1;
}

} // namespace

namespace {

// "SEED" or "SEED,LOSS,DUP,REORDER" (percents, each 0-100): 10 % loss, 5 % doubled and 10 %
// reordered by default.
bool readFaults(const char* text, NetSendFaults& faults) {
  long values[4] = {0, 10, 5, 10};
  const char* at = text;
  for (int32_t n = 0; n < 4; ++n) {
    char* end = nullptr;
    values[n] = std::strtol(at, &end, 10);
    if (end == at || values[n] < 0 || (n == 0 ? values[n] < 1 : values[n] > 100))
      return false;
    if (*end == '\0')
      break;
    if (*end != ',' || n == 3)
      return false;
    at = end + 1;
  }
  faults = NetSendFaults{static_cast<uint32_t>(values[0]), static_cast<uint32_t>(values[1]),
                         static_cast<uint32_t>(values[2]), static_cast<uint32_t>(values[3])};
  return true;
}

} // namespace

int32_t parseNetBattleOption(int argc, char** argv, int i, NetBattleOptions& options) {
  const std::string word = argv[i];
  static const char* const words[] = {
      "--net",        "--players",          "--port",    "--side",   "--address",
      "--time-scale", "--checkpoint-every", "--quit-at", "--orders", "--loss",
      "--timeout"};
  if (std::find(std::begin(words), std::end(words), word) == std::end(words))
    return 0;
  if (i + 1 >= argc)
    return -1;
  const char* value = argv[i + 1];
  long number = 0;
  if (word == "--net") {
    if (std::strcmp(value, "host") != 0 && std::strcmp(value, "join") != 0)
      return -1;
    options.host = std::strcmp(value, "host") == 0;
  } else if (word == "--players") {
    if (!readWhole(value, 1, 6, number))
      return -1;
    options.players = static_cast<int32_t>(number);
  } else if (word == "--port") {
    if (!readWhole(value, 1, 65535, number))
      return -1;
    options.port = static_cast<uint16_t>(number);
  } else if (word == "--side") {
    if (!readWhole(value, 0, 1, number))
      return -1;
    options.side = static_cast<int32_t>(number);
  } else if (word == "--time-scale") {
    char* end = nullptr;
    const double scale = std::strtod(value, &end);
    if (end == value || *end != '\0' || !(scale >= 0.0 && scale <= 100.0))
      return -1;
    options.timeScale = scale;
  } else if (word == "--checkpoint-every") {
    if (!readWhole(value, 1, 1000, number))
      return -1;
    options.checkpointEvery = static_cast<int32_t>(number);
  } else if (word == "--quit-at") {
    if (!readWhole(value, 1, 1000000, number))
      return -1;
    options.quitAt = static_cast<int32_t>(number);
  } else if (word == "--orders") {
    if (!readWhole(value, 0, 100000, number))
      return -1;
    options.orderEvery = static_cast<int32_t>(number);
  } else if (word == "--loss") {
    if (!readFaults(value, options.faults))
      return -1;
  } else if (word == "--timeout") {
    if (!readWhole(value, 500, 600000, number))
      return -1;
    options.timeoutMilliseconds = number;
  } else {
    options.address = value;
  }
  return 2;
}

std::string netBattleStartLine() {
  std::string line = "start: roster";
  if (MPlayer == nullptr)
    return line;
  line += " " + std::to_string(MPlayer->numMovers) + " units (";
  for (int32_t i = 0; i < MPlayer->numMovers && i < mpMaxMovers; ++i) {
    const Mover* unit = MPlayer->moverRoster[static_cast<size_t>(i)];
    line += (i > 0 ? " " : "") + std::to_string(unit != nullptr ? unit->partId : -1);
  }
  line += ");";
  MultiPlayerLink& link = multiPlayerLink();
  for (int32_t commander = 0; commander < link.commanderCount() && commander < 6; ++commander) {
    const char* name = link.commanderPlayerName(commander);
    if (name == nullptr)
      continue;
    line += " commander " + std::to_string(commander) + " player " +
            std::to_string(link.commanderPlayerId(commander)) + " " + name + ";";
  }
  line += " flags ";
  for (int32_t i = 0; i < MPlayer->numMovers && i < mpMaxMovers; ++i) {
    const int32_t flag = link.pilotRandomFlag(MPlayer->moverRoster[static_cast<size_t>(i)]);
    line += flag < 0 ? '-' : static_cast<char>('0' + flag);
  }
  return line;
}

int32_t runNetBattle(const BattleSceneOptions& scene, const NetBattleOptions& options,
                     std::FILE* out) {
  NetSessionSettings settings;
  settings.discoveryPort = options.port;
  settings.discoveryHost = loopbackBroadcastHost;
  settings.bindHost = loopbackHost;
  settings.loopbackOnly = true;
  settings.sendFaults = options.faults;
  // The shorter time-out of play starts with the battle: a machine still loading the mission
  // sends nothing, and a busy machine's load can outlast it.
  const int64_t playTimeout = options.timeoutMilliseconds;
  settings.timeoutMilliseconds =
      std::max<int64_t>(playTimeout, NetSessionSettings{}.timeoutMilliseconds);
  // The texts the multiplayer layer says (a player left, this machine became the server).
  LoadStringTable((scene.folder + "/data/strings.txt").c_str());
  SessionManager manager(battleApplication, settings);

  MultiPlayerLink& link = multiPlayerLink();
  link.clearCommanderPlayers();
  link.prepareHandler = [] { prepareRequested = true; };
  prepareRequested = false;
  auto* player = new MultiPlayer(link);
  MPlayer = player;
  player->init();
  player->attach(manager);
  player->homeTeam = options.side >= 0 ? options.side : (options.host ? 0 : 1);
  installMultiplayerHooks();
  struct Cleanup {
    ~Cleanup() {
      if (MPlayer != nullptr) {
        MPlayer->leaveSession();
        MPlayer->destroy();
        delete MPlayer;
        MPlayer = nullptr;
      }
      multiPlayerLink().prepareHandler = nullptr;
    }
  } cleanup;

  const int64_t deadline = clockMilliseconds() + options.seconds * 1000LL;
  auto timeLeft = [&] { return clockMilliseconds() < deadline; };
  if (player->connectInternet(options.address.c_str()) != 0)
    return fail("cannot read the session address");
  if (options.host) {
    if (player->createSession(battleSessionName, "host", options.players) != 0)
      return fail("cannot host the session (is the port free?)");
  } else {
    int32_t joined = -1;
    while (joined != 0 && timeLeft()) {
      manager.ProcessMessages();
      joined = player->joinSession(battleSessionName, "join");
      if (joined == -2)
        return fail("the session refused the join");
      clockSleep(50);
    }
    if (joined != 0)
      return fail("no session found");
  }

  // Every machine says it is ready once the game is complete and it has its groups; the host
  // prepares the mission when everyone has.
  bool readySent = false;
  while (timeLeft() && !prepareRequested) {
    player->processReceiveList();
    const bool complete = manager.numbersAssigned() &&
                          manager.GetPlayers().size() >= static_cast<size_t>(options.players) &&
                          player->allPlayersGroup != 0 &&
                          player->playerNumberOf(player->localId()) >= 0;
    if (complete && !readySent)
      readySent = player->sendReadyForBattle() == 0;
    clockSleep(5);
  }
  if (!prepareRequested)
    return fail("the mission was not prepared in time");

  // Each machine draws its own pilots with a seed of its own: the start message carries the
  // server's draws, so every machine ends up with the same flags.
  Scenario scenario;
  ScenarioOptions start;
  start.folder = scene.folder;
  start.fixedFrameLength = netFrameLength;
  start.seed = scene.seed + static_cast<uint32_t>(player->playerNumberOf(player->localId()));
  if (const int32_t result = scenario.init(scene.file.c_str(), nullptr, start); result != 0) {
    std::fprintf(stderr, "battle: Couldnt init scenario (%08X)\n", static_cast<uint32_t>(result));
    return result;
  }
  for (uint32_t id = 1; cameraList != nullptr && id <= cameraListLimit; ++id)
    if (Camera* camera = cameraList->findCameraFromIDNumber(static_cast<int32_t>(id));
        camera != nullptr && camera->window == nullptr)
      camera->setProjection(static_cast<float>(battleViewWidth),
                            static_cast<float>(battleViewHeight));

  // The checkpoint hooks go in before the start arrives: the server's first checkpoint may come
  // in the same receive pass.
  NetPlaySettings play;
  play.checkpointEvery = options.checkpointEvery;
  play.quitAt = options.quitAt;
  play.orderEvery = options.orderEvery;
  play.orderSeed = scene.seed * 7919u + static_cast<uint32_t>(start.seed) + 1u;
  beginNetPlay(scenario, play, out);
  // Until the start arrives the scenario's run only polls the network.
  while (timeLeft() && !player->scenarioStarted) {
    scenario.run();
    clockSleep(5);
  }
  if (!player->scenarioStarted) {
    endNetPlay();
    scenario.destroy();
    return fail("the game did not start in time");
  }
  // A client's units follow the server's records (the launch file a client writes gives every
  // part control kind 3; the battle file here is the server's, with kind 2).
  if (!player->server)
    for (int32_t i = 0; i < player->numMovers && i < mpMaxMovers; ++i)
      if (Mover* unit = player->moverRoster[static_cast<size_t>(i)];
          unit != nullptr && unit->setControl(clientControlKind, UINT32_MAX, -1) != 0)
        std::fprintf(stderr, "battle: unit %d refused the client's control\n", unit->partId);
  manager.setTimeout(playTimeout);
  std::fprintf(out, "%s\n", netBattleStartLine().c_str());
  std::fflush(out);

  const long frames = scene.framesGiven ? scene.frames : defaultNetFrames;
  const double frameMilliseconds =
      options.timeScale > 0.0 ? 1000.0 * netFrameLength / options.timeScale : 0.0;
  const int64_t playStart = clockMilliseconds();
  const int64_t playDeadline =
      playStart + options.seconds * 1000LL + static_cast<int64_t>(frames * frameMilliseconds);
  const bool several = player->numLANPlayers >= 2;
  long frame = 0;
  bool ended = false;
  bool serving = player->server;
  while (MPlayer != nullptr && clockMilliseconds() < playDeadline) {
    if (frameMilliseconds > 0.0) {
      const auto due =
          playStart + static_cast<int64_t>(static_cast<double>(frame) * frameMilliseconds);
      while (clockMilliseconds() < due)
        clockSleep(1);
    }
    if (player->server && scenarioResult == 0 && frame >= frames) {
      // The frames are out: the server ends the mission as its script would.
      scenarioResult = netBattleFramesOut;
      if (missionHooks.sendEndScenario != nullptr)
        missionHooks.sendEndScenario(netBattleFramesOut);
    }
    if (player->server && scenarioResult != 0)
      printFinalHash();
    else if (!player->server && player->endResult != 0)
      requestFinalHash();
    if (finalHashPrinted()) {
      ended = true;
      break;
    }
    if (several && player->numLANPlayers < 2) {
      std::fprintf(out, "battle: the last player left; the mission ends\n");
      printFinalHash();
      ended = true;
      break;
    }
    giveSeededOrders(frame);
    scenario.run();
    ++frame;
    if (!serving && player->server) {
      serving = true;
      std::fprintf(out,
                   "battle: this machine is the server now; %llu units refused computer control\n",
                   static_cast<unsigned long long>(player->refusedComputerControl));
      std::fflush(out);
    }
    if (netPlayQuitting()) {
      // Gone without a word, as a machine that fails: the others time it out.
      const int64_t waitEnd = clockMilliseconds() + 5000;
      while (clockMilliseconds() < waitEnd && !manager.allAcknowledged()) {
        manager.ProcessMessages();
        clockSleep(5);
      }
      std::fprintf(out, "battle: quit at checkpoint %d\n", netPlayLastCheckpoint());
      std::fflush(out);
      std::_Exit(0);
    }
  }
  endNetPlay();
  // A while longer, so every machine hears what this one sent before it leaves. The server
  // stays until the others have gone: of two machines, its leave loses the session for the
  // other, and a lost session resets that machine's game, end result included, even when the
  // end came in the same receive pass.
  const bool lastToLeave = player->server;
  const int64_t lingerEnd = clockMilliseconds() + (lastToLeave ? 15000 : 5000);
  const int64_t lingerMinimum = clockMilliseconds() + 500;
  while (MPlayer != nullptr && clockMilliseconds() < lingerEnd &&
         (clockMilliseconds() < lingerMinimum || !manager.allAcknowledged() ||
          (lastToLeave && manager.GetPlayers().size() > 1))) {
    player->processReceiveList();
    clockSleep(5);
  }
  scenario.destroy();
  // The fire records of the world state this machine sent as server or applied as client.
  std::fprintf(out, "fires %llu\n", static_cast<unsigned long long>(player->worldStateFires));
  if (!ended)
    return fail("the mission did not end in time");
  std::fprintf(out, "battle: %ld frames after the start\n", frame);
  return 0;
}
