// Which writer adds the class blocks of a planned type.

#include "ObjectTypeBlocks.h"

// Picks the writer by class number, with classes that share a writer grouped on one case. The
// blocks are added to the text objectTypeText has begun, behind the common values. Each class in
// the sample plan has a case here.
void writeTypeClassBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  switch (planned.typeNum) {
  case 2:
    writeVornTypeBlocks(planned, ovt);
    break;
  case 3:
    writeGroundVehicleTypeBlocks(planned, ovt);
    break;
  case 4:
  case 8:
    writeEffectTypeBlocks(planned, ovt);
    break;
  case 6:
  case 17:
    writeLaserTypeBlocks(planned, ovt);
    break;
  case 14:
    writeZozazudidTypeBlocks(planned, ovt);
    break;
  case 1:
    writeBuildingTypeBlocks(planned, ovt);
    break;
  case 5:
    writeFireTypeBlocks(planned, ovt);
    break;
  case 12:
    writeArtilleryTypeBlocks(planned, ovt);
    break;
  case 15:
    writeMiscTerrainTypeBlocks(planned, ovt);
    break;
  case 21:
    writeTurretTypeBlocks(planned, ovt);
    break;
  case 7:
    writeSmokeTypeBlocks(planned, ovt);
    break;
  case 9:
  case 16:
  case 23:
    writeEffectPieceTypeBlocks(planned, ovt);
    break;
  case 19:
    writeCameraDroneTypeBlocks(planned, ovt);
    break;
  case 18:
    writeTreeBuildingTypeBlocks(planned, ovt);
    break;
  case 0:
  case 11:
    writeTreeTypeBlocks(planned, ovt);
    break;
  case 22:
    writeGateTypeBlocks(planned, ovt);
    break;
  case 20:
    writeTrainCarTypeBlocks(planned, ovt);
    break;
  // A class without a case fails silently: its packet keeps just the common values.
  default:
    break;
  }
}

// The last choice of objectTypeText, asked once walkers, troopers, ground vehicles and effects are
// ruled out. Classes 2, 3 and 14 have no case for that reason. Classes 7 and 15 have none either
// and get 0 from here.
uint32_t structureTypeAppearance(const PlannedObjectType& planned) {
  switch (planned.typeNum) {
  case 1:
    return buildingTypeAppearance(planned);
  case 5:
    return fireTypeAppearance(planned);
  case 12:
    return artilleryTypeAppearance(planned);
  case 21:
    return turretTypeAppearance(planned);
  case 9:
  case 16:
  case 23:
    return effectPieceTypeAppearance(planned);
  case 19:
    return cameraDroneTypeAppearance(planned);
  case 18:
    return treeBuildingTypeAppearance(planned);
  case 0:
  case 11:
    return treeTypeAppearance(planned);
  case 22:
    return gateTypeAppearance(planned);
  case 20:
    return trainCarTypeAppearance(planned);
  default:
    return 0;
  }
}

// Only turrets (21) and gates (22) bring an alignment of their own. Buildings, tree buildings and
// all other classes get 0, so a new class with sides needs a case here.
int32_t structureTypeAlignment(const PlannedObjectType& planned) {
  switch (planned.typeNum) {
  case 21:
    return turretTypeAlignment(planned);
  case 22:
    return gateTypeAlignment(planned);
  default:
    return 0;
  }
}
