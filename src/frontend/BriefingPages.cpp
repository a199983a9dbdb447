// The briefing screen's two pages: the operation page (its picture, the announcer, then the
// operation movie) and the mission page (the briefing text in its pane).

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "frontend/BriefingMultiplayer.h"
#include "frontend/BriefingScreen.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PortFill.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/ScreenUpdate.h"
#include "gui/aSmackerWindow.h"
#include "gui/aTimerManager.h"
#include "platform/Clock.h"
#include "platform/MovieDecoder.h"

namespace {

constexpr int16_t movieTimer = 6;
constexpr int32_t movieDelay = 500; // milliseconds
constexpr int32_t operationAnnouncer = 26;
constexpr int32_t pictureX = 12, pictureY = 111;

void drawArtFile(lPort* port, const char* name, int32_t x, int32_t y) {
  auto* art = new lPort;
  if (art != nullptr && art->init(name) == 0)
    drawArt(art, port, x, y);
  freePort(art);
}

bool multiplayerGame(const BriefingScreen& screen) {
  return screen.multiplayer != 0 ||
         (globalLogPtr != nullptr && globalLogPtr->multiplayerInitialised != 0);
}

// The movie's file in the movie folder: the name as the costs file gives it, ".smk" added
// unless it names its own extension.
std::string operationMoviePath(const char* name) {
  std::string file = moviePath + name;
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr)
    file += ".smk";
  return file;
}

} // namespace

void BriefingScreen::setUpOperation() {
  if (globalLogPtr != nullptr)
    globalLogPtr->movieAutoPlay = 0;
  movieOver = 0;
  const bool multiplayer = multiplayerGame(*this);
  const char* tab = "logart\\lsbdw00.tga";
  if (multiplayer) {
    // The chat page: what waited unread is seen now.
    movieOver = -1;
    stopChatSignals(*this);
    if (logView.chatWindow != nullptr && logView.chatWindow->parent() == this)
      logView.chatWindow->ShowGUIWindow(1);
    tab = "logart\\lsbdw02.tga";
  } else {
    drawArtFile(lport(), "logart\\lsb_op0.tga", pictureX, pictureY);
    if (movieStarted == 0 && guiTimerManager != nullptr)
      guiTimerManager->AddTimer(this, movieTimer, movieDelay, 0, 0, 0);
  }
  drawArtFile(lport(), tab, 196, 101);
  if (missionPane != nullptr)
    missionPane->ShowGUIWindow(0);
  // A movie playing is stopped to be played again from its start ("restart video"), so the
  // page still counts it as started.
  const int32_t started = movieStarted;
  StopSmackerMovies();
  movieStarted = started;
  // Stopping a movie marks it over; the page starts afresh (multiplayer has none).
  movieOver = multiplayer ? -1 : 0;
  waitingForAnnouncer = 0;
  page = 1;
  if (multiplayer || movieStarted == 0)
    return;
  const int32_t number = globalLogPtr != nullptr ? globalLogPtr->operationNumber : 0;
  if (number != 0 && number != operationPictureNumber) {
    freePort(operationPicture);
    char name[32];
    std::snprintf(name, sizeof name, "logart\\lsb_op%d.tga", static_cast<int>(number));
    operationPicture = new lPort;
    if (operationPicture != nullptr && operationPicture->init(name) != 0)
      freePort(operationPicture);
    operationPictureNumber = number;
  }
  if (number != 0 && operationPicture != nullptr) {
    drawArt(operationPicture, lport(), pictureX, pictureY);
    briefingAnnouncer(operationAnnouncer);
    // The movie waits for the announcer without holding the frame loop: each display checks.
    waitingForAnnouncer = -1;
    announcerWaitStart = clockMilliseconds();
    return;
  }
  startOperationMovie();
}

void BriefingScreen::checkAnnouncerWait() {
  if (waitingForAnnouncer == 0)
    return;
  if (briefingAnnouncerPlaying() && clockMilliseconds() - announcerWaitStart < announcerWaitCap)
    return;
  waitingForAnnouncer = 0;
  startOperationMovie();
}

void BriefingScreen::startOperationMovie() {
  waitingForAnnouncer = 0;
  const char* name = globalLogPtr != nullptr ? globalLogPtr->operationMovieName : nullptr;
  if (name == nullptr || name[0] == '\0')
    return;
  std::unique_ptr<MovieDecoder> movie = MovieDecoder::openFile(operationMoviePath(name), true);
  if (movie == nullptr)
    return;
  auto* window = new aSmackerWindow;
  if (window == nullptr)
    return;
  const RECT rect{pictureX, pictureY, movie->width(), movie->height()};
  if (window->init(&rect, nullptr) != 0 || window->startSmackerMovie(std::move(movie), 0) != 0) {
    window->destroy();
    delete window;
    return;
  }
  movieWindow = window;
  addChild(window);
}

void BriefingScreen::setUpMission() {
  const bool multiplayer = multiplayerGame(*this);
  drawArtFile(lport(), multiplayer ? "logart\\lsbdw03.tga" : "logart\\lsbdw01.tga", 196, 101);
  page = 2;
  if (multiplayer && logView.chatWindow != nullptr && logView.chatWindow->parent() == this)
    logView.chatWindow->ShowGUIWindow(0);
  if (!multiplayer) {
    waitingForAnnouncer = 0;
    StopSmackerMovies();
  }
  if (missionPane != nullptr) {
    missionPane->setDisplayPort(missionTextPort, false, true);
    missionPane->ShowGUIWindow(IsShowing());
  }
}

void BriefingScreen::StopSmackerMovies() {
  if (movieWindow == nullptr)
    return;
  if (movieWindow->parent() != nullptr)
    movieWindow->parent()->removeChild(movieWindow);
  movieWindow->endSmackerMovie();
  movieWindow->destroy();
  delete movieWindow;
  movieWindow = nullptr;
  movieStarted = 0;
}
