/*
 * Builds a closed stage for the mission results screen and reads back what it draws. SetUp writes
 * flat-coloured pictures and a string table to a temporary folder, then points the program's
 * globals at teams, unit lists, fonts and a scenario that belong to the test; TearDown unhooks
 * them again. In between, a test adds objectives, units and pilots, shows the screen and steps it
 * frame by frame. Time is MouseTicks, moved on by hand, so no run depends on a real clock. The
 * finished frame is compared as text made of palette indexes.
 */
#include "ResultsScreenFixture.h"

#include <cstdio>
#include <cstring>

#include "app/AppFonts.h"
#include "app/Strings.h"
#include "draw/Tga.h"
#include "gui/CursorThread.h"
#include "gui/GuiGlobals.h"
#include "gui/aPort.h"
#include "mission/MissionHooks.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace resultstest {

// The hook lambdas in SetUp capture nothing, so what they record and what they answer has to live
// in static members. SetUp resets all four, or one test would see the sounds and game kind of the
// one before.
std::vector<int32_t> ResultsScreenFixture::effects;
std::vector<int32_t> ResultsScreenFixture::bites;
bool ResultsScreenFixture::multiplayerGame = false;
bool ResultsScreenFixture::lobbyGame = false;

namespace {

// Width, height and colour of each picture; the marks carry a one-pixel frame of colour 1 so
// that their place shows.
struct Picture {
  const char* name;
  int32_t width;
  int32_t height;
  uint8_t colour;
};
// Apart from the frames, a picture has a single colour, so an index found in the frame tells which
// picture was drawn there.
constexpr Picture pictures[] = {
    {"mr_bkgd.tga", 560, 444, backgroundColour},
    {"mrm_bkgd.tga", 560, 444, multiplayerBackgroundColour},
    {"mr_ms00.tga", 200, 30, successArtColour},
    {"mr_mf00.tga", 200, 30, failureArtColour},
    {"mrm_ms00.tga", 200, 30, multiplayerSuccessColour},
    {"mr_ms01.tga", 107, 18, 43},
    {"mr_ms02.tga", 107, 18, 44},
    {"mr_mf01.tga", 107, 18, 45},
    {"mr_mf02.tga", 107, 18, 46},
    {"mfddbg04.tga", 11, 11, 47},
    {"mfddbg05.tga", 11, 11, 48},
    {"mrm_bkgd00.tga", 328, 11, 51},
    {"mrm_bkgd01.tga", 328, 11, 52},
    {"guimr08.tga", 10, 10, 3},
    {"guimr07.tga", 10, 10, 2},
};

constexpr const char* strings = "112\tGreen\n113\tRegular\n114\tVeteran\n115\tElite\n"
                                "182\tFriendly\n183\tEnemy\n"
                                "854\tDead\n855\tInjured\n856\tActive\n"
                                "864\tBonus Objectives\n865\tNo Salvage Recovered\n"
                                "866\tSecondary Objectives\n867\tRP\n";

// Battlefield stripes 80 pixels wide in colours 100 to 114, so darkening shows as halving.
void paintBattlefield(aObject* object) {
  // The step of two keeps neighbouring stripes apart even after halving: columns 0 to 79 get 100
  // and 80 to 159 get 102, which darken to 50 and 51.
  aPort* port = object->port();
  for (int32_t y = 0; y < port->height(); ++y)
    for (int32_t x = 0; x < port->width(); ++x)
      port->bits()[y * port->width() + x] = static_cast<uint8_t>(100 + 2 * (x / 80));
}

} // namespace

void ResultsScreenFixture::writeArt() {
  for (const Picture& picture : pictures) {
    std::vector<uint8_t> pixels(size_t(picture.width) * picture.height, picture.colour);
    // The width picks out the marks: the 10 and 11 pixel pictures get the frame, while the next
    // wider ones, at 107, stay flat. A 10 by 10 mark ends up with 36 frame pixels around 64 of its
    // own colour.
    if (picture.width <= 11)
      for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
          if (x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1)
            pixels[size_t(y) * picture.width + x] = 1;
    // An all-black palette is enough, because the tests look at indexes and not at the colours
    // they stand for.
    VFX_RGB palette[256] = {};
    const std::string path = (folder.path / picture.name).string();
    ASSERT_EQ(writeTGA8Bit(path.c_str(), pixels.data(), uint32_t(picture.width),
                           uint32_t(picture.height), palette),
              0);
  }
}

