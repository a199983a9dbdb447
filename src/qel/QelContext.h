#pragma once
// The script context: set by the caller of a script run (a pilot's brain, an alarm handler, the
// scenario script) and read by the game routines to know for whom the script acts. The engine
// clears it when it starts and sets none of it itself.

#include <cstdint>

class VornRider;
class GameObject;
class MoverGroup;

extern VornRider* CurWarrior;
extern GameObject* CurObject;
extern int32_t CurObjectClass;
extern MoverGroup* CurGroup;
extern GameObject* CurContact;
extern int32_t IsUnitOrder;
extern int32_t CurAlarm;
extern int32_t CurMultiplayCode;
extern int32_t CurMultiplayParam;
extern int32_t TacOrderOrigin;

// What QELi_init does to the context: the six run globals cleared, TacOrderOrigin 1.
void resetQelContext();
