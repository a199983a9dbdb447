#pragma once
// What the damage, health and repair routines share: which objects have a damage capacity,
// how healthy an object is, and how field repair spends its points. Each rule reads the
// battlefield through qelObjects() and qelDamage().

#include <cstdint>

class GameObject;

namespace qeldamage {

// Buildings, terrain objects and miscellaneous terrain objects that have a type: the objects
// whose damage the capacity routines read and set.
bool takesDamageRoutines(GameObject* object);
// Their damage capacity: the type's "DmgLevel" for buildings, terrain objects, tree buildings
// and turrets, the kind's level for miscellaneous terrain objects of kinds 5 to 9; 0 (none)
// for every other object and kind.
int32_t capacity(GameObject* object);

// The body location an armour location covers: the same number, the rear torsos 8, 9 and 10
// the centre, left and right torsos; -1 past the walking machine's table.
int32_t bodyOfArmor(int32_t armorLocation);
// Whether that armour location's body location exists and is destroyed.
bool armorOverDestroyedBody(GameObject* unit, int32_t armorLocation);

// The object's health from 0 to 1 (0 for none and for objects the rule does not know).
float healthFactor(GameObject* object);

// Raises a walking machine's body, then its armour locations towards their maxima with these
// points; destroyed body locations and the armour over them take none.
void spendRepairPoints(GameObject* unit, float points);

// 100 x current over maximum of the unit's locations still standing; 0 when none count.
int32_t repairState(GameObject* unit);

} // namespace qeldamage