void ResultsScreenFixture::writeStrings() {
  const auto path = folder.writeText("strings.txt", strings);
  ASSERT_EQ(LoadStringTable(path.string().c_str()), 0);
}

void ResultsScreenFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
  useFonts(fonts->table);
  ASSERT_FALSE(folder.path.empty());
  ASSERT_NO_FATAL_FAILURE(writeArt());
  ASSERT_NO_FATAL_FAILURE(writeStrings());
  savedArtPath = artPath;
  const std::string art = folder.path.string() + "/";
  // The length must be strictly below the buffer size, since strcpy also writes the closing zero.
  ASSERT_LT(art.size(), guiPathSize);
  std::strcpy(artPath, art.c_str());

  // The row gives the colour and the second index the size: 2 is large, 1 medium and 0 the plain
  // font.
  lgWhiteFont = fonts->table[fontRowWhite][2];
  medWhiteFont = fonts->table[fontRowWhite][1];
  whiteFont = fonts->table[fontRowWhite][0];
  redFont = fonts->table[fontRowRed][0];
  greenFont = fonts->table[fontRowGreen][0];
  greyFont = fonts->table[fontRowGrey][0];
  yellowFont = fonts->table[fontRowYellow][0];
  blueFont = fonts->table[fontRowBlue][0];
  medBlueFont = fonts->table[fontRowBlue][1];

  // Darkening level 7 of seven halves every index; the other tables change nothing.
  darkeningTables.resize(14 * 256);
  // Table 13 is the last of the 14 and turns 100 into 50, and 101 into 50 as well, because the
  // division drops the remainder. Tables 0 to 12 map an index to itself, so darkening through one
  // of them leaves the stripes unchanged.
  for (int32_t t = 0; t < 14; ++t)
    for (int32_t i = 0; i < 256; ++i)
      darkeningTables[size_t(t) * 256 + i] = static_cast<uint8_t>(t == 13 ? i / 2 : i);
  darkening.numBitmapHazeLevels = 7;
  darkening.numFadeTables = 14;
  darkening.fadeTables = darkeningTables.data();
  gamePalette = &darkening;

  savedMax = MaxPilotSkill;
  savedMin = MinPilotSkill;
  savedSensor = SensorSkill;
  std::memcpy(savedScale, WarriorRankScale, sizeof savedScale);
  MaxPilotSkill = 100.0f;
  MinPilotSkill = 0.0f;
  SensorSkill = 2.0f;
  // The last bound lies above the maximum skill of 100 set just before. The scale has to be in
  // place before addPilot calls calcRank.
  const float scale[4] = {60.0f, 70.0f, 85.0f, 101.0f};
  std::memcpy(WarriorRankScale, scale, sizeof scale);

  MouseTicks = 1000;
  effects.clear();
  bites.clear();
  multiplayerGame = false;
  lobbyGame = false;
  // Starting from default hooks drops whatever an earlier test installed; only the four set here
  // are then active.
  missionHooks = MissionHooks{};
  missionHooks.playEffect = [](int32_t effect) { effects.push_back(effect); };
  missionHooks.playAnnouncer = [](int32_t bite) { bites.push_back(bite); };
  missionHooks.multiplayer = [] { return multiplayerGame; };
  missionHooks.lobbyGame = [] { return lobbyGame; };

  home.alignment = 1;
  enemy.alignment = -1;
  homeTeam = &home;
  keshVornList = &keshList;
  aurelPactVornList = &aurelList;

  fakeScenario = new Scenario;
  // Slot 0 stays empty and pilots start at index 1, which is why addPilot counts one less than the
  // vector's size.
  fakeScenario->warriors.push_back(nullptr);
  scenario = fakeScenario;
  scenarioResult = 4;
  mission = &controller;
}

