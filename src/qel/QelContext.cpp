/*
 * Defines the script context globals and their reset, which restores seven of them and leaves
 * CurAlarm and the two multiplay values as they are.
 */
#include "qel/QelContext.h"

VornRider* CurWarrior = nullptr;
GameObject* CurObject = nullptr;
int32_t CurObjectClass = 0;
MoverGroup* CurGroup = nullptr;
GameObject* CurContact = nullptr;
int32_t IsUnitOrder = 0;
int32_t CurAlarm = 0;
int32_t CurMultiplayCode = 0;
int32_t CurMultiplayParam = 0;
int32_t TacOrderOrigin = 1;

void resetQelContext() {
  IsUnitOrder = 0;
  CurGroup = nullptr;
  CurObject = nullptr;
  CurObjectClass = 0;
  CurWarrior = nullptr;
  CurContact = nullptr;
  TacOrderOrigin = 1;
}
