// Which writer adds the class blocks of a planned type.

#include "ObjectTypeBlocks.h"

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
  default:
    break;
  }
}
