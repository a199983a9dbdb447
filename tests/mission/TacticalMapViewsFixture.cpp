/*
 * Prepares the tactical map panel for headless view tests and turns what a view shows into
 * comparable text. SetUp replaces shared state (art path, pilot skill limits, sound hooks and,
 * where absent, the panel and the objectives' names) and TearDown undoes it, with ownPanel and
 * ownNames recording what was put in here. The base fixture comes up first and goes down last,
 * because its folder is used in between.
 */
#include "TacticalMapViewsFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "app/AppFonts.h"
#include "gui/GuiGlobals.h"
#include "gui/aButton.h"
#include "gui/aTextFonts.h"
#include "gui/aTextScroll.h"
#include "mission/MissionHooks.h"
#include "world/Mover.h"
#include "world/MoverRules.h"

void TacticalMapViewsFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(InterfaceFixture::SetUp());
  useFonts(fonts->table);
  whiteFont = fonts->table[fontRowWhite][0];
  greenFont = fonts->table[fontRowGreen][0];
  blueFont = fonts->table[fontRowBlue][0];
  savedArtPath = artPath;
  const std::string art = (folder.path / "data" / "art").string() + "/";
  ASSERT_LT(art.size(), sizeof artPath);
  std::strcpy(artPath, art.c_str());
  savedSkills[0] = MinPilotSkill;
  savedSkills[1] = MaxPilotSkill;
  MinPilotSkill = 0.0f;
  MaxPilotSkill = 100.0f;

  // The recorders are static so that the lambdas reach them without a capture, which also means
  // they hold the previous test's sounds until cleared.
  effects.clear();
  bites.clear();
  missionHooks.playEffect = [](int32_t effect) { effects.push_back(effect); };
  missionHooks.playAnnouncer = [](int32_t bite) { bites.push_back(bite); };

  map = terrainTacticalMap;
  if (map == nullptr) {
    // Set before init, so that TearDown still frees the panel when the assertion below ends SetUp
    // early.
    ownPanel = true;
    map = new TacticalMap;
    ASSERT_EQ(map->init(0, 0), 0);
    terrainTacticalMap = map;
  }
  // The pictures shown are the views' own drawing: no backgrounds, no button art.
  map->dataBackground.destroy();
  map->missionBackground.destroy();
  for (const char* name : {"mfddwn01.tga", "mfddwn02.tga", "mfddwn03.tga"})
    std::filesystem::remove(folder.path / "data" / "art" / name);
  // The destroyed look the panel's start gives its table.
  std::fill(std::begin(map->destroyedTable), std::end(map->destroyedTable), uint8_t(255));
  map->destroyedTable[230] = map->destroyedTable[232] = 19;
  map->FillBox(0, 0, tacticalPanelWidth - 1, tacticalPanelHeight - 1, 16);
  // The objectives' names, when the panel did not load them.
  static char typeNames[5][16] = {"Invisible", "Primary", "Secondary", "Other", "Invalid"};
  static char statusNames[4][16] = {"Incomplete", "Success", "Failure", "Invalid Status"};
  // Only the first entry is tested, so the names count as all loaded or all absent. The arrays
  // above are static because the global tables keep pointing into them after SetUp returns.
  if (typeString[0] == nullptr) {
    ownNames = true;
    for (int32_t i = 0; i < 5; ++i)
      typeString[i] = typeNames[i];
    for (int32_t i = 0; i < 4; ++i)
      statusString[i] = statusNames[i];
  }
  map->ShowGUIWindow(1);
}

void TacticalMapViewsFixture::TearDown() {
  if (ownPanel) {
    map->destroy();
    delete map;
    terrainTacticalMap = nullptr;
  }
  if (ownNames) {
    std::fill(std::begin(typeString), std::end(typeString), nullptr);
    std::fill(std::begin(statusString), std::end(statusString), nullptr);
  }
  missionHooks.playEffect = nullptr;
  missionHooks.playAnnouncer = nullptr;
  std::strcpy(artPath, savedArtPath.c_str());
  MinPilotSkill = savedSkills[0];
  MaxPilotSkill = savedSkills[1];
  InterfaceFixture::TearDown();
}

Mover* TacticalMapViewsFixture::ownUnitOfClass(int32_t objectClass) const {
  for (Mover* unit : ownUnits())
    if (unit->getObjectClass() == objectClass)
      return unit;
  return nullptr;
}

std::vector<std::string> TacticalMapViewsFixture::lines(const aScrollTextObject* view) {
  std::vector<std::string> out;
  const char* text = view != nullptr ? view->text() : nullptr;
  if (text == nullptr)
    return out;
  for (const char* p = text; *p != '\0';) {
    // A line's first byte is its colour: the bytes 14, 'A', 'B', newline give "14:AB". The cast
    // keeps colours above 127 from coming out negative.
    const uint8_t colour = static_cast<uint8_t>(*p++);
    const char* end = std::strchr(p, '\n');
    if (end == nullptr)
      end = p + std::strlen(p);
    out.push_back(std::to_string(colour) + ":" + std::string(p, end));
    // A newline at the very end of the text adds no empty line.
    p = *end == '\n' ? end + 1 : end;
  }
  return out;
}

std::string TacticalMapViewsFixture::portText(aObject* window) const {
  std::string text;
  aPort* port = (window != nullptr ? window : map)->port();
  if (port == nullptr || port->frame() == nullptr)
    return text;
  const _window* pixels = port->frame()->window;
  // wnd_x1 and wnd_y1 are the last valid indexes, hence the <= here and the row stride of wnd_x1 +
  // 1.
  for (int32_t y = 0; y <= pixels->wnd_y1; ++y) {
    text += std::to_string(y) + ":";
    int32_t x = 0;
    while (x <= pixels->wnd_x1) {
      const uint8_t colour = pixels->buffer[size_t(y) * size_t(pixels->wnd_x1 + 1) + size_t(x)];
      int32_t run = 1;
      // The bound is tested before the pixel, so a run stops at the row's end. Pixels 16 16 16 53
      // give "16*3 53*1".
      while (x + run <= pixels->wnd_x1 &&
             pixels->buffer[size_t(y) * size_t(pixels->wnd_x1 + 1) + size_t(x + run)] == colour)
        ++run;
      text += " " + std::to_string(colour) + "*" + std::to_string(run);
      x += run;
    }
    text += "\n";
  }
  return text;
}
