// The data view: one own unit's damage diagram, pilot or crew, effectiveness bar and payload.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ai/VornRider.h"
#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/File.h"
#include "draw/BlitShape.h"
#include "gui/GuiGlobals.h"
#include "gui/aButton.h"
#include "gui/aFont.h"
#include "gui/aTextScroll.h"
#include "mission/MissionHooks.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"
#include "mission/TacticalMapDiagram.h"
#include "mission/TacticalMapViewRules.h"
#include "units/GroundVehicle.h"
#include "world/BaseObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

constexpr uint32_t noDiagramFile = 0xFAAF0010u;
constexpr uint32_t noDiagramMemory = 0xFAAF0011u;
constexpr int32_t dataModeSound = 71;
constexpr int32_t nameLineY = 84;

// Wider than hasDiagram: SetID also accepts units that have no diagram, while drawDataView asks
// for both.
Mover* asMover(GameObject* object) {
  if (object == nullptr || !isUnitClass(object->getObjectClass()))
    return nullptr;
  return static_cast<Mover*>(object);
}

bool hasDiagram(GameObject* object) {
  return object != nullptr && (object->getObjectClass() == BattleVornClass ||
                               object->getObjectClass() == GroundVehicleClass);
}

std::string text(int32_t number) {
  char buffer[256];
  cLoadString(number + languageOffset, buffer, sizeof buffer);
  return buffer;
}

// The crew shown for a vehicle: its pilot, then the pilots riding in its seats.
std::vector<VornRider*> vehicleCrew(Mover& unit) {
  // The position in this list is the picture index: SetID loads crewPictures[k] for entry k, and
  // drawDataView builds the list again and pairs them by the same k. Seats without a rider are
  // skipped, not kept as gaps.
  std::vector<VornRider*> crew;
  if (auto* pilot = dynamic_cast<VornRider*>(unit.getPilot()))
    crew.push_back(pilot);
  if (unit.getObjectClass() == GroundVehicleClass) {
    auto& vehicle = static_cast<GroundVehicle&>(unit);
    // A negative count reads no seat, and a too large one stops at the end of the seat array.
    const int32_t seats = std::clamp(vehicle.numSeatSlots, 0, maxGroundVehicleSeats);
    for (int32_t k = 0; k < seats; ++k)
      if (auto* rider = dynamic_cast<VornRider*>(vehicle.seatSlots[k]))
        crew.push_back(rider);
  }
  // Callers index crewPictures with the list's positions unchecked, so the list must not outgrow
  // it.
  if (crew.size() > size_t(crewPictureCount))
    crew.resize(crewPictureCount);
  return crew;
}

