/*
 * Appends keys to the caller's OvtText in a fixed order. The head opens two blocks and leaves
 * "ObjectType" as the last, while the wreck keys open none, so the caller must already have opened
 * the block they belong to.
 */
#include "StructureTypeText.h"

namespace {

// The burning wreck a broken structure leaves.
constexpr int32_t burningWreck = 701;

} // namespace

void writeStructureSeedHead(const PlannedObjectType& planned, uint32_t appearance,
                            int32_t alignment, OvtText& ovt) {
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  ovt.whole("Appearance", static_cast<int32_t>(appearance));
  ovt.whole("ExplosionObject", planned.explosion);
  ovt.whole("DestroyedObject", planned.wreck);
  ovt.real("ExtentRadius", planned.extentRadius);
  ovt.whole("Alignment", alignment);
}

void writeStructureWreckKeys(OvtText& ovt) {
  ovt.unsignedWhole("BlownEffectId", burningWreck);
  ovt.real("ExplosionRadius", 20.0f);
  ovt.real("ExplosionDamage", 10.0f);
}
