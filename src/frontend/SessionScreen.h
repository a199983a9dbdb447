#pragma once
// The multiplayer game set-up screen (screen id 8): the host drags the players' names into two
// teams of at most three, chooses each team's technology base and resource points and the
// mission (a ".mpk" packet of the save folder, checked on every machine), and starts. Every
// other machine follows the host's choices through the game messages the host sends; their
// handlers call back into this screen. It also carries the player lights, the chat window and
// the help ticker while it is shown.

#include <array>
#include <cstdint>
#include <string>

#include "frontend/SessionMission.h"
#include "frontend/lObject.h"

class lButton;
class lScrollTextObject;
class lSpinnerButton;
class lTextObject;
class lToolButton;
class MPPlayerLights;
class PlayerNameObject;

inline constexpr int32_t sessionMaxPlayers = 6;
inline constexpr int32_t sessionTeamSlots = 3;
inline constexpr int16_t sessionTimer = 0;
inline constexpr int32_t sessionTimerMs = 500;
inline constexpr int32_t sessionPingMs = 3000;
inline constexpr int32_t sessionPointsStep = 1000;

// A name's status during a mission check.
enum SessionFileStatus : uint8_t {
  fileNotAnswered = 0,
  fileMissing = 1,
  fileFound = 2,
  fileNoCheck = 255
};

// Refusals and drops the screen counts (what arrived from the host but named no listed player,
// and a start asked with more players than the teams hold).
struct SessionDrops {
  uint64_t unknownPlayer = 0;
  uint64_t unknownReport = 0;
  uint64_t tooManyPlayers = 0;
  uint64_t unknownDeparture = 0;
};

class SessionScreen : public lObject {
public:
  SessionScreen() = default;
  ~SessionScreen() override;

  using lObject::init;
  // The screen at 640 x 480 with its widgets and background "ses_bk00.tga", hidden. 0, or the
  // coded failure (recorded through logisticsFail) with nothing kept.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;

  // Shows the screen for the session's players: after a mission (`returning`) it waits until
  // every player has reported back before the host gets the controls.
  void activate(bool returning);

  // Team 0 is the unassigned column; 1 and 2 the teams, slots 0-2. False (nothing changes,
  // counted) for an id the screen does not list.
  bool assignPlayer(uint32_t id, int32_t team, int32_t slot, bool noMessage);
  void checkGoodToGo();
  void setTeamTechBase(int32_t team, int32_t value);
  void setTeamPoints(int32_t team, int32_t points);
  // Host: the save folder's packet `name` (no extension); client: the base name the host sent,
  // opened in this machine's own save folder. A missing or damaged packet shows text 173 and
  // cancels the mission.
  void loadMission(const char* name);
  // False for an id the screen does not list (counted).
  bool fileReport(uint32_t id, bool hasFile);
  void cancelMission();
  void setMap(const char* name);
  int32_t someoneCheckedIn();
  void controlsOn();
  void controlsOff();
  void freezePointsAndBases();
  void lockControls(bool lock);
  // The filled slots of the local player's team (ownTeam) or of the other one.
  int32_t fillDPIDArray(uint32_t* ids, bool ownTeam) const;
  // The begin button: refused with a message while more players are listed than the teams
  // hold; else 40 goes out and this machine starts as every other does on receiving it.
  void startMission();
  // What 40 does on every machine: the timer stops, announcer 25, then the start hook.
  void startFromMessage(const char* packet);
  // The host's choice of packet confirmed on every machine: 39 goes out.
  void missionConfirmed();
  // Points up and down by 1000 (not below 0).
  void stepPoints(int32_t team, int32_t delta);
  // A player left the session: out of its team and the column, its name and light gone, a
  // running file check no longer waits for it. With no other player left the screen says so
  // and its OK leaves the session. False (counted) for an id the screen does not list.
  bool removePlayer(uint32_t id);
  // Removes every listed player the session no longer has (the timer's and a departure's
  // check); the count removed.
  int32_t dropDepartedPlayers();

