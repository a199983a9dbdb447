// The unit bar's windows: a unit's icon (its unit found by part id when asked, its diagram
// and pilot picked by SetID), the lance icons and the salvage list.

#include <algorithm>
#include <cstdio>
#include <string>

#include "ai/VornRider.h"
#include "core/File.h"
#include "gui/GuiGlobals.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "world/BaseObject.h"
#include "world/Commander.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectType.h"

namespace {

constexpr int32_t lanceIconWidth = 37;
constexpr int32_t lanceIconHeight = 13;
// The same resting row that PlaceButtons and the shuffle use; the three constants must agree or
// the icons would jump.
constexpr int32_t lanceIconTop = 2;

} // namespace

bool loadArtPicture(aPort* port, const char* name) {
  if (port == nullptr || name == nullptr)
    return false;
  File probe;
  // A nonzero result means the open failed, so false is returned only after both the art folder
  // and the bare name have been tried.
  if (probe.open((std::string(artPath) + name).c_str(), fileModeRead) != 0 &&
      probe.open(name, fileModeRead) != 0)
    return false;
  // The probe is closed before the port reads the picture by name for itself.
  probe.close();
  return port->init(name) == 0;
}

Mover* aVornIcon::unit() const {
  // The cast also gives null for a part that is not a Mover, so callers need just one check.
  return unitId >= 0 ? dynamic_cast<Mover*>(getMoverFromPartId(unitId)) : nullptr;
}

void aVornIcon::SetID(int32_t id) {
  unitId = id;
  Mover* mover = unit();
  numLocations = mover != nullptr ? std::clamp<int32_t>(mover->numBodyLocations, 0, 127) : 0;
}

void FriendlyVornIcon::SetID(int32_t id) {
  aVornIcon::SetID(id);
  Mover* mover = unit();
  // The id is already stored by now, but the pictures, offsets and point stay as they were.
  if (mover == nullptr || !isUnitClass(mover->objectClass))
    return;
  const int32_t number = mover->type != nullptr ? mover->type->IconNumber : 0;
  char file[32];
  // The unit class picks the diagram's file and its place in the icon: number 7 reads "mi07" for a
  // BattleVornClass unit and "vi7" for the others.
  if (mover->objectClass == BattleVornClass) {
    offsetX = 2;
    offsetY = 14;
    std::snprintf(file, sizeof file, "mi%02i", number);
  } else {
    offsetX = 14;
    offsetY = 14;
    std::snprintf(file, sizeof file, "vi%i", number);
  }
  loadArtPicture(objectPort, "guiub00.tga");
  loadShapes(file);
  if (auto* rider = dynamic_cast<VornRider*>(mover->getPilot());
      rider != nullptr && rider->picture != nullptr)
    loadPortrait(rider->picture);
  MoverGroup* group = mover->getGroup();
  // sortKey reads this flag to put the icon at the front of its lance.
  if (group != nullptr && group->getPoint() == mover)
    point = 1;
  lastRedraw = 0;
  // Drawn at once, after the background, shapes and portrait that it needs have been loaded.
  draw();
}

int32_t LanceIcon::init(int32_t lanceNumber) {
  const int32_t status = aObject::init(0, lanceIconTop, lanceIconWidth, lanceIconHeight);
  lance = lanceNumber;
  char star[24];
  std::snprintf(star, sizeof star, "guiubf%i.tga", lanceNumber + 1);
  // The order must match LancePiece, by which display picks the pieces. The star differs by lance:
  // lance 0 uses guiubf1.tga.
  const char* const files[5] = {star, "guiub01.tga", "guiub02.tga", "guiub03.tga", "guiub04.tga"};
  // A missing piece leaves a gap in the icon rather than ending the mission.
  for (int32_t i = 0; i < 5; ++i) {
    // Frees the piece of an earlier init before making the new one.
    delete pieces[i];
    pieces[i] = new aPort;
    if (!loadArtPicture(pieces[i], files[i])) {
      delete pieces[i];
      pieces[i] = nullptr;
    }
  }
  group = HomeCommander != nullptr ? HomeCommander->getGroup(lanceNumber) : nullptr;
  // An id of -1 marks a lance without a group; ShowTest keeps such an icon hidden.
  groupId = group != nullptr ? group->getId() : -1;
  return status;
}

int32_t LanceIcon::getNumActiveMovers() {
  auto* bar = dynamic_cast<aVornBar*>(parent());
  // An icon not yet attached to a bar falls back to the interface's bar.
  if (bar == nullptr && theInterface != nullptr)
    bar = theInterface->unitBar;
  if (bar == nullptr)
    return 0;
  int32_t active = 0;
  for (int32_t i = 0; i < bar->count; ++i)
    if (FriendlyVornIcon* icon = bar->buttons[i];
        icon != nullptr && icon->active != 0 && icon->lanceNumber == groupId)
      ++active;
  return active;
}

void LanceIcon::ShowTest() { ShowGUIWindow(group != nullptr && getNumActiveMovers() > 0 ? 1 : 0); }

void aSalvageIcon::add(GameObject* object) {
  if (object == nullptr)
    return;
  // The list is searched by part id, so adding an object again changes nothing.
  if (std::find(salvage.begin(), salvage.end(), object->partId) == salvage.end())
    salvage.push_back(object->partId);
}
