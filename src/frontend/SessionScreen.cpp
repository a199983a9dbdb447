/*
 * Runs the screen on which the players of a multiplayer session are sorted into two teams and the
 * mission, resource points and technology bases are settled. init builds the screen's own widgets
 * and leaves it hidden; activate then fills it with the current players, shows it and starts a
 * timer. Each tick handles pings, changed points and departed players, while dropped names arrive
 * as events and end in assignPlayer. controlsOn and controlsOff switch between editing and viewing
 * the same state, and a locked mission freezes part of it again.
 */
#include "frontend/SessionScreen.h"

#include <cstdio>

#include "app/AppFonts.h"
#include "campaign/LogisticsError.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndNet.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogisticsView.h"
#include "frontend/MPPlayerLights.h"
#include "frontend/PlayerNameObject.h"
#include "frontend/RepairPaint.h"
#include "frontend/Ticker.h"
#include "frontend/lButton.h"
#include "frontend/lEvents.h"
#include "frontend/lPort.h"
#include "frontend/lScrollTextObject.h"
#include "frontend/lTextObject.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aTimerManager.h"
#include "platform/Clock.h"

#include <algorithm>

SessionScreen* sessionScreen = nullptr;
MPPlayerLights* playerLights = nullptr;
void (*sessionStartHook)(const char*) = nullptr;

namespace {

// The spinners' and the toggles' places, by team and direction.
struct Place {
  int32_t x, y;
};
// Both tables share one index order: entries 0 and 1 belong to team 1, 2 and 3 to team 2, and an
// even index is the up arrow or the base with value 1. spinnerCallbacks and the art chosen in
// makeWidgets follow the same order, so change them together.
constexpr Place spinnerPlaces[4] = {{258, 387}, {258, 395}, {452, 387}, {452, 395}};
constexpr Place togglePlaces[4] = {{339, 268}, {377, 268}, {533, 268}, {571, 268}};

// The button callbacks take no arguments, so each direction and team needs its own function, and
// the screen is found through the global, which may be null.
void incrementTeam1RP() {
  if (sessionScreen != nullptr)
    sessionScreen->stepPoints(1, sessionPointsStep);
}
void decrementTeam1RP() {
  if (sessionScreen != nullptr)
    sessionScreen->stepPoints(1, -sessionPointsStep);
}
void incrementTeam2RP() {
  if (sessionScreen != nullptr)
    sessionScreen->stepPoints(2, sessionPointsStep);
}
void decrementTeam2RP() {
  if (sessionScreen != nullptr)
    sessionScreen->stepPoints(2, -sessionPointsStep);
}
constexpr aCallbackFunction spinnerCallbacks[4] = {incrementTeam1RP, decrementTeam1RP,
                                                   incrementTeam2RP, decrementTeam2RP};

void StartMissionCallback() {
  if (sessionScreen != nullptr)
    sessionScreen->startMission();
}

// A toggle of a technology base: the team's base follows and, on the host, everyone hears.
void techTabRoutine(aObject* object, aEvent* event) {
  auto* toggle = dynamic_cast<lToolButton*>(object);
  if (toggle == nullptr || event == nullptr || sessionScreen == nullptr)
    return;
  // Acts on the press, not the release. The toggle itself carries the team and the base in its two
  // user values, set in makeWidgets.
  if (event->eventType == aEventLeftDown) {
    sessionScreen->setTeamTechBase(toggle->userValue1, toggle->userValue2);
    if (frontEndNet != nullptr && frontEndNet->isHost())
      frontEndNet->sendTechBase(toggle->userValue1, toggle->userValue2);
  }
}

// Loads the pictures in turn and stops at the first failure, whose status is returned. A null gray
// or over name means the button has no such picture and is not an error.
int32_t setButtonArt(lButton* button, const char* up, const char* down, const char* gray,
                     const char* over) {
  int32_t status = button->setUpPicture(up);
  if (status == 0)
    status = button->setDownPicture(down);
  if (status == 0 && gray != nullptr)
    status = button->setGrayPicture(gray);
  if (status == 0 && over != nullptr)
    status = button->setOverPicture(over);
  return status;
}

// Makes a widget and shows it as a child of `parent`. It joins the parent only once init has
// succeeded; before that a failure deletes it here, so callers need only test for null.
template <class Widget>
Widget* makeWidget(aObject* parent, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* widget = new Widget;
  if (widget == nullptr)
    return nullptr;
  if (widget->init(x, y, width, height) != 0) {
    delete widget;
    return nullptr;
  }
  parent->addChild(widget);
  widget->ShowGUIWindow(1);
  return widget;
}

} // namespace