  // ---- What tests and the other screens read.
  // The id in that slot, 0 when empty.
  uint32_t teamSlot(int32_t team, int32_t slot) const;
  int32_t teamOf(uint32_t id) const;
  bool lists(uint32_t id) const;
  int32_t playerCount() const { return numPlayers; }
  int32_t unassignedCount() const { return numUnassigned; }
  int8_t techBase(int32_t team) const { return team == 1 ? team1TechBase : team2TechBase; }
  int32_t teamPoints(int32_t team) const;
  bool beginActive() const;
  bool controlsAreOn() const { return controls; }
  bool checking() const;
  const std::string& missionPath() const { return missionPathText; }
  const SessionMission& mission() const { return missionData; }
  bool missionLoaded() const { return loaded; }
  PlayerNameObject* nameOf(uint32_t id) const;
  MPPlayerLights* lights() const;
  const std::string& lastMessage() const { return message; }
  const SessionDrops& drops() const { return dropCounts; }
  lScrollTextObject* descriptionArea() const { return description; }
  lToolButton* sessionSwitch() const { return sessionButton; }
  lToolButton* exitSwitch() const { return exitButton; }
  // 0 team 1 up, 1 team 1 down, 2 team 2 up, 3 team 2 down.
  lSpinnerButton* pointsSpinner(int32_t i) const { return spinners[size_t(i & 3)]; }
  // The paint routine: the unassigned column under the names.
  void paintColumn();

private:
  int32_t makeWidgets();
  void layOutUnassigned();
  void leaveTeam(uint32_t id);
  void showMessage(const std::string& text);
  void drawDescription(bool large, const char* line);
  void pollPoints();
  int32_t indexOf(uint32_t id) const;
  int32_t makeSwitchButtons();
  // Ends a file check once nobody is left to answer: names those without the file, or
  // confirms the mission.
  void reviewCheck();

  lToolButton* sessionButton = nullptr;
  lToolButton* exitButton = nullptr;
  lButton* mapButton = nullptr;
  lButton* beginButton = nullptr;
  lTextObject* team1Points = nullptr;
  lTextObject* team2Points = nullptr;
  lScrollTextObject* description = nullptr;
  std::array<lSpinnerButton*, 4> spinners{}; // team 1 up, down, team 2 up, down
  std::array<lToolButton*, 4> toggles{};     // team 1 Qy, Kesh, team 2 Qy, Kesh
  std::array<PlayerNameObject*, sessionMaxPlayers> names{};
  std::array<uint32_t, sessionMaxPlayers> ids{};
  int32_t numPlayers = 0;
  int32_t numUnassigned = 0;
  // Player ids by slot, 0 = empty.
  std::array<uint32_t, sessionTeamSlots> team1Slots{};
  std::array<uint32_t, sessionTeamSlots> team2Slots{};
  int8_t team1TechBase = 1;
  int8_t team2TechBase = -1;
  int32_t lastTeam1Points = 0;
  int32_t lastTeam2Points = 0;
  int64_t pingUntil = 0;
  bool controls = false;
  bool loaded = false;
  // After a mission: some player has not reported back yet.
  bool awaitingReturn = false;
  std::string missionPathText;
  std::string missionTime;
  SessionMission missionData;
  std::string message;
  SessionDrops dropCounts;
};

// The screen the controller made (null in a demo build or before it exists).
extern SessionScreen* sessionScreen;
// The lights row, made by the session screen and kept while logistics lives.
extern MPPlayerLights* playerLights;

// Screen id 8: multiplayer logistics ended, the session screen current and shown, activated
// for a new choice. 0.
int32_t setUpSessionScreen();
// The session screen after a mission: activated to wait for the players' return.
int32_t returnToSessionScreen();

// The map button: the load screen lists the mission packets; its action loads the chosen one
// here (LoadMPGame), its cancel comes back (CancelToSession).
void LoadMissionCallback();
// The exit button: the session left, multiplayer logistics ended, back to the connect screen.
void ExitSessionScreen();
// The exit button of a game started from an outside lobby: the program ends.
void CancelToMPlayer();
void LoadMPGame();
void CancelToSession();

// Deletes the screen and the lights (logistics ends: their heap goes).
void deleteSessionScreen();
// Multiplayer logistics ended before the screen is shown again; null does nothing.
extern void (*sessionEndMultiplayerHook)();

// Fills the game's session-screen entries (sessionScreenHooks) and the start hooks.
void installSessionScreenHooks();

// What the begin button and message 40 do on every machine beyond this screen: multiplayer
// logistics initialised, "<packet>.MPK" loaded as the campaign and the briefing shown. Filled
// by the logistics controller; null does nothing.
extern void (*sessionStartHook)(const char* packet);
