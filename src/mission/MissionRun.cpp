// The game-state machine: one step a frame. The movie states chain the campaign's movies,
// the logistics state keeps its tune, the scenario states start a scenario and hand its end
// to the results screen, and the last states close the program.

#include "app/CommandLine.h"
#include "app/SystemConfig.h"
#include "gui/EventRouter.h"
#include "gui/ScreenUpdate.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/MissionServices.h"
#include "mission/Scenario.h"

namespace {

// Tunes of the logistics phase and of the feature screen.
constexpr int32_t mainMenuTune = 23;
constexpr int32_t logisticsTune = 22;

// The movie index the end of a chain leads to: after the opening chain's third movie the
// logistics phase, after the closing chain's second the program's end.
constexpr int32_t openingChainEnd = 2;
constexpr int32_t closingChainStart = 3;
constexpr int32_t closingChainEnd = 5;

bool directMode() { return globalGameSegment != 0; }
bool fullScreen() { return gFullScreen != 0; }

void stopMusic() {
  if (missionHooks.stopMusic != nullptr)
    missionHooks.stopMusic();
}

bool multiplayerGame() { return missionHooks.multiplayer != nullptr && missionHooks.multiplayer(); }

void receivePass() {
  if (missionHooks.receive != nullptr)
    missionHooks.receive();
}

} // namespace

std::string Mission::moviePath(const char* extension) const {
  if (smackerMovieId < 0 || static_cast<size_t>(smackerMovieId) >= movieNames.size())
    return {};
  return CDmoviePath + movieNames[static_cast<size_t>(smackerMovieId)] + extension;
}

void Mission::backToLogistics() {
  if (fullScreen())
    missionServices.resetDisplay();
  gameState = logisticsPhase;
  if (!directMode() && missionHooks.getCurrentMission != nullptr)
    missionHooks.getCurrentMission();
}

int32_t Mission::run() {
  keepScreenBlack = 0;
  // Asked for from inside the results screen's own event routine; carried out here, outside it.
  closeRequestedResults();

  switch (gameState) {
  case segmentStart:
    if (smackerMovieId == -1)
      break;
    if (nextGameState == startSmacker) {
      gameState = startSmacker;
      break;
    }
    if (fullScreen()) {
      missionServices.resetDisplay();
      missionServices.activateGamePalette();
    }
    gameState = logisticsPhase;
    if (!directMode() && missionHooks.getCurrentMission != nullptr)
      missionHooks.getCurrentMission();
    break;

  case logisticsPhase: {
    if (missionHooks.showCurrentScreen != nullptr)
      missionHooks.showCurrentScreen();
    missionServices.showCursor(true);
    escapedSmackerMovie = 0;
    movieOver = 0;
    if (missionHooks.playTune != nullptr) {
      // Only a change of screen changes the tune; it is never restarted while it plays.
      const bool mainMenu =
          missionHooks.currentScreenIsMainMenu != nullptr && missionHooks.currentScreenIsMainMenu();
      if (mainMenu && playingLogisticsMusic != 1) {
        missionHooks.playTune(mainMenuTune, true);
        playingLogisticsMusic = 1;
      } else if (!mainMenu && playingLogisticsMusic != 2) {
        missionHooks.playTune(logisticsTune, true);
        playingLogisticsMusic = 2;
      }
    }
    if (multiplayerGame())
      receivePass();
    break;
  }

  case resultsShowing:
    if (missionHooks.sessionExists != nullptr && missionHooks.sessionExists())
      receivePass();
    break;

  case scenarioRunning:
    if ((scenarioResult != 0 || endMissionFlag != 0) && missionServices.scenarioPastStartDelay()) {
      missionServices.setupBonus();
      missionServices.activateResultsScreen(resultsScreen);
      gameState = resultsShowing;
      playingLogisticsMusic = 0;
    }
    break;

  case smackerPlaying:
    if (missionServices.movieWindowExists())
      break;
    if (nextGameState == startSmacker) {
      gameState = startSmacker;
      smackerMovieId += 1;
      if (smackerMovieId == openingChainEnd) {
        nextGameState = logisticsPhase;
      } else if (smackerMovieId == closingChainEnd) {
        nextGameState = quitGame;
        gameState = quitGame;
      } else {
        nextGameState = startSmacker;
      }
    } else if (gameOver != 0) {
      gameState = quitGame;
    } else {
      backToLogistics();
    }
    break;

  case startSmacker: {
    if (smackerMovieId == -1)
      break;
    const std::string path = moviePath(".smk");
    // No movie plays in a window, and an index past the names has no movie to play.
    if (!fullScreen() || path.empty())
      escapedSmackerMovie = -1;
    if (escapedSmackerMovie == 0) {
      stopMusic();
      missionServices.startSmackerMovie(path.c_str());
      gameState = smackerPlaying;
      playingLogisticsMusic = 0;
      break;
    }
    escapedSmackerMovie = 0;
    if (gameOver != 0) {
      gameState = quitGame;
    } else {
      backToLogistics();
      playingLogisticsMusic = 0;
    }
    break;
  }

  case startScenarioState: {
    if (scenarioId == -1)
      break;
    const char* name = nullptr;
    if (multiplayerGame())
      name = missionHooks.multiplayerMissionName != nullptr ? missionHooks.multiplayerMissionName()
                                                            : nullptr;
    else if (scenarioId >= 0 && static_cast<size_t>(scenarioId) < scenarioNames.size())
      name = scenarioNames[static_cast<size_t>(scenarioId)].c_str();
    if (name == nullptr)
      break;
    stopMusic();
    StartScenario(name);
    missionServices.showCursor(true);
    break;
  }

  case startAvi:
    runAviStart();
    break;

  case aviPlaying:
    runAviEnd();
    break;

  case quitGame:
    missionServices.postQuit();
    break;

  case featureScreenState:
    runFeatureScreen();
    break;

  default:
    break;
  }

  if (missionHooks.update != nullptr &&
      (!missionServices.scenarioExists() || EventsToMissionResultsScreen != 0))
    missionHooks.update();
  return 0;
}

void Mission::runAviStart() {
  const std::string path = moviePath(".avi");
  if (escapedSmackerMovie != 0 || path.empty()) {
    escapedSmackerMovie = 0;
    if (gameOver != 0)
      gameState = quitGame;
    else
      backToLogistics();
    return;
  }
  if (fullScreen()) {
    stopMusic();
    // The same movie as Smacker when there is no AVI file or it cannot be played.
    if (missionServices.fileExists(path.c_str()) &&
        missionServices.startAviMovie(path.c_str()) == 0)
      gameState = aviPlaying;
    else
      gameState = startSmacker;
    return;
  }
  if (InDemo != 0 && smackerMovieId == openingChainEnd) {
    gameState = featureScreenState;
  } else if (gameOver != 0 && smackerMovieId == closingChainStart) {
    gameState = quitGame;
  } else {
    runAviEnd();
  }
}

void Mission::runAviEnd() {
  if (missionServices.videoWindowExists())
    return;
  if (nextGameState == startSmacker) {
    if (smackerMovieId >= 1) {
      gameState = startSmacker;
      smackerMovieId += 1;
      nextGameState = logisticsPhase;
    } else {
      gameState = startAvi;
      smackerMovieId = 1;
      nextGameState = startSmacker;
    }
  } else if (InDemo != 0 && smackerMovieId == openingChainEnd) {
    missionServices.resetDisplay();
    gameState = featureScreenState;
  } else if (gameOver != 0 && smackerMovieId == closingChainStart) {
    gameState = quitGame;
  } else {
    backToLogistics();
  }
}