SessionScreen::~SessionScreen() { SessionScreen::destroy(); }

int32_t SessionScreen::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  if (lObject::init(x, y, width, height, name != nullptr ? name : "SessionScreen", nullptr) != 0)
    return logisticsFail(logisticsNoMemory, " Error initing session screen ");
  if (setBackground("logart\\ses_bk00.tga") != 0) {
    lObject::destroy();
    return logisticsFail(logisticsNoFile, " Error initing session screen ");
  }
  // The paint routine receives a plain object, so it is cast back to the screen before the
  // unassigned column is painted.
  setPaintRoutine([](aObject* object) {
    if (auto* screen = dynamic_cast<SessionScreen*>(object))
      screen->paintColumn();
  });
  if (const int32_t status = makeWidgets(); status != 0) {
    // makeWidgets can stop halfway; destroy takes down what was built and clears the members that
    // pointed to it.
    destroy();
    return status;
  }
  // Must follow makeWidgets, as the widgets have to exist by then. The screen stays hidden until
  // activate shows it.
  cancelMission();
  ShowGUIWindow(0);
  return 0;
}

int32_t SessionScreen::makeSwitchButtons() {
  // The screen's own switch button stands pressed; the exit button leaves the session.
  sessionButton = makeWidget<lToolButton>(this, 2, 16, 207, 18);
  exitButton = makeWidget<lToolButton>(this, 2, 34, 207, 18);
  if (sessionButton == nullptr || exitButton == nullptr)
    return logisticsFail(logisticsNoMemory, " Error initing session button on session screen ");
  if (setButtonArt(sessionButton, "bn_session.tga", "bg_session.tga", nullptr, "bh_session.tga") !=
          0 ||
      setButtonArt(exitButton, "bn_exit.tga", "bg_exit.tga", nullptr, "bh_exit.tga") != 0)
    return logisticsFail(logisticsNoFile, " Error initing session button art on session screen ");
  for (lToolButton* button : {sessionButton, exitButton})
    button->setEventRoutine(lScreenSwitchEventHandler);
  sessionButton->on = true;
  // Only the starting choice: activate sets this callback again for the kind of session.
  exitButton->callback()->setExec(ExitSessionScreen);
  return 0;
}

