/*
 * Takes a speaker's face movie through opening, starting and closing, with the window and the
 * decoder kept in the RadioData between the steps. Opening needs the map panel on screen, while
 * starting only needs it unhidden on its map view. A message that got no window passes through the
 * later steps unchanged.
 */
#include "sound/RadioMovie.h"

#include <memory>
#include <string>

#include "ai/VornRider.h"
#include "app/SystemConfig.h"
#include "gui/aSmackerWindow.h"
#include "mission/TacticalMap.h"
#include "platform/MovieDecoder.h"
#include "sound/PilotRadio.h"
#include "world/BaseObject.h"
#include "world/Mover.h"

namespace {
// In front of the panel it sits on.
constexpr int32_t radioMovieDepth = 90;
} // namespace

TacticalMap* radioMapView(bool showing) {
  TacticalMap* panel = terrainTacticalMap;
  if (panel == nullptr || panel->IsHidden() != 0 || panel->displayType != tacmapMap)
    return nullptr;
  if (showing && panel->IsShowing() == 0)
    return nullptr;
  return panel;
}

void openRadioMovie(RadioData* message, VornRider* pilot, const char* video, char letter) {
  Mover* unit = pilot != nullptr ? pilot->getVehicle() : nullptr;
  if (unit == nullptr || unit->getObjectClass() != BattleVornClass)
    return;
  TacticalMap* panel = radioMapView(true);
  if (panel == nullptr || panel->videoWindow == nullptr)
    return;
  int32_t area[4];
  panel->GetVideoRect(area);
  auto* window = new aSmackerWindow;
  if (window == nullptr)
    return;
  const RECT rect{area[0], area[1], area[2], area[3]};
  if (window->init(&rect, nullptr) != 0) {
    delete window;
    return;
  }
  message->movieWindow = window;
  std::string path = moviePath + video;
  // With letter 0 the video "x" opens "x.smk"; with 'b' it opens "xb.smk".
  if (letter != 0)
    path += letter;
  path += ".smk";
  // No movie leaves the window: the panel still shows who speaks.
  message->movie = MovieDecoder::openFile(path, true).release();
}

void startRadioMovie(RadioData* message) {
  aSmackerWindow* window = message->movieWindow;
  if (window == nullptr || message->movie == nullptr || radioMapView(false) == nullptr)
    return;
  // The message's pointer has to be cleared along with this, or closeRadioMovie would delete the
  // decoder a second time.
  std::unique_ptr<MovieDecoder> movie(message->movie);
  message->movie = nullptr; // the window owns it now
  // On failure the window stays with the message, unattached, until closeRadioMovie deletes it.
  if (window->startSmackerMovie(std::move(movie), 0) != 0)
    return;
  window->setDepth(radioMovieDepth);
  if (screenWindow != nullptr)
    screenWindow->addChild(window);
  window->draw();
}

void closeRadioMovie(RadioData* message) {
  if (message->movieWindow != nullptr) {
    message->movieWindow->endSmackerMovie();
    delete message->movieWindow;
    message->movieWindow = nullptr;
  }
  // Null once startRadioMovie has handed the decoder over, and deleting null does nothing.
  delete message->movie;
  message->movie = nullptr;
}