void ResultsScreenFixture::TearDown() {
  // The screen goes without ending the fake scenario: the test deletes it itself.
  scenario = nullptr;
  // The screen may already have been deleted during the test, so the pointer is checked with
  // isLive before it is followed.
  if (screen != nullptr && aObject::isLive(screen)) {
    screen->destroy();
    delete screen;
  }
  screen = nullptr;
  if (battlefield != nullptr && aObject::isLive(battlefield)) {
    // It leaves the window before it is deleted, so that the window keeps no pointer to a dead
    // child.
    screenWindow->removeChild(battlefield);
    battlefield->destroy();
    delete battlefield;
  }
  battlefield = nullptr;
  // The lists and units are the test's: nothing of them is freed by the world's code.
  keshList.head = keshList.tail = nullptr;
  aurelList.head = aurelList.tail = nullptr;
  for (StandInUnit& unit : units) {
    unit.armorLocations = nullptr;
    unit.numArmorLocations = 0;
    unit.pilot = nullptr;
    unit.next = nullptr;
  }
  for (VornRider* pilot : pilots) {
    // The name lies in a string held by names, the team is a member of the fixture and the vehicle
    // an element of units. The pilot owns none of them, so they are detached before the delete.
    pilot->name = nullptr;
    pilot->team = nullptr;
    pilot->vehicle = nullptr;
    delete pilot;
  }
  pilots.clear();
  units.clear();
  delete fakeScenario;
  fakeScenario = nullptr;
  mission = nullptr;
  scenarioResult = 0;
  homeTeam = nullptr;
  keshVornList = aurelPactVornList = nullptr;
  missionHooks = MissionHooks{};
  darkening.fadeTables = nullptr;
  darkening.numFadeTables = 0;
  darkening.numBitmapHazeLevels = 0;
  gamePalette = nullptr;
  MaxPilotSkill = savedMax;
  MinPilotSkill = savedMin;
  SensorSkill = savedSensor;
  std::memcpy(WarriorRankScale, savedScale, sizeof savedScale);
  lgWhiteFont = medWhiteFont = whiteFont = redFont = greenFont = greyFont = yellowFont = blueFont =
      medBlueFont = nullptr;
  UnloadStringTable();
  std::strcpy(artPath, savedArtPath.c_str());
  EventsToMissionResultsScreen = 0;
  // The base goes last, because the steps above still use its window.
  GuiFixture::TearDown();
}

// Objectives go in twice: first as file blocks through reset, then with their raw status written
// over the record. In the unsigned block a status of -1 would read 4294967295; the second pass
// puts back the -1.
void ResultsScreenFixture::setObjectives(const std::vector<ObjectiveSetup>& objectives) {
  std::vector<ScenarioObjectiveBlock> entries;
  for (const ObjectiveSetup& objective : objectives) {
    ScenarioObjectiveBlock entry;
    entry.name = objective.name;
    entry.type = static_cast<uint32_t>(objective.type);
    entry.status = static_cast<uint32_t>(objective.status);
    entry.points = objective.points;
    entries.push_back(entry);
  }
  fakeScenario->objectives.reset(entries.data(), static_cast<int32_t>(entries.size()));
  // Statuses outside the file's range are set as a script would.
  for (size_t i = 0; i < objectives.size() && i < size_t(objectiveRecords); ++i)
    fakeScenario->objectives.record(int32_t(i)).status = objectives[i].status;
}

// The bonus goes into the record just past the counted objectives, and the count is not raised
// here. With three objectives it takes index 3, so set the objectives first; a second call at the
// same count overwrites the first bonus.
void ResultsScreenFixture::addBonus(int32_t points) {
  ObjectiveRecord& bonus = fakeScenario->objectives.record(fakeScenario->objectives.count());
  bonus.name = "Drop-Weight 20 Tons Under Maximum";
  bonus.type = 3;
  bonus.status = 1;
  bonus.points = points;
}

// Appends at the tail, so a list keeps the order in which the test added its units; in an empty
// list the unit becomes head as well as tail.
void ResultsScreenFixture::linkUnit(StandInUnit& unit, bool kesh) {
  ObjectQueueNode& list = kesh ? keshList : aurelList;
  unit.next = nullptr;
  if (list.tail != nullptr)
    list.tail->next = &unit;
  else
    list.head = &unit;
  list.tail = &unit;
}

StandInUnit* ResultsScreenFixture::addUnit(bool kesh, int32_t unitClass, int32_t status,
                                           int32_t localIndex, int32_t marine) {
  // The lists, the pilots and the caller all keep this unit's address, so units must be a
  // container that does not move its elements as it grows.
  StandInUnit& unit = units.emplace_back();
  unit.objectClass = unitClass;
  unit.setAwake(1);
  unit.status = status;
  unit.setLocalMoverIndex(localIndex);
  unit.marine = marine;
  unit.alignment = kesh ? -1 : 1;
  linkUnit(unit, kesh);
  return &unit;
}