// Builds the widgets in groups and returns at the first failure, leaving the cleanup to init.
// Whatever other methods use without a null check, such as the spinners, toggles and names, is
// complete once this returns 0.
int32_t SessionScreen::makeWidgets() {
  if (const int32_t status = makeSwitchButtons(); status != 0)
    return status;
  mapButton = makeWidget<lButton>(this, 263, 209, 94, 19);
  if (mapButton == nullptr)
    return logisticsFail(logisticsNoMemory, " Error initing load button on session screen ");
  if (setButtonArt(mapButton, "logart\\ses_bh_map.tga", "logart\\ses_bg_map.tga",
                   "logart\\ses_bn_map.tga", "logart\\ses_bh_map.tga") != 0)
    return logisticsFail(logisticsNoFile, " Error initing load button art on session screen ");
  beginButton = makeWidget<lButton>(this, 478, 436, 94, 19);
  if (beginButton == nullptr)
    return logisticsFail(logisticsNoMemory, " Error initing session button on session screen ");
  if (setButtonArt(beginButton, "logart\\ses_bh_begin.tga", "logart\\ses_bg_begin.tga",
                   "logart\\ses_bn_begin.tga", "logart\\ses_bh_begin.tga") != 0)
    return logisticsFail(logisticsNoFile, " Error initing session button art on session screen ");
  beginButton->callback()->setExec(StartMissionCallback);
  mapButton->callback()->setExec(LoadMissionCallback);
  // Gray from the start, and neither controlsOn nor controlsOff changes that; they only switch the
  // map button.
  beginButton->setGray(true);

  team1Points = makeWidget<lTextObject>(this, 271, 388, 66, 14);
  team2Points = makeWidget<lTextObject>(this, 465, 388, 66, 14);
  if (team1Points == nullptr || team2Points == nullptr)
    return logisticsFail(logisticsNoMemory, " Error initing session screen ");
  // A description longer than its box scrolls, with its tab beside it.
  description = new lScrollTextObject;
  if (description == nullptr || description->init(383, 53, 220, 130, nullptr) != 0) {
    // Not yet anyone's child, so a description whose init failed has to be freed here.
    delete description;
    description = nullptr;
    return logisticsFail(logisticsNoMemory,
                         " Error initing mission description on session screen ");
  }
  addChild(description);
  description->setScrolling(true);
  description->ShowGUIWindow(1);
  for (lTextObject* field : {team1Points, team2Points}) {
    field->setFont(lgWhiteFont);
    field->setBackColor(16);
    field->initBuffer(8, lTextNotEditable);
    field->setStringBuffer("0");
  }

  for (int32_t i = 0; i < 4; ++i) {
    const bool up = i % 2 == 0;
    auto* spinner = makeWidget<lSpinnerButton>(this, spinnerPlaces[i].x, spinnerPlaces[i].y, 9, 7);
    if (spinner == nullptr ||
        setButtonArt(spinner, up ? "logart\\ses_bh_rpup.tga" : "logart\\ses_bh_rpdn.tga",
                     up ? "logart\\ses_bg_rpup.tga" : "logart\\ses_bg_rpdn.tga",
                     up ? "logart\\ses_bn_rpup.tga" : "logart\\ses_bn_rpdn.tga", nullptr) != 0)
      return logisticsFail(logisticsNoFile, " Error initing session button art on session screen ");
    spinner->setPressSound(lDefaultPressSound);
    spinners[static_cast<size_t>(i)] = spinner;

    const bool qy = i % 2 == 0;
    auto* toggle = makeWidget<lToolButton>(this, togglePlaces[i].x, togglePlaces[i].y, 39, 14);
    if (toggle == nullptr ||
        setButtonArt(toggle, qy ? "logart\\ses_bh_qy.tga" : "logart\\ses_bh_kesh.tga",
                     qy ? "logart\\ses_bg_qy.tga" : "logart\\ses_bg_kesh.tga", nullptr,
                     qy ? "logart\\ses_bh_qy.tga" : "logart\\ses_bh_kesh.tga") != 0)
      return logisticsFail(logisticsNoFile, " Error initing session button art on session screen ");
    // What techTabRoutine later reads back: for i = 3 the toggle stands for team 2 and base -1.
    toggle->userValue1 = i < 2 ? 1 : 2;
    toggle->userValue2 = qy ? 1 : -1;
    toggle->setPressSound(lDefaultPressSound);
    toggles[static_cast<size_t>(i)] = toggle;
  }

  for (int32_t i = 0; i < sessionMaxPlayers; ++i) {
    // Rows are 20 pixels apart, so the third name starts at y 394. activate puts the names back on
    // these same places.
    auto* name = makeWidget<PlayerNameObject>(this, 11, 354 + 20 * i, 160, 16);
    if (name == nullptr)
      return logisticsFail(logisticsNoMemory, " Error initing session screen ");
    char art[24];
    std::snprintf(art, sizeof art, "ses_p%i.tga", i + 1);
    // The stripe is optional: without its picture the name is still made. The loaded port is only
    // a source for the copy and is deleted right after it.
    if (lPort* stripe = repairpaint::loadArt(art); stripe != nullptr) {
      if (name->lport() != nullptr && name->lport()->frame() != nullptr)
        stripe->copyTo(name->lport()->frame(), 1, 1, 0);
      delete stripe;
    }
    // makeWidget has shown the name, but it has no player yet; activate shows as many as there are
    // players.
    name->ShowGUIWindow(0);
    names[static_cast<size_t>(i)] = name;
  }
  // Comes last because it walks all the fields, spinners, toggles and names.
  controlsOff();
  return 0;
}