// A picture of the art folder (TGA, or GIF by its bytes); a missing one leaves the picture
// empty: the view then simply shows none.
void loadArtPicture(aPort& picture, const char* name) {
  // Emptied first, so each early return below leaves no picture and callers can simply test
  // frame().
  picture.destroy();
  if (name == nullptr || *name == '\0')
    return;
  File file;
  const std::string path = std::string(artPath) + name;
  if (file.open(path.c_str(), fileModeRead) != 0)
    return;
  const int32_t length = file.getLength();
  if (length <= 0) {
    file.close();
    return;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  const bool read = file.read(bytes.data(), length) == length;
  file.close();
  if (!read)
    return;
  // The first three bytes decide the format, not the name's ending; the size test keeps the
  // compare inside the buffer.
  const bool gif = bytes.size() >= 3 && std::memcmp(bytes.data(), "GIF", 3) == 0;
  const int32_t result = gif ? picture.initFromGif(bytes.data(), bytes.size())
                             : picture.initFromTga(bytes.data(), bytes.size());
  if (result != 0)
    picture.destroy();
}

// A background of the data view; when it cannot be had, its place is only cleared so that no
// earlier diagram shows through.
void copyPicture(aObject* panel, const char* name, int32_t x, int32_t y) {
  // The picture is read from disk on each call and dropped on return, which is why drawDataView
  // comes here only while dataDirty is set.
  aPort picture;
  loadArtPicture(picture, name);
  if (picture.frame() != nullptr && picture.width() > 0 && panel->port() != nullptr)
    picture.copyTo(panel->port()->frame(), x, y, 0);
  else
    panel->FillBox(static_cast<int16_t>(x), static_cast<int16_t>(y), tacticalPanelWidth - 5,
                   paletteClickTop - 23, panelBackground);
}

void writeCentred(aObject* panel, aFont* font, int32_t y, const std::string& line) {
  if (font == nullptr || panel->port() == nullptr)
    return;
  const int32_t width = font->width(line.c_str());
  font->writeString(panel->port()->frame(), tacticalMapCentreX - width / 2, y, line.c_str(), -1);
}

void placeButton(aButton* button, int32_t x, int32_t y) {
  if (button != nullptr)
    button->moveTo(x, y, 0);
}

void showButton(aButton* button, bool show) {
  if (button != nullptr)
    button->ShowGUIWindow(show ? 1 : 0);
}

void setPictures(aButton* button, const char* up, const char* down, const char* gray) {
  if (button == nullptr)
    return;
  button->setUpPicture(up);
  button->setDownPicture(down);
  button->setGrayPicture(gray);
}

// The data buttons are toggles: the one of the mode shown stays pressed.
void markPressed(aButton* button, bool pressed) {
  if (auto* toggle = dynamic_cast<aToolButton*>(button)) {
    toggle->pushed = pressed ? 1 : 0;
    toggle->draw();
  }
}

} // namespace

// The unit is kept as a part number and looked up at each use, so no pointer to it is held between
// frames. A negative number means no unit, and a part that is no longer found gives null.
GameObject* TacticalMap::dataObject() {
  if (dataUnitId < 0 || objectList == nullptr)
    return nullptr;
  return dynamic_cast<GameObject*>(objectList->findObjectFromPart(dataUnitId));
}

// Changes the mode but does not draw the view: dataDirty makes the next drawDataView repaint the
// background as well. The button marks come before the test for an unchanged mode because they
// must be corrected even then. A nonzero quiet leaves out the sound, for mode changes the player
// did not ask for.
void TacticalMap::SetDataDisplayMode(int8_t mode, int32_t quiet) {
  // A click on the mode already shown flips its toggle; the marks are put right again.
  markPressed(frontButton, mode == dataFrontArmour);
  markPressed(rearButton, mode == dataRearArmour);
  markPressed(payloadButton, mode == dataPayload);
  if (mode == dataMode)
    return;
  dataMode = mode;
  dataDirty = 1;
  if (quiet == 0 && missionHooks.playEffect != nullptr)
    missionHooks.playEffect(dataModeSound);
}

// The three button routines get no panel passed in; they reach it through terrainTacticalMap and
// do nothing while there is none.
void ArmorFrontButton() {
  if (terrainTacticalMap != nullptr)
    terrainTacticalMap->SetDataDisplayMode(dataFrontArmour, 0);
}

void RearButton() {
  if (terrainTacticalMap != nullptr)
    terrainTacticalMap->SetDataDisplayMode(dataRearArmour, 0);
}

void PayloadButton() {
  if (terrainTacticalMap != nullptr)
    terrainTacticalMap->SetDataDisplayMode(dataPayload, 0);
}

