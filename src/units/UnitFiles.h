#pragma once
// What the unit kinds' type and profile readers share: the header that names the file's kind,
// the types a unit will make, and the inventory blocks of a unit profile.

#include <cstdint>
#include <functional>

class Mover;
class VarEzaFile;
class MasterComponent;

// 0 when the "Header" block's "FileType" is `expected`; the reader's code, or -1 for a file of
// another kind.
int32_t readFileType(VarEzaFile* file, const char* expected);

// An object type a unit will make (an explosion, a weapon's effect): loaded now, with what it
// makes, so the battle never waits for it.
void preloadUnitType(int32_t typeId);

// Called for each equipment and weapon item once it is set: 0, or a code that ends the read.
using ProfileItemPlaced =
    std::function<int32_t(int32_t index, const MasterComponent& component, bool weapon)>;

// Reads "InventoryInfo" and every "Item:N" block into the unit's inventory: equipment, then
// weapons (whose effect types are preloaded), then ammunition bins (an "Amount" may be written
// as a long or a byte; -1 is the component's full load). A profile with more weapons than the
// weapon-fire record can name is refused. 0, or the first failing step's code.
int32_t readProfileInventory(Mover* unit, VarEzaFile* file, const ProfileItemPlaced& placed);
