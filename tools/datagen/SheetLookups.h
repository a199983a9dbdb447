#pragma once
// The game's own picture lookups over a written game folder, for the contact sheets: the
// sprite manager and the appearance type list opened on its sprite folder, so each sheet cell
// shows the picture the game would show for it, never a copy of the rule.

#include <cstdint>
#include <string>

#include "render/SpriteManager.h"

class ArmAppearanceType;
class SpriteTree;
class VFXAppearanceType;

class SheetLookups {
public:
  explicit SheetLookups(const std::string& game);
  ~SheetLookups();
  SheetLookups(const SheetLookups&) = delete;
  SheetLookups& operator=(const SheetLookups&) = delete;

  // The type of that id as the game loads it; the generator fails when it does not load.
  SpriteTree& walker(uint32_t typeId);
  VFXAppearanceType& animated(uint32_t typeId);
  ArmAppearanceType& rotating(uint32_t typeId);

private:
  SpriteManager manager;
  std::string savedFolder, savedCdFolder;
};

// The parts of a walking machine, in the sprite tree's order (the generator's own walker
// headers keep their tables, so the tree's header stays out of the sheets).
enum SheetPart : int32_t { sheetLegs = 0, sheetTorso = 1, sheetLeftArm = 2, sheetRightArm = 3 };

// One cell of a walking machine: the shape number in each part file (legs, torso, left arm,
// right arm) and whether it is drawn mirrored, as the sprite tree chooses them.
struct WalkerPicture {
  int32_t number[4];
  int32_t mirror[4];
};
WalkerPicture walkerPicture(SpriteTree& tree, int32_t gesture, double facing);