void SessionScreen::destroy() {
  guiRemoveTimer(this, sessionTimer);
  // The global may already name another screen, so it is cleared only when it still points here.
  if (sessionScreen == this)
    sessionScreen = nullptr;
  // The lights, the help ticker and the chat window outlive the screen (logistics carries
  // them from screen to screen); they only leave its children.
  for (aObject* shared :
       {static_cast<aObject*>(playerLights), static_cast<aObject*>(controllerWidgets.ticker),
        static_cast<aObject*>(logView.chatWindow)})
    if (shared != nullptr && shared->parent() == this)
      removeChild(shared);
  // The members are cleared, not deleted, since the widgets were handed to the screen as children.
  // Clearing them also lets destroy run more than once, as it can after a failed init followed by
  // the destructor.
  sessionButton = exitButton = nullptr;
  mapButton = beginButton = nullptr;
  team1Points = team2Points = nullptr;
  description = nullptr;
  spinners = {};
  toggles = {};
  names = {};
  missionData = SessionMission{};
  missionPathText.clear();
  lObject::destroy();
}

// Prepares the screen for the players now in the session; `returning` marks a group coming back to
// it rather than a fresh start. With fewer than two players, or no session at all, it cancels
// instead.
void SessionScreen::activate(bool returning) {
  const std::vector<uint32_t> players =
      frontEndNet != nullptr ? frontEndNet->sessionPlayers() : std::vector<uint32_t>{};
  message.clear();
  if (players.size() < 2) {
    showMessage("");
    if (frontEndCancel != nullptr)
      frontEndCancel();
    return;
  }
  // frontEndNet needs no null check from here on: without it the player list would be empty and
  // the method would have returned above.
  const bool host = frontEndNet->isHost();
  pingUntil = clockMilliseconds() + sessionPingMs;
  sessionButton->setGray(false);
  sessionButton->on = true;
  exitButton->setGray(false);
  exitButton->on = false;
  exitButton->callback()->setExec(frontEndNet->lobbyGame() ? CancelToMPlayer : ExitSessionScreen);
  sessionButton->draw();
  exitButton->draw();
  cancelMission();
  for (PlayerNameObject* name : names) {
    name->ShowGUIWindow(0);
    name->setDraggable(false);
  }
  // Both teams and the unassigned count are emptied before the loop below assigns the players
  // anew.
  team1Slots = {};
  team2Slots = {};
  numPlayers = 0;
  numUnassigned = 0;
  // Only a fresh start by the host calls the other machines to this screen.
  if (host && !returning)
    frontEndNet->sendSwitchScreen();
  setTeamTechBase(1, 1);
  setTeamTechBase(2, -1);

  // Every machine lists the players in the same order: ascending ids.
  std::vector<uint32_t> sorted = players;
  std::sort(sorted.begin(), sorted.end());
  // Keeps the indexes below within the fixed ids and names arrays. The highest ids are the ones
  // left out.
  if (sorted.size() > sessionMaxPlayers)
    sorted.resize(sessionMaxPlayers);
  // The lights are made once and then shared between screens. If they cannot be made, the screen
  // works without them.
  if (playerLights == nullptr) {
    playerLights = new MPPlayerLights;
    if (playerLights != nullptr && playerLights->init() != 0) {
      delete playerLights;
      playerLights = nullptr;
    }
  }
  if (playerLights != nullptr) {
    // A child must leave its old parent before it joins this one; if it is already here, both
    // steps are skipped.
    if (playerLights->parent() != nullptr && playerLights->parent() != this)
      playerLights->parent()->removeChild(playerLights);
    if (playerLights->parent() == nullptr)
      addChild(playerLights);
    playerLights->ShowGUIWindow(1);
    playerLights->setNumPlayers(static_cast<int32_t>(sorted.size()));
  }
  ids = {};
  numPlayers = static_cast<int32_t>(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) {
    ids[i] = sorted[i];
    names[i]->setPlayerId(static_cast<int32_t>(sorted[i]));
    names[i]->moveTo(11, 354 + 20 * static_cast<int32_t>(i), -1);
    names[i]->ShowGUIWindow(1);
    // Team 0 means no team, the same value handleEvent passes for a name dropped outside the
    // slots.
    assignPlayer(sorted[i], 0, 0, true);
    if (playerLights != nullptr) {
      playerLights->setPlayerID(static_cast<int32_t>(i), sorted[i]);
      playerLights->setPlayerStatus(sorted[i], returning ? lightCheckedIn : lightPresent);
    }
  }
  // After a return even the host starts with the controls off.
  if (host && !returning)
    controlsOn();
  else
    controlsOff();
  awaitingReturn = returning;
  if (returning) {
    drawDescription(true, "");
    char text[256] = {};
    repairpaint::tableText(184, text, sizeof text);
    drawDescription(true, text);
    frontEndNet->sendPlayerReady();
    frontEndNet->markLocalReady();
    someoneCheckedIn();
  }
  missionTime.clear();
  // activate can run again on the same screen, so the earlier timer is removed before a new one is
  // added.
  guiRemoveTimer(this, sessionTimer);
  guiAddTimer(this, sessionTimer, sessionTimerMs, 0, 0, 0);
  ShowGUIWindow(1);
  draw();
}