// Chooses the unit shown. Outside the data view the number is just stored, unchecked, and no art
// is loaded. In the data view the old crew pictures are dropped first, and dataUnitId changes only
// once the part has proved to be a unit; then buttons, pictures and diagram are set up for its
// kind and the view is drawn.
void TacticalMap::SetID(int32_t partId) {
  GameObject* object = nullptr;
  if (objectList != nullptr)
    object = dynamic_cast<GameObject*>(objectList->findObjectFromPart(partId));
  if (displayType != tacmapData) {
    dataUnitId = partId;
    return;
  }
  dataDirty = 1;
  for (aPort& picture : crewPictures)
    picture.destroy();
  Mover* unit = asMover(object);
  if (unit == nullptr)
    return;
  dataUnitId = partId;
  // The full background goes down first and covers the previous unit's diagram, name and crew.
  if (port() != nullptr)
    dataBackground.copyTo(port()->frame(), 0, 0, 0);
  helpDirty = 1;
  const std::vector<char> name = diagramFileName(*unit);
  if (name.empty()) {
    // Infantry and plain movers have no diagram: the view stays empty for them.
    damageShape.clear();
    // For such a unit drawDataView takes its empty branch: it clears the picture box and hides the
    // text view.
    draw();
    return;
  }
  if (unit->getObjectClass() == BattleVornClass) {
    // A walker shows three buttons, so front and payload move apart to 15 and 86 with rear between
    // them; a vehicle has two, at 33 and 75.
    setPictures(frontButton, "mfddbh01.tga", "mfddbg01.tga", "mfddbn01.tga");
    placeButton(frontButton, 15, 204);
    placeButton(payloadButton, 86, 204);
    showButton(rearButton, true);
    if (auto* pilot = dynamic_cast<VornRider*>(unit->getPilot()))
      loadArtPicture(crewPictures[0], pilot->picture);
  } else {
    setPictures(frontButton, "mfddbh00.tga", "mfddbg00.tga", "mfddbn00.tga");
    placeButton(frontButton, 33, 204);
    placeButton(payloadButton, 75, 204);
    showButton(rearButton, false);
    // The rear mode may be left over from a walker shown before. A vehicle has no rear view, so it
    // falls back to the front, without a sound.
    if (dataMode == dataRearArmour)
      SetDataDisplayMode(dataFrontArmour, 1);
    const std::vector<VornRider*> crew = vehicleCrew(*unit);
    for (size_t k = 0; k < crew.size(); ++k)
      loadArtPicture(crewPictures[k], crew[k]->picture);
  }

  const std::string path = std::string(artPath) + name.data() + ".shp";
  File file;
  if (file.open(path.c_str(), fileModeRead) != 0) {
    Fatal(noDiagramFile, "Unable to open damage display shape file");
    return;
  }
  const int32_t length = file.getLength();
  std::vector<uint8_t> table;
  if (length > 0) {
    table.resize(static_cast<size_t>(length));
    // A short read empties the table, and an empty table for a file that has a length is what the
    // test after the close takes as failure. A file of length 0 passes that test and leaves
    // damageShape empty.
    if (file.read(table.data(), length) != length)
      table.resize(0);
  }
  file.close();
  if (length > 0 && table.empty()) {
    Fatal(noDiagramMemory, "Not enough memory for damage display shape file");
    return;
  }
  damageShape = std::move(table);
  draw();
}

// Draws the data and mission views before the base class's part. The map and salvage views are not
// drawn here; display handles them through drawMapView and UpdateSalvage.
void TacticalMap::draw() {
  if (!IsShowing())
    return;
  if (displayType == tacmapData)
    drawDataView();
  else if (displayType == tacmapMission)
    drawMissionView();
  aObject::draw();
}

