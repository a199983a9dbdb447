#pragma once
// The text the sample turret and gate types share: the common blocks that open each type's fuzz
// seed, and the keys of the wreck a broken one leaves.

#include <cstdint>

#include "ObjectPlan.h"
#include "OvtText.h"

// The "ObjectClass" and "ObjectType" blocks of a seed, the type's sprite and side included.
void writeStructureSeedHead(const PlannedObjectType& planned, uint32_t appearance,
                            int32_t alignment, OvtText& ovt);
// The burning wreck (701) and the blast a broken structure leaves.
void writeStructureWreckKeys(OvtText& ovt);
