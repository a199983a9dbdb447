// The game routines of object ids and objects.

#include "qel/QelRoutineFamilies.h"

#include <initializer_list>

QelRunFunction qelObjectRoutine(int32_t) { return nullptr; }

QelRunFunction qelFamilyRoutine(int32_t key) {
  for (QelRunFunction (*family)(int32_t) :
       {qelObjectRoutine, qelPilotRoutine, qelMissionRoutine, qelMissionFieldRoutine,
        qelDamageRoutine, qelOrderRoutine})
    if (QelRunFunction function = family(key))
      return function;
  return nullptr;
}
