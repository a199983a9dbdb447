/*
 * Ties three appearance kind numbers to small functions that each build a new type object of the
 * matching class and return it as a bare pointer, leaving its ownership to the caller.
 */
#include "render/SceneryAppearances.h"

#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "render/BuildingAppearance.h"
#include "render/RotatingSprite.h"

void registerSceneryAppearanceKinds() {
  registerAppearanceKind(appearanceKindAnimated,
                         []() -> AppearanceType* { return new VFXAppearanceType; });
  registerAppearanceKind(appearanceKindRotating,
                         []() -> AppearanceType* { return new ArmAppearanceType; });
  registerAppearanceKind(appearanceKindBuilding,
                         []() -> AppearanceType* { return new VFXBuildingAppearanceType; });
}