void TacticalMap::drawDataView() {
  if (port() == nullptr)
    return;
  // Read before the views are redrawn and put back near the end, so the player's place in the list
  // survives the repeated redraw.
  const int32_t scrolled = textView != nullptr ? textView->firstVisiblePixel() : 0;
  GameObject* object = dataObject();
  Mover* unit = hasDiagram(object) ? asMover(object) : nullptr;
  if (unit == nullptr) {
    FillBox(14, 42, 44, 76, panelBackground);
    if (textView != nullptr)
      textView->ShowGUIWindow(0);
    return;
  }
  const bool walker = unit->getObjectClass() == BattleVornClass;
  if (!walker && dataMode == dataRearArmour)
    SetDataDisplayMode(dataFrontArmour, 1);

  if (dataMode == dataFrontArmour || dataMode == dataRearArmour) {
    // Colours and parts are renewed on each draw so that fresh damage shows; the background
    // picture and the outline are laid down only when dataDirty asks for it.
    GetColors();
    if (dataDirty != 0) {
      dataDirty = 0;
      copyPicture(this, unit->getTeam() == homeTeam ? "mfddwn01.tga" : "mfddwn03.tga", 6, 93);
      const int32_t armour = diagramArmourCount(*unit);
      const int32_t internal = diagramInternalCount(*unit);
      // A walker's outline lies after the rear view's base frame: with 11 armour and 8 internal
      // locations it is frame 20, the base being 19. A vehicle's outline is the frame numbered by
      // its internal count.
      const int32_t outline = walker ? armour + internal + 1 : internal;
      if (diagramHasFrame(damageShape, outline))
        AG_shape_draw(port()->frame(), damageShape.data(), damageShape.size(), outline, diagramX,
                      diagramY);
    }
    if (textView != nullptr)
      textView->ShowGUIWindow(0);
    DrawParts();
  } else {
    if (dataDirty != 0) {
      dataDirty = 0;
      copyPicture(this, "mfddwn02.tga", 6, 93);
    }
    if (textView != nullptr)
      textView->ShowGUIWindow(1);
    drawWeapons();
  }
  DrawBar();

  if (walker) {
    // A walker without such a pilot gets the area cleared, so the former pilot's picture and bars
    // do not stay.
    auto* pilot = dynamic_cast<VornRider*>(unit->getPilot());
    if (pilot != nullptr)
      drawPilot(pilot);
    else
      FillBox(6, 42, 136, 76, panelBackground);
  } else {
    FillBox(6, 42, 136, 76, panelBackground);
  }
  if (textView != nullptr) {
    textView->setFirstVisiblePixel(scrolled);
    textView->PositionScrollTab();
    textView->draw();
  }

  if (walker) {
    const float tonnage = unit->getTonnage();
    // The range is tested before the cast because converting a float that does not fit an int32_t
    // is undefined. A NaN fails the comparisons and gives 0 tons too.
    const int32_t tons = tonnage > 0.0f && tonnage < 1.0e6f ? static_cast<int32_t>(tonnage) : 0;
    const std::string weightClass = text(weightClassText(tons)).substr(0, 9);
    const std::string format = text(129);
    char line[256];
    // The format comes from the string table, so it is used only if its placeholders are two
    // strings and an integer; otherwise the built-in one keeps snprintf from reading wrong
    // arguments.
    std::snprintf(line, sizeof line,
                  formatMatches(format.c_str(), "ssi") ? format.c_str() : "%s %s %iT",
                  unit->getIfaceName(), weightClass.c_str(), static_cast<int>(tons));
    writeCentred(this, blueFont, nameLineY, line);
  } else {
    writeCentred(this, blueFont, nameLineY, unit->getIfaceName());
    const std::vector<VornRider*> crew = vehicleCrew(*unit);
    const int32_t h = greenFont != nullptr ? greenFont->height() : 0;
    for (size_t m = 0; m < crew.size(); ++m) {
      // Pictures stand side by side, 35 pixels apart, while each name also moves up a line. With a
      // font height of 8 the names start at (10, 166), (45, 156) and (80, 146), so a long name
      // does not run into the next.
      const int32_t k = static_cast<int32_t>(m);
      if (crewPictures[m].frame() != nullptr && crewPictures[m].width() > 0)
        crewPictures[m].copyTo(port()->frame(), 10 + 35 * k, 196, 0);
      if (greenFont != nullptr && crew[m]->name != nullptr)
        greenFont->writeString(port()->frame(), 10 + 35 * k, 166 - (h + 2) * k, crew[m]->name, -1);
    }
  }
}
