// The game routines without a battlefield: every object id names nothing, there is no current
// object, pilot, contact, group, team, scenario, sound system or multiplayer game. Each routine
// evaluates its arguments (the interpreter has done so) and gives the value its description
// names for an id that resolves to nothing, changing nothing. The few that act on the script
// context alone (unit-order mode, the multiplayer message) do so.

#include <array>

#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelError.h"
#include "qel/QelRoutineFamilies.h"
#include "qel/QelRoutines.h"
#include "qel/QelRun.h"

namespace {

constexpr int32_t badObjective = static_cast<int32_t>(0xFAAF000Cu);
constexpr int32_t noObjectiveValue = 9999;

void nothing(const QelRunArgs&, StackItem&) {}

template <int32_t Value> void integerResult(const QelRunArgs&, StackItem& result) {
  result.integer = Value;
}

template <int32_t Value> void realResult(const QelRunArgs&, StackItem& result) {
  result.real = static_cast<float>(Value);
}

// Object ids 1 to 511 name groups and teams, which hold no unit here.
bool isListId(int32_t id) { return id >= 1 && id <= 511; }

void objectStatus(const QelRunArgs& args, StackItem& result) {
  result.integer = isListId(args.integer(0)) ? 1 : -1; // an empty list counts as all out
}

void getObjectPosition(const QelRunArgs& args, StackItem& result) {
  if (isListId(args.integer(0))) {
    args.setReal(1, 0, 0.0f);
    args.setReal(1, 1, 0.0f);
    result.integer = 0;
    return;
  }
  result.integer = 1;
}

void getContactStatus(const QelRunArgs& args, StackItem& result) {
  args.setInteger(0, 0, 0);
  result.integer = 0;
}

void getContactRelativePosition(const QelRunArgs& args, StackItem& result) {
  args.setReal(0, 0, -1.0f);
  args.setReal(1, 0, 0.0f);
  result.integer = 1;
}

void getWeaponRanges(const QelRunArgs& args, StackItem&) {
  for (int32_t i = 0; i < 3; ++i)
    args.setReal(1, i, 0.0f);
}

void getFireRanges(const QelRunArgs& args, StackItem&) {
  for (int32_t i = 0; i < 4; ++i)
    args.setReal(0, i, 0.0f);
}

void setChallenger(const QelRunArgs& args, StackItem& result) {
  result.integer = isListId(args.integer(1)) ? -1 : -2;
}

void setOrderMode(const QelRunArgs&, StackItem& result) {
  result.integer = IsUnitOrder ? 1 : 0;
  IsUnitOrder = 0;
}

void orderWait(const QelRunArgs&, StackItem& result) {
  if (IsUnitOrder)
    Fatal(0, " Team orderwait needs support ");
  result.integer = -2; // no pilot to give the order to
}

// Orders of the pilot, or of the group in unit-order mode: -2 without a pilot, -1 without a
// group.
void pilotOrGroupOrder(const QelRunArgs&, StackItem& result) {
  result.integer = IsUnitOrder ? -1 : -2;
}

void orderToObject(const QelRunArgs&, StackItem& result) {
  result.integer = 1; // the target names nothing: no order
}

void orderAttackObject(const QelRunArgs& args, StackItem& result) {
  if (isListId(args.integer(0))) {
    result.integer = 1;
    return;
  }
  result.integer = IsUnitOrder ? -1 : -2;
}

void orderTest(const QelRunArgs& args, StackItem& result) { result.integer = args.integer(0); }

void objectChangeSides(const QelRunArgs& args, StackItem&) {
  if (isListId(args.integer(0)))
    Fatal(0, " Cannot Qel:ObjectChangeSides for Mover Units ");
}

void inArea(const QelRunArgs& args, StackItem& result) {
  int32_t id = args.integer(0);
  // A single object is inside at once when no unit is asked for; a list here is empty.
  result.integer = (id == -1 || id >= 512) && args.integer(3) == 0 ? 1 : 0;
}

void terrainObjectPartId(const QelRunArgs& args, StackItem& result) {
  auto block = static_cast<uint32_t>(args.integer(0));
  auto vertex = static_cast<uint32_t>(args.integer(1));
  result.integer = static_cast<int32_t>((block * 400u + vertex) * 8u + 4096u);
}

void setPotentialContact(const QelRunArgs& args, StackItem& result) {
  result.integer = args.integer(1);
}

void sendMessage(const QelRunArgs& args, StackItem&) {
  CurMultiplayCode = args.integer(0);
  CurMultiplayParam = args.integer(1);
}

void getMessage(const QelRunArgs& args, StackItem& result) {
  args.setInteger(0, 0, CurMultiplayParam);
  result.integer = CurMultiplayCode;
}

QelRunFunction nullWorldFunction(int32_t key) {
  switch (key) {
  case 19:  // getid
  case 24:  // selectwarrior
  case 29:  // getcontactid
  case 40:  // gettarget
  case 48:  // getintegermemory
  case 50:  // getalarmtriggers
  case 51:  // getchallenger
  case 53:  // getattackers
  case 72:  // hasmovegoal
  case 73:  // hasmovepath
  case 78:  // getunitmates
  case 79:  // gettacorder
  case 80:  // getlasttacorder
  case 104: // playsmacker
  case 110: // objectcreate
  case 111: // objectexists
  case 113: // objectvisible
  case 115: // objectside
  case 126: // playdigitalmusic
  case 127: // stopmusic
  case 128: // playsoundeffect
  case 129: // playvideo
  case 130: // playspeech
  case 131: // playbetty
  case 132: // setobjectactive
  case 117: // settimer: no application timer to start
  case 145: // getarmorpts
  case 146: // getmaxarmor
  case 150: // getobjectactive
  case 151: // getobjectdmgpts
  case 152: // getobjectmaxdmg
  case 153: // getobjectdamage
  case 161: // setsensorrange
  case 167: // setsalvage
  case 168: // setsalvagestatus
  case 175: // iscaptured
  case 176: // iscapturable
  case 177: // wasevercapturable
  case 187: // isgateopen
  case 192: // getrepairstate
  case 193: // isteamtargeting
  case 198: // getstrikes
  case 199: // isserver
    return integerResult<0>;
  case 22:  // getwarriorstatus
  case 23:  // selectunit
  case 25:  // selectobject
  case 26:  // getcontacts
  case 27:  // getenemycount
  case 28:  // selectcontact
  case 30:  // iscontact
  case 42:  // getweaponsready
  case 43:  // getweaponslocked
  case 44:  // getweaponsinrange
  case 45:  // getweaponshots
  case 101: // damageobject: the attacker names nothing
  case 114: // objectclass
  case 116: // objectcommander
  case 134: // objecttypeid
  case 136: // getvehiclepartid
  case 137: // getweaponammo
  case 142: // getsensorsworking
  case 143: // getcurrentbrvalue
  case 147: // getpilotid
    return integerResult<-1>;
  case 133: // objectinwithdrawal
    return integerResult<1>;
  case 191: // getfixed: the bay names nothing
    return integerResult<8>;
  case 196: // gethometeam
    return integerResult<500>;
  case 120: // setobjectivetimer
  case 122: // setobjectivestatus
  case 124: // setobjectivetype
    return integerResult<badObjective>;
  case 123: // checkobjectivestatus
  case 125: // checkobjectivetype
    return integerResult<noObjectiveValue>;
  case 20:  // gettime
  case 49:  // getrealmemory
  case 56:  // gettimewithoutorders
  case 102: // setattackradius
  case 118: // checktimer
  case 121: // checkobjectivetimer
  case 148: // getpilotwounds
  case 155: // getglobalvalue
  case 189: // getunitstatus
    return realResult<0>;
  case 21:  // gettimeleft
  case 77:  // getvisualrange
  case 107: // distancetoobject
  case 108: // distancetoposition
    return realResult<-1>;
  case 54: // getattackerinfo
    return realResult<1000000>;
  case 31:
    return getContactStatus;
  case 32:
    return getContactRelativePosition;
  case 46:
    return getWeaponRanges;
  case 47:
    return getObjectPosition;
  case 52:
    return getFireRanges;
  case 55:
    return setChallenger;
  case 81:
    return setOrderMode;
  case 83:
    return orderWait;
  case 84: // ordermoveto
  case 89: // orderpowerup
  case 90: // orderpowerdown
  case 97: // orderwithdraw
    return pilotOrGroupOrder;
  case 85: // ordermovetoobject
    return orderToObject;
  case 86: // ordermovetocontact: no contact
    return integerResult<-1>;
  case 91:
    return orderAttackObject;
  case 92: // orderattackcontact: no contact
    return integerResult<-2>;
  case 103:
    return orderTest;
  case 106:
    return objectChangeSides;
  case 112:
    return objectStatus;
  case 135:
    return terrainObjectPartId;
  case 139:
    return inArea;
  case 160:
    return setPotentialContact;
  case 194:
    return sendMessage;
  case 195:
    return getMessage;
  default:
    break;
  }
  const QelRoutineSignature* signature = findRoutineSignature(key);
  if (!signature || (signature->flags & routineReserved))
    return nullptr;
  return nothing;
}

// A family's routine, which answers through the installed interfaces; the null world's for a
// key no family has yet.
QelRunFunction defaultFunction(int32_t key) {
  QelRunFunction function = qelFamilyRoutine(key);
  return function ? function : nullWorldFunction(key);
}

std::array<QelRunFunction, lastStandardRoutineKey + 1>& runTable() {
  static std::array<QelRunFunction, lastStandardRoutineKey + 1> table = [] {
    std::array<QelRunFunction, lastStandardRoutineKey + 1> t{};
    for (int32_t key = 16; key <= lastStandardRoutineKey; ++key)
      t[key] = defaultFunction(key);
    return t;
  }();
  return table;
}

} // namespace

QelRunFunction setQelRunFunction(int32_t key, QelRunFunction function) {
  if (key < 16 || key > lastStandardRoutineKey)
    return nullptr;
  QelRunFunction fallback = defaultFunction(key);
  if (!fallback)
    return nullptr; // a reserved key stays without a run entry
  QelRunFunction previous = runTable()[key];
  runTable()[key] = function ? function : fallback;
  return previous;
}

QelRunFunction qelRunFunction(int32_t key) {
  if (key < 16 || key > lastStandardRoutineKey)
    return nullptr;
  return runTable()[key];
}
