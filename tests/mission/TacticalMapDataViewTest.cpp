/*
 * Checks the tactical map's data view, which shows one unit as an armour diagram from the front or
 * rear, or as a payload list. A test picks the unit with SetID, which builds the diagram's shape
 * table, and chooses the mode by a button or SetDataDisplayMode; draw then fills the location
 * colours and the port or text view that the test reads. Damage is written straight into the
 * unit's fields, so it has to be in place before draw. The later tests cover the payload list's
 * sections, colours and heading marks, and the font characters it uses for Kesh weapons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/GoldenText.h"
#include "TacticalMapViewsFixture.h"
#include "ai/VornRider.h"
#include "draw/ShapeTable.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "gui/aTextScroll.h"
#include "mission/TacticalMapControls.h"
#include "world/BaseObject.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"

namespace {

using testsupport::matchesGoldenText;

// Adds a walker and a ground vehicle of the player's to the views fixture and puts the map in its
// data view, where SetID builds a diagram at once.
class TacticalMapDataViewTest : public TacticalMapViewsFixture {
protected:
  void SetUp() override {
    // A failed ASSERT in the base returns only from the base's SetUp, so it is checked here before
    // the map and units are used.
    ASSERT_NO_FATAL_FAILURE(TacticalMapViewsFixture::SetUp());
    walker = ownUnitOfClass(BattleVornClass);
    vehicle = ownUnitOfClass(GroundVehicleClass);
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(vehicle, nullptr);
    map->displayType = tacmapData;
  }

  // A walker with a known state: a destroyed front plate, worn and damaged ones, a destroyed
  // arm structure and a rear plate at a quarter; its pilot wounded twice.
  void damageWalker() {
    // Each fraction leads to a colour checked below: an empty plate gives 25, three quarters 242,
    // a half 235, and the rear plate's quarter 239.
    walker->armorLocations[0].armor = 0.0f;
    walker->armorLocations[2].armor = walker->armorLocations[2].maxArmor * 0.75f;
    walker->armorLocations[3].armor = walker->armorLocations[3].maxArmor * 0.5f;
    walker->armorLocations[9].armor = walker->armorLocations[9].maxArmor * 0.25f;
    // The damage state alone makes this structure count as destroyed; its remaining points are
    // left as they were.
    walker->bodyLocations[4].damageState = 2;
    walker->bodyLocations[1].curInternalStructure =
        walker->bodyLocations[1].maxInternalStructure * 0.8f;
    walker->bodyLocations[6].curInternalStructure =
        walker->bodyLocations[6].maxInternalStructure * 0.3f;
    // The ASSERT after the cast leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    auto* pilot = dynamic_cast<VornRider*>(walker->getPilot());
    ASSERT_NE(pilot, nullptr);
    pilot->wounds = 2.0f;
    pilot->rank = 2;
    const float skills[4] = {40.0f, 100.0f, 0.0f, 75.0f};
    for (int32_t s = 0; s < 4; ++s)
      pilot->skillValues[s] = skills[s];
  }

  Mover* walker = nullptr;
  Mover* vehicle = nullptr;
};

TEST_F(TacticalMapDataViewTest, AWalkersDiagramShowsItsFrontRearAndPayload) {
  ASSERT_NO_FATAL_FAILURE(damageWalker());
  map->SetID(walker->partId);
  EXPECT_EQ(map->dataObject(), walker);
  // Front shells, rear plates, cores, the rear outline and the front outline.
  EXPECT_EQ(shapeTableCount(map->damageShape.data(), map->damageShape.size()), 11 + 8 + 2);
  // The location colours are worked out while drawing, so they can be read only after this call.
  map->draw();
  EXPECT_EQ(map->locationColour[0], 25);
  EXPECT_EQ(map->locationColour[2], 242);
  EXPECT_EQ(map->locationColour[3], 235);
  EXPECT_EQ(map->locationColour[9], 239);
  // Structure colours follow the 11 armour colours, so body location 1 is at index 12. At 80
  // percent it gets 11, destroyed location 4 gets 25, and location 6 at 30 percent gets 235.
  EXPECT_EQ(map->locationColour[11 + 1], 11);
  EXPECT_EQ(map->locationColour[11 + 4], 25);
  EXPECT_EQ(map->locationColour[11 + 6], 235);
  EXPECT_TRUE(matchesGoldenText("mission/golden", "tacmap_data_walker_front", portText()));

  RearButton();
  map->draw();
  EXPECT_TRUE(matchesGoldenText("mission/golden", "tacmap_data_walker_rear", portText()));

  PayloadButton();
  map->draw();
  EXPECT_TRUE(map->textView->IsShowing());
  EXPECT_TRUE(
      matchesGoldenText("mission/golden", "tacmap_data_walker_payload", portText(map->textView)));
  // One sound for each of the two button presses that changed the mode; SetID and the draws add
  // none.
  EXPECT_EQ(effects, (std::vector<int32_t>{71, 71}));
}

TEST_F(TacticalMapDataViewTest, AVehicleInRearModeComesBackToItsFrontQuietly) {
  // Written directly, past SetDataDisplayMode, to stand for a rear view left over from a unit
  // shown before.
  map->dataMode = dataRearArmour;
  map->SetID(vehicle->partId);
  EXPECT_EQ(map->dataMode, dataFrontArmour);
  EXPECT_TRUE(effects.empty());
  // A vehicle has no rear view to offer, so its button is hidden along with the return to the
  // front.
  EXPECT_FALSE(map->rearButton->IsShowing());
  // Five plates and the outline right after them (frame I).
  EXPECT_EQ(shapeTableCount(map->damageShape.data(), map->damageShape.size()), 6);
  vehicle->armorLocations[1].armor = 0.0f;
  map->draw();
  EXPECT_TRUE(matchesGoldenText("mission/golden", "tacmap_data_vehicle", portText()));

  // The mode asked again, directly: still front, still silent.
  map->dataMode = dataRearArmour;
  // This time no SetID follows the change, so it is draw itself that has to bring the mode back.
  map->draw();
  EXPECT_EQ(map->dataMode, dataFrontArmour);
  EXPECT_TRUE(effects.empty());
}

TEST_F(TacticalMapDataViewTest, ModeButtonsSoundOnlyOnAChange) {
  // The view is already in front mode, so the press changes nothing and stays silent.
  ArmorFrontButton();
  EXPECT_TRUE(effects.empty());
  PayloadButton();
  PayloadButton();
  // The mode does change here, but with 1 as the second argument it does so without a sound,
  // leaving only the one from the first payload press.
  map->SetDataDisplayMode(dataRearArmour, 1);
  EXPECT_EQ(effects, (std::vector<int32_t>{71}));
  EXPECT_EQ(map->dataMode, dataRearArmour);
}

TEST_F(TacticalMapDataViewTest, OutsideTheDataViewSetIDOnlyRemembersTheUnit) {
  map->displayType = tacmapMap;
  // The unit is remembered but no shape table is built; that happens when SetID is called again in
  // the data view.
  map->SetID(walker->partId);
  EXPECT_EQ(map->dataObject(), walker);
  EXPECT_TRUE(map->damageShape.empty());
  // Nothing that is not a unit replaces the data unit.
  map->displayType = tacmapData;
  map->SetID(walker->partId);
  map->SetID(999999);
  EXPECT_EQ(map->dataObject(), walker);
}

TEST_F(TacticalMapDataViewTest, InfantryHasNoDiagramAndShowsTheEmptyView) {
  // The player's units are searched after the enemy's and overwrite the find, so an own squad is
  // preferred where there is one.
  Mover* squad = nullptr;
  for (Mover* unit : enemyUnits())
    if (unit->getObjectClass() == ZozazudidClass)
      squad = unit;
  for (Mover* unit : ownUnits())
    if (unit->getObjectClass() == ZozazudidClass)
      squad = unit;
  if (squad == nullptr)
    GTEST_SKIP() << "the sample mission has no infantry";
  // The walker's diagram is built first, so that the empty shape afterwards shows that SetID
  // cleared it.
  map->SetID(walker->partId);
  map->SetID(squad->partId);
  EXPECT_EQ(map->dataObject(), squad);
  EXPECT_TRUE(map->damageShape.empty());
  // Shown on purpose, so that draw has something to hide.
  map->textView->ShowGUIWindow(1);
  map->draw();
  EXPECT_FALSE(map->textView->IsShowing());
  // The buffer is stored row by row, so this is the pixel in column 20 of row 60; the cast makes
  // the product a size_t.
  EXPECT_EQ(map->port()->frame()->window->buffer[size_t(60) * tacticalPanelWidth + 20], 16);
}

TEST_F(TacticalMapDataViewTest, TheFramesADiagramLacksAreLeftOut) {
  map->SetID(walker->partId);
  // A table of only the first three shells: no cores, no outlines.
  std::vector<uint8_t> table = map->damageShape;
  const int32_t count = shapeTableCount(table.data(), table.size());
  ASSERT_GT(count, 3);
  // The table's frame count stands in bytes 4 to 7, low byte first, so these two lines cut it to 3
  // while the shape data stays in place.
  table[4] = 3;
  table[5] = table[6] = table[7] = 0;
  map->damageShape = table;
  // More locations than the colours hold are cut to them: 11 armour, 37 structure.
  std::vector<BodyLocation> bodies(100);
  std::vector<ArmorLocation> plates(200);
  for (BodyLocation& body : bodies) {
    body.maxInternalStructure = 10;
    body.curInternalStructure = 5.0f;
  }
  for (ArmorLocation& plate : plates) {
    plate.maxArmor = 10;
    plate.armor = 10.0f;
  }
  // The walker's own arrays and counts are kept, because the oversized ones belong to this test's
  // vectors.
  BodyLocation* ownBodies = walker->bodyLocations;
  ArmorLocation* ownPlates = walker->armorLocations;
  const int8_t bodyCount = walker->numBodyLocations;
  const uint8_t plateCount = walker->numArmorLocations;
  walker->bodyLocations = bodies.data();
  // 100 still fits the signed 8-bit count and 200 the unsigned one, while both are far above the
  // 37 and 11 that the colours hold.
  walker->numBodyLocations = 100;
  walker->armorLocations = plates.data();
  walker->numArmorLocations = 200;
  for (int8_t mode : {dataFrontArmour, dataRearArmour, dataPayload}) {
    map->SetDataDisplayMode(mode, 1);
    map->draw();
  }
  // Has to happen before the vectors go out of scope, or the walker would be left pointing at
  // freed memory when the fixture is torn down.
  walker->bodyLocations = ownBodies;
  walker->numBodyLocations = bodyCount;
  walker->armorLocations = ownPlates;
  walker->numArmorLocations = plateCount;
  // Full plates, 10 of 10, give 11; structure at 5 of 10 gives 235 in every remaining place, up to
  // the last colour.
  for (int32_t i = 0; i < 11; ++i)
    EXPECT_EQ(map->locationColour[i], 11) << i;
  for (int32_t i = 11; i < locationColourCount; ++i)
    EXPECT_EQ(map->locationColour[i], 235) << i;
  EXPECT_EQ(map->destroyedTable[0], 255);
  // With no table at all, draw only has to return; nothing is checked after it.
  map->damageShape.clear();
  map->SetDataDisplayMode(dataFrontArmour, 1);
  map->draw();
}

// Adds the payload list's setup to the data view fixture: a walker with known ranges, damage and
// ammunition, and the line number of each section heading.
class TacticalMapPayloadTest : public TacticalMapDataViewTest {
protected:
  // Weapons 21 (12 damage), 25 (1), 22 (4.25) and 20 (5) of the sample walker at 75, 75.5,
  // 150 and 151 m; 20 is Kesh technology; 22 is damaged and 25 has no rounds left.
  void arm() {
    // The ranges sit on both sides of the section limits: 75 is still short, 75.5 is already
    // medium, 150 is still medium and 151 is long.
    const struct {
      int32_t id;
      float range;
    } rows[] = {{21, 75.0f}, {25, 75.5f}, {22, 150.0f}, {20, 151.0f}};
    for (const auto& row : rows)
      MasterComponentList[row.id].range[3] = row.range;
    MasterComponentList[20].faction = 1;
    // Weapons are a run of numWeapons inventory entries from firstWeaponIndex, not the whole
    // inventory.
    for (int32_t w = walker->firstWeaponIndex();
         w < walker->firstWeaponIndex() + walker->numWeapons; ++w)
      if (walker->inventory[w].masterID == 22)
        walker->inventory[w].damage = 1;
    for (int32_t a = 0; a < walker->numAmmoTypes; ++a) {
      if (walker->ammoTypes[a].masterID == 33)
        walker->ammoTypes[a].total = 0;
      // 5 of 11 rounds is neither full nor empty; its line comes out in colour 242, against 239
      // for the type with none left.
      if (walker->ammoTypes[a].masterID == 30) {
        walker->ammoTypes[a].total = 5;
        walker->ammoTypes[a].start = 11;
      }
    }
  }
  void showPayload() {
    // The mode is set first and silently, so that SetID and draw already work on the payload list.
    map->SetDataDisplayMode(dataPayload, 1);
    map->SetID(walker->partId);
    map->draw();
  }
  std::vector<int32_t> marks() const {
    std::vector<int32_t> out;
    for (int32_t k = 0; k < 4; ++k)
      out.push_back(map->textView->markLine(k));
    return out;
  }
};

TEST_F(TacticalMapPayloadTest, WeaponsFallIntoTheirRangeSectionsInKeyOrder) {
  ASSERT_NO_FATAL_FAILURE(arm());
  showPayload();
  // Each entry is the line's colour, a colon and its text. The only long-range line carries
  // character 31 because arm() made that weapon Kesh, where the others have a brace or a bar.
  const std::vector<std::string> expected = {
      "31:Short",          "12:{    HBeam",      "31:Medium",
      "242:|    LRack",    "239:|    Slug",      "31:Long",
      "12:\x1f    LBeam",  "31:Sensors & Ammo",  "12:    Couch",
      "12:    Sensors",    "12:    Recycler",    "12:    Reactor",
      "239:  LRAm",        "239:    [0 rounds]", "242:  SlugAm",
      "242:    [5 rounds]"};
  EXPECT_EQ(lines(map->textView), expected);
  EXPECT_EQ(marks(), (std::vector<int32_t>{0, 2, 5, 7}));
  EXPECT_EQ(map->textView->markColor(0), 14);
  EXPECT_EQ(map->textView->markColor(3), 20);
}

TEST_F(TacticalMapPayloadTest, AnUnarmedUnitShowsTheHeadingsOneAfterAnother) {
  walker->numWeapons = 0;
  walker->numAmmoTypes = 0;
  // 255 stands for no item in a slot, so the last section has nothing to list either.
  for (uint8_t& item : walker->specialItems)
    item = 255;
  showPayload();
  EXPECT_EQ(lines(map->textView),
            (std::vector<std::string>{"31:Short", "31:Medium", "31:Long", "31:Sensors & Ammo"}));
  // Empty sections keep their headings, so the four marks fall on consecutive lines.
  EXPECT_EQ(marks(), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(TacticalMapPayloadTest, UnlimitedAmmunitionAndBrokenEquipment) {
  // A disabled item and a heavily damaged one are both listed in colour 239, while the untouched
  // recycler keeps 12.
  walker->inventory[walker->specialItems[1]].disabled = 1;
  walker->inventory[walker->specialItems[0]].damage = 200;
  showPayload();
  const std::vector<std::string> shown = lines(map->textView);
  auto has = [&](const std::string& line) {
    return std::find(shown.begin(), shown.end(), line) != shown.end();
  };
  EXPECT_TRUE(has("239:    Couch"));
  EXPECT_TRUE(has("239:    Sensors"));
  EXPECT_TRUE(has("12:    Recycler"));
  // The energy weapons' 9999 rounds are no ammunition line.
  for (const std::string& line : shown)
    EXPECT_EQ(line.find("9999"), std::string::npos) << line;
  EXPECT_TRUE(has("12:    [120 rounds]"));
}

} // namespace

namespace {

// The payload list marks Kesh weapons with characters 29 to 31: every sample font draws them,
// each as its own mark.
TEST_F(TacticalMapDataViewTest, TheSampleFontsDrawThreeDistinctKeshMarks) {
  for (int32_t row : {fontRowWhite, fontRowGreen, fontRowBlue})
    for (int32_t size = 0; size < fontColumnCount; ++size) {
      aFont* font = fonts->table[row][size];
      ASSERT_NE(font, nullptr);
      // Started anew for each font, since the marks need to differ only within one font.
      std::vector<std::vector<uint8_t>> marks;
      for (unsigned char c = 29; c <= 31; ++c) {
        EXPECT_GT(font->width(c), 0) << int(c);
        aPort cell;
        ASSERT_EQ(cell.init(16, 24), 0);
        // The cell is filled with one value first, so a glyph that draws nothing leaves all 384
        // pixels at 16 and fails the count below.
        std::fill_n(cell.frame()->window->buffer, 16 * 24, uint8_t(16));
        font->writeChar(cell.frame(), 0, 0, c);
        std::vector<uint8_t> pixels(cell.frame()->window->buffer,
                                    cell.frame()->window->buffer + 16 * 24);
        EXPECT_NE(std::count(pixels.begin(), pixels.end(), uint8_t(16)), 16 * 24) << int(c);
        for (const std::vector<uint8_t>& other : marks)
          EXPECT_NE(pixels, other) << int(c);
        marks.push_back(pixels);
      }
    }
}

} // namespace