// Makes the points, spinners, toggles, names and map button answer.
void SessionScreen::controlsOn() {
  controls = true;
  for (lTextObject* field : {team1Points, team2Points}) {
    // The text is taken out before initBuffer sets the field up again and is put back afterwards,
    // so a change of mode does not lose the points.
    const std::string text = field->getText();
    field->initBuffer(8, lTextDigits);
    field->setStringBuffer(text.c_str());
  }
  for (size_t i = 0; i < spinners.size(); ++i) {
    spinners[i]->callback()->setExec(spinnerCallbacks[i]);
    spinners[i]->setGray(false);
  }
  for (lToolButton* toggle : toggles)
    toggle->setEventRoutine(techTabRoutine);
  for (PlayerNameObject* name : names)
    name->setDraggable(true);
  mapButton->setGray(false);
  // Comes last because it takes back part of what was just enabled. With a locked mission the
  // names stay draggable and the map button stays live; only the points and bases freeze.
  if (missionData.lock && loaded)
    lockControls(true);
}

// The points fields keep their text but take no typing; the spinners and the technology toggles
// stop answering.
void SessionScreen::freezePointsAndBases() {
  for (lTextObject* field : {team1Points, team2Points}) {
    const std::string text = field->getText();
    field->initBuffer(8, lTextNotEditable);
    field->setStringBuffer(text.c_str());
  }
  for (lSpinnerButton* spinner : spinners) {
    // Graying is not relied on alone: the callback goes too, and controlsOn sets it again by
    // index.
    spinner->callback()->setExec(nullptr);
    spinner->setGray(true);
  }
  for (lToolButton* toggle : toggles)
    toggle->setEventRoutine(nullptr);
}

// Everything lockControls freezes, plus the names and the map button.
void SessionScreen::controlsOff() {
  controls = false;
  freezePointsAndBases();
  for (PlayerNameObject* name : names)
    name->setDraggable(false);
  mapButton->setGray(true);
}

void SessionScreen::lockControls(bool lock) {
  if (lock) {
    freezePointsAndBases();
    // A locked mission is played with the pair of bases activate starts from, so a choice made
    // earlier is undone here and then sent.
    setTeamTechBase(1, 1);
    setTeamTechBase(2, -1);
    if (frontEndNet != nullptr) {
      frontEndNet->sendTechBase(1, 1);
      frontEndNet->sendTechBase(2, -1);
    }
    return;
  }
  for (size_t i = 0; i < spinners.size(); ++i) {
    spinners[i]->callback()->setExec(spinnerCallbacks[i]);
    spinners[i]->setGray(false);
  }
  for (lToolButton* toggle : toggles)
    toggle->setEventRoutine(techTabRoutine);
}

// The base class draws first, because the texts are written straight onto the port and would
// otherwise be painted over.
void SessionScreen::draw() {
  lObject::draw();
  if (ownPort == nullptr || ownPort->frame() == nullptr)
    return;
  _pane* pane = ownPort->frame();
  if (medWhiteFont != nullptr) {
    if (loaded) {
      medWhiteFont->writeString(pane, 384, 199, missionData.missionName.c_str(), -1);
      medWhiteFont->writeString(pane, 384, 227, missionData.mapName.c_str(), -1);
    }
    char none[64] = {};
    // Without a time limit a line from the text table stands in its place.
    if (missionTime.empty())
      repairpaint::tableText(895, none, sizeof none);
    medWhiteFont->writeString(pane, 526, 199, missionTime.empty() ? none : missionTime.c_str(), -1);
  }
  if (lgWhiteFont != nullptr) {
    // What each player of a team gets.
    for (int32_t team = 1; team <= 2; ++team) {
      int32_t members = 0;
      // A slot holds a player's id, and 0 marks it empty.
      for (uint32_t id : team == 1 ? team1Slots : team2Slots)
        members += id != 0 ? 1 : 0;
      char text[16];
      // Whole-number division: 10000 points among 3 members show as 3333. An empty team divides by
      // 1 and so shows its full points.
      std::snprintf(text, sizeof text, "%d", teamPoints(team) / (members > 0 ? members : 1));
      lgWhiteFont->writeString(pane, team == 1 ? 343 : 537, 389, text, -1);
    }
  }
}

