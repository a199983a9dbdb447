/*
 * Gives the appearance type list one factory per unit kind; each call of a factory makes a new
 * type object and hands it out as a raw pointer.
 */
#include "render/UnitAppearances.h"

#include "render/AppearanceTypeList.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/ZozazudidActor.h"

void registerUnitAppearanceKinds() {
  registerAppearanceKind(appearanceKindVehicle,
                         []() -> AppearanceType* { return new GVAppearanceType; });
  registerAppearanceKind(appearanceKindInfantry,
                         []() -> AppearanceType* { return new ZozazudidTree; });
  registerAppearanceKind(appearanceKindPopUp,
                         []() -> AppearanceType* { return new PUAppearanceType; });
}