VornRider* ResultsScreenFixture::addPilot(const PilotSetup& entry) {
  StandInUnit* unit = addUnit(!entry.home, entry.unitClass, entry.unitStatus, entry.localIndex);
  unit->label = std::string(entry.name) + "'s unit";
  unit->setAwake(entry.awake ? 1 : 0);
  unit->setCommanderId(entry.commander);
  auto* pilot = new VornRider;
  names.emplace_back(entry.name);
  // The pilot points straight at the characters in names. A short string can hold them inside the
  // string object itself, so these elements must not move either.
  pilot->name = names.back().data();
  pilot->team = entry.home ? &home : &enemy;
  pilot->alignment = static_cast<int8_t>(entry.home ? 1 : -1);
  pilot->vehicle = unit;
  unit->pilot = pilot;
  for (int32_t j = 0; j < 4; ++j) {
    pilot->skillValues[j] = entry.skills[j];
    // The same skill is kept again as an int8_t, so set-up values must not exceed 127.
    pilot->skills[j] = static_cast<int8_t>(entry.skills[j]);
    pilot->skillPoints[j] = entry.points[j];
  }
  pilot->calcRank();
  pilot->status = entry.status;
  pilot->wounds = entry.wounds;
  pilot->kills[0][1] = entry.kills;
  pilots.push_back(pilot);
  fakeScenario->warriors.push_back(pilot);
  // The empty slot 0 is not counted: with two pilots the vector holds three entries and this gives
  // 2.
  fakeScenario->numWarriors = static_cast<uint32_t>(fakeScenario->warriors.size() - 1);
  return pilot;
}

MissionResultsScreen* ResultsScreenFixture::makeScreen() {
  screen = new MissionResultsScreen;
  // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
  // The screen is handed back even when init fails, and TearDown destroys it.
  EXPECT_EQ(screen->init(), 0);
  controller.resultsScreen = screen;
  return screen;
}

MissionResultsScreen* ResultsScreenFixture::showScreen() {
  battlefield = new aObject;
  EXPECT_EQ(battlefield->init(0, 0, guitest::screenW, guitest::screenH), 0);
  paintBattlefield(battlefield);
  // The battlefield is in the window before the screen is activated, so there is already a picture
  // to lie behind it.
  screenWindow->addChild(battlefield);
  MissionResultsScreen* made = makeScreen();
  EXPECT_EQ(made->activate(), 0);
  return made;
}

// Children are drawn in index order, so a later one covers an earlier one. The count is read again
// on each pass, in case drawing changes it.
void ResultsScreenFixture::composeFrame() {
  for (int32_t i = 0; i < screenWindow->numberOfChildren(); ++i)
    screenWindow->child(i)->display();
}

// A nextRevealTick of 0 means the reveal is over. Each pass draws and then moves the clock by one
// tick, and the limit of 2000 keeps a reveal that does not end from hanging the test. The last
// call draws the settled state, and is the only one if nothing was left to reveal.
void ResultsScreenFixture::runReveal(MissionResultsScreen* shown) {
  for (int32_t pass = 0; pass < 2000 && shown->nextRevealTick != 0; ++pass) {
    composeFrame();
    ++MouseTicks;
  }
  composeFrame();
}

void ResultsScreenFixture::pressEscape(MissionResultsScreen* shown) {
  aEvent key;
  key.eventType = aEventKeyDown;
  key.keyCode = 27;
  aDeliverEvent(shown, &key);
}

// Describes the frame as bands of equal rows, each row as runs of hexadecimal colour and length.
// If rows 0 to 9 hold 80 pixels of 100 and then 80 of 102, their line is "0-9: 64*80 66*80".
std::string ResultsScreenFixture::frameText() const {
  std::string text;
  std::string previous;
  int32_t first = 0;
  auto flush = [&](int32_t last) {
    char range[32];
    std::snprintf(range, sizeof range, "%d-%d:", first, last);
    text += range + previous + "\n";
  };
  for (int32_t y = 0; y < displayHeight; ++y) {
    std::string row;
    int32_t x = 0;
    while (x < displayWidth) {
      const uint8_t colour = pixelAt(x, y);
      int32_t run = 1;
      while (x + run < displayWidth && pixelAt(x + run, y) == colour)
        ++run;
      char token[16];
      std::snprintf(token, sizeof token, " %02x*%d", colour, run);
      row += token;
      x += run;
    }
    if (y == 0) {
      previous = row;
    } else if (row != previous) {
      // The band is written while previous and first still describe it; only then do they move on
      // to the new row.
      flush(y - 1);
      previous = row;
      first = y;
    }
  }
  // A band is otherwise written only when a different row follows, so the last one needs its own
  // call. A frame of equal rows gives just this line.
  flush(displayHeight - 1);
  return text;
}

} // namespace resultstest