void SessionScreen::paintColumn() {
  // The unassigned column: its rows stand out from the column's ground.
  FillBox(31, 354, 198, 467, 16);
  // Uses the same 20-pixel step as the names: row 2 fills 395 to 408, under the name placed at y
  // 394.
  for (int32_t row = 0; row < numUnassigned; ++row)
    FillBox(31, int16_t(355 + 20 * row), 198, int16_t(368 + 20 * row), 18);
}

// Comparing with the last seen values catches changes to the points however they came about, and
// sends nothing while they stay the same.
void SessionScreen::pollPoints() {
  for (int32_t team = 1; team <= 2; ++team) {
    const int32_t points = teamPoints(team);
    int32_t& last = team == 1 ? lastTeam1Points : lastTeam2Points;
    if (points == last)
      continue;
    // Stored before the host check, so other machines keep track of the value as well but do not
    // send it.
    last = points;
    if (frontEndNet != nullptr && frontEndNet->isHost())
      frontEndNet->sendResourcePoints(team, points);
  }
}

void SessionScreen::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  if (event->eventType == aEventTimer && event->data1 == sessionTimer) {
    // With the session gone the timer has nothing left to do and removes itself.
    if (frontEndNet == nullptr) {
      guiRemoveTimer(this, sessionTimer);
    } else {
      // Until the deadline set by activate, every machine but the host pings on each tick.
      // Afterwards pingUntil becomes 0, which ends the pinging until the next activate.
      if (pingUntil != 0 && clockMilliseconds() < pingUntil) {
        if (!frontEndNet->isHost())
          frontEndNet->sendPing();
      } else {
        pingUntil = 0;
      }
      pollPoints();
      // A departure the session layer saw between two ticks leaves the screen too.
      dropDepartedPlayers();
    }
  } else if (event->eventType == lEventNameDrop) {
    // The cast is unchecked: whoever sends this event must put a PlayerNameObject, or null, in
    // spareWord.
    auto* name = static_cast<PlayerNameObject*>(event->spareWord);
    // These stay 0 when no slot is touched, which takes the player off the teams.
    int32_t team = 0;
    int32_t slot = 0;
    // Left, top, right and bottom of each slot, relative to the screen; the first three belong to
    // team 1, the others to team 2.
    static constexpr int32_t dropRects[6][4] = {{247, 306, 409, 324}, {247, 328, 409, 346},
                                                {247, 349, 409, 367}, {441, 306, 603, 324},
                                                {441, 328, 603, 346}, {441, 349, 602, 367}};
    if (name != nullptr) {
      // The name's stripe end (20 pixels) is what must touch a slot.
      const int32_t left = name->globalX() - globalX();
      const int32_t top = name->globalY() - globalY();
      const int32_t right = left + playerNameStripe;
      const int32_t bottom = top + name->height();
      for (int32_t i = 0; i < 6; ++i) {
        const int32_t* r = dropRects[i];
        // Touching edges count as a hit, and the first slot touched wins. A name 16 rows high
        // dropped at left 400, top 320 spans 400 to 420 and 320 to 336, touching the first two
        // slots of team 1, and goes to the first.
        if (left <= r[2] && right >= r[0] && top <= r[3] && bottom >= r[1]) {
          team = i < 3 ? 1 : 2;
          // For i = 4 this gives team 2, slot 1.
          slot = i % 3;
          break;
        }
      }
      assignPlayer(static_cast<uint32_t>(name->getPlayerId()), team, slot, false);
    }
  }
  // The base class gets every event, including the timer and drop events already handled above.
  lObject::handleEvent(event);
}
