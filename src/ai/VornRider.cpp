// The pilot record: creation and defaults, binding to a unit and a team, skills, injuries,
// ejection and rank, and the debug routines.

#include "ai/VornRider.h"

#include <cstring>
#include <new>

#include "ai/PilotHooks.h"
#include "ai/PilotTables.h"
#include "ai/Radio.h"
#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/Random.h"
#include "qel/QelEngine.h"
#include "world/BaseObject.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/MoverRules.h"
#include "world/PathSearch.h"
#include "world/SortList.h"
#include "world/Team.h"
#include "world/WorldState.h"

// Counts the pilots that hold a warriorNumber: init() raises it the first time a pilot is set up
// and destroy() lowers it. The shared sortList lives by this count, made with the first pilot and
// deleted when the count returns to 0.
int32_t VornRider::numWarriors = 0;
int32_t VornRider::numWarriorsInCombat = 0;
SortList* VornRider::sortList = nullptr;

PilotHooks pilotHooks;

namespace {

// Pilots spread their brain runs over 30 slots of 0.2 s and their combat and movement
// decisions over 15 slots, so that a lance does not think in one frame.
constexpr int32_t brainRunSlots = 30;
constexpr int32_t decisionSlots = 15;

// Takes the pointer by reference so that it can be nulled. init() and destroy() may then run again
// on the same pilot without freeing a text twice.
void freeText(char*& text) {
  systemFree(text);
  text = nullptr;
}

} // namespace

// Being noexcept, a null from systemMalloc makes the new expression yield null without running the
// constructor, so whoever creates a pilot must test for null.
void* VornRider::operator new(size_t size) noexcept { return systemMalloc(size); }

void VornRider::operator delete(void* block) { systemFree(block); }

VornRider::VornRider() {
  generalTacOrder = TacticalOrder();
  playerTacOrder = TacticalOrder();
  alarmTacOrder = TacticalOrder();
  lastTacOrder = TacticalOrder();
  curTacOrder = TacticalOrder();
  init();
}

VornRider::~VornRider() { destroy(); }

// Doubles as a full reset of a pilot in use: texts, brain, orders and alarms are dropped, while
// warriorNumber, the move paths, team, unit and radio are kept.
void VornRider::init() {
  professionalism = decorum = aggressiveness = courage = currentCourage = 40;
  freeText(name);
  freeText(callsign);
  freeText(picture);
  freeText(videoName);
  freeText(audioName);
  freeText(brainName);
  rank = 0;
  wounds = 0.0f;
  status = 0;
  willEject = 0;
  lastRadio23Time = -1000.0f;
  lastRadio20Time = -1000.0f;
  radio34Given = radio35Given = 0;
  lastRadioType = -1;
  lastRadioHandle = -1;
  lastRadioTime = 0.0f;

  std::memset(skillTries, 0, sizeof(skillTries));
  std::memset(skillSuccesses, 0, sizeof(skillSuccesses));
  std::memset(kills, 0, sizeof(kills));
  for (int32_t i = 0; i < 4; ++i)
    skillValues[i] = skillPoints[i] = 0.0f;

  lobotomy();
  // A pilot set up twice keeps its first place in the count and in the stagger.
  const int32_t n = warriorNumber >= 0 ? warriorNumber : numWarriors;
  // The remainder picks the slot. Pilot 37 gets brain slot 7 (37 % 30), so 1.4 s, and decision
  // slot 7 (37 % 15), so 0.7 s for combat and 1.4 s for movement.
  nextBrainRun = static_cast<float>(n % brainRunSlots) * 0.2f;
  nextCombatUpdate = static_cast<float>(n % decisionSlots) * 0.1f;
  nextMovementUpdate = static_cast<float>(n % decisionSlots) * 0.2f;

  std::memset(weaponStatus, 0, sizeof(weaponStatus));
  // The calcWeaponsStatus() code for neither target nor point, which fits a pilot whose target is
  // cleared below.
  weaponsStatusResult = -2;
  generalOrderPending = playerOrderPending = alarmOrderPending = 0;
  generalTacOrder = TacticalOrder();
  playerTacOrder = TacticalOrder();
  alarmTacOrder = TacticalOrder();
  lastTacOrder = TacticalOrder();
  curTacOrder = TacticalOrder();
  curOrderSource = 0;

  // The two move paths survive a reset of the movement plan.
  MovePath* paths[2] = {moveOrders.paths[0], moveOrders.paths[1]};
  // Assigning a fresh plan overwrites its path pointers too, hence the copies taken before and put
  // back after; without them the old paths would leak.
  moveOrders = _MoveOrders();
  attackOrders = _AttackOrders();
  fireRange = -1.0f;
  fireOdds = -1.0f;
  for (MovePath*& path : paths) {
    if (path != nullptr)
      continue;
    try {
      path = new MovePath;
    } catch (const std::bad_alloc&) {
      Fatal(0, " No RAM for warrior path ");
      return;
    }
  }
  moveOrders.paths[0] = paths[0];
  moveOrders.paths[1] = paths[1];

  lastTarget = nullptr;
  lastTargetTime = -1.0f;
  pathQueueRec = nullptr;
  for (int32_t alarm = 0; alarm < numPilotAlarms; ++alarm)
    clearAlarm(alarm);

  idleSince = -1.0f;
  // Only the count is reset. Old entries stay in the attackers array, so it must be read no
  // further than numAttackers.
  numAttackers = 0;
  attackRadius = DefaultAttackRadius;

  if (warriorNumber < 0) {
    if (numWarriors == 0 && sortList == nullptr) {
      sortList = new (std::nothrow) SortList;
      if (sortList == nullptr || sortList->init(100) != 0)
        Fatal(0, " Unable to create Warrior::sortList ");
    }
    // The stagger above used numWarriors before this increment, so number and slot agree: the
    // first pilot is number 0 in slot 0.
    warriorNumber = numWarriors++;
  }
  debugFlags = 0;
}

// May run more than once, as when the destructor follows an explicit call: the texts, paths and
// radio are nulled once freed, and the warriorNumber test keeps a pilot from being counted out
// twice.
void VornRider::destroy() {
  // A request still waiting in the path manager would name a freed pilot.
  if (PathManager != nullptr && pathQueueRec != nullptr)
    PathManager->remove(this);
  freeText(name);
  freeText(picture);
  freeText(callsign);
  lobotomy();
  for (MovePath*& path : moveOrders.paths) {
    delete path;
    path = nullptr;
  }
  if (warriorNumber >= 0) {
    warriorNumber = -1;
    if (--numWarriors == 0) {
      delete sortList;
      sortList = nullptr;
    }
  }
  freeText(brainName);
  freeText(audioName);
  freeText(videoName);
  // No sound system keeps a list of radios: the pilot frees its own.
  delete radio;
  radio = nullptr;
}

// The alignment is a copy taken now and does not follow later changes in the team. A null team
// leaves the pilot with its previous side.
int32_t VornRider::setTeam(Team* newTeam) {
  team = newTeam;
  if (team != nullptr)
    alignment = static_cast<int8_t>(team->alignment);
  return 0;
}

// The class is tested before anything is stored, so a refused unit leaves the old binding in
// place. Null is accepted and unbinds the pilot.
int32_t VornRider::setVehicle(Mover* unit) {
  if (unit != nullptr) {
    const int32_t kind = unit->getObjectClass();
    if (kind != BattleVornClass && kind != GroundVehicleClass && kind != ZozazudidClass &&
        kind != MoverClass) {
      Fatal(0, " bad vehicle type ");
      return -1;
    }
  }
  vehicle = unit;
  if (radio != nullptr)
    radio->setOwner(this);
  return 0;
}

MoverGroup* VornRider::getGroup() { return vehicle != nullptr ? vehicle->getGroup() : nullptr; }

Mover* VornRider::getPoint() {
  MoverGroup* group = getGroup();
  return group != nullptr ? group->getPoint() : nullptr;
}

int32_t VornRider::getVehicleStatus() { return vehicle != nullptr ? vehicle->getStatus() : -1; }

int32_t VornRider::isJumping(vector_3d* point) {
  return vehicle != nullptr ? vehicle->isJumping(point) : 0;
}

// The null test matters: without it a pilot without a team would count as home while homeTeam is
// null as well.
int32_t VornRider::onHomeTeam() { return team != nullptr && team == homeTeam ? 1 : 0; }

int32_t VornRider::underHomeCommand() {
  return vehicle != nullptr && vehicle->getLocalMoverIndex() >= 0 ? 1 : 0;
}

float VornRider::getSkill(int32_t skill) {
  return skill >= 0 && skill < 4 ? skillValues[skill] : 0.0f;
}

void VornRider::addSkillPoints(int32_t skill, float points) {
  if (skill >= 0 && skill < 4)
    skillPoints[skill] += points;
}

// A shot at a unit of the other side is a gunnery check made; a hit, one passed.
void VornRider::countShot() {
  ++skillTries[gunnerySkill][1];
  skillPoints[gunnerySkill] += SkillTry[gunnerySkill];
}

// Adds no try of its own, so tries and successes stay in step only if countShot() was also called
// for the same shot.
void VornRider::countHit() {
  ++skillSuccesses[gunnerySkill][1];
  skillPoints[gunnerySkill] += SkillSuccess[gunnerySkill];
}

const char* VornRider::getName() { return name != nullptr ? name : "No Name"; }

void VornRider::countCollision(int32_t which) {
  if (which >= 0 && which < 2)
    ++collisionCounts[which];
}

// A skill index out of range returns -1, which reads as a failed check, and nothing is tallied.
int32_t VornRider::checkSkill(int32_t skill, float factor) {
  if (skill < 0 || skill >= 4)
    return -1;
  ++skillTries[skill][1];
  skillPoints[skill] += SkillTry[skill];
  // The extra 1 makes a roll equal to the scaled skill a failure. Skill 40 with factor 1.5 gives
  // 60: a roll of 59 leaves margin 0 and passes, a roll of 60 leaves -1 and fails.
  const int32_t margin = static_cast<int32_t>(skillValues[skill] * factor) - RandomNumber(100) - 1;
  // A passed sensors check still returns its margin, but earns neither a success nor success
  // points here.
  if (margin >= 0 && skill != sensorsSkill) {
    ++skillSuccesses[skill][1];
    skillPoints[skill] += SkillSuccess[skill];
  }
  return margin;
}

void VornRider::calcRank() {
  float sum = 0.0f;
  float weights = 0.0f;
  for (int32_t i = 0; i < 4; ++i) {
    sum += skillValues[i] * SkillWeightings[i];
    weights += SkillWeightings[i];
  }
  // All weights zero: no mean to rank by, the rank stays.
  if (weights <= 0.0f)
    return;
  const float mean = sum / weights;
  int32_t reached = 0;
  // Relies on the scale rising: the search stops at the first threshold above the mean, and that
  // index is the rank. A mean below the first threshold gives rank 0.
  while (reached < 4 && mean >= WarriorRankScale[reached])
    ++reached;
  if (reached < 4)
    rank = static_cast<int8_t>(reached);
}

int32_t VornRider::injure(float amount, int32_t mayEject) {
  // A pilot whose status has left 0 takes no more wounds, so a death or ejection is reported by
  // one call only.
  if (status != 0)
    return 0;
  wounds += amount;
  if (wounds < pilotIncapacitatedWounds)
    return 0;
  if (vehicle == nullptr) {
    Assert(0, 0, " Pilot has no vehicle ");
    return 0;
  }
  // The try is counted whether or not the pilot gets out. No dice are rolled here: willEject alone
  // decides.
  if (mayEject) {
    ++skillTries[pilotingSkill][1];
    skillPoints[pilotingSkill] += SkillTry[pilotingSkill];
    if (willEject) {
      ++skillSuccesses[pilotingSkill][1];
      skillPoints[pilotingSkill] += SkillSuccess[pilotingSkill];
      // The pilot gets out with five wounds. The unit's ejection has the pilot eject(),
      // which costs a wound: start one below so the escape is not itself fatal.
      wounds = 4.0f;
      // An answer of 0 means the ejection failed and sets 6 wounds. Otherwise eject() has normally
      // brought 4 up to 5, and the last branch supplies that wound if it did not.
      if (vehicle->handleEjection() == 0)
        wounds = 6.0f;
      else if (wounds < 5.0f)
        wounds = 5.0f;
    }
  }
  // The status is set only after the ejection attempt because eject() does nothing once it is 4.
  // After an escape the wounds were rewritten above, so the status eject() set is kept.
  if (wounds >= pilotIncapacitatedWounds) {
    radioMessage(29, 0);
    status = 4;
  }
  Mover* unit = vehicle;
  unit->disable(2);
  if (MoverGroup* group = unit->getGroup())
    group->handleMateDestroyed(static_cast<uint32_t>(unit->partId));
  if (radio != nullptr)
    radio->turnOff();
  return 1;
}

// Ejecting costs a wound, and that wound can kill: a pilot exactly one below the limit reaches it
// and ends with status 4, one with more to spare ends with 3. Either value makes a second call
// return at once.
void VornRider::eject() {
  if (status != 0 && status != 1)
    return;
  if (wounds < pilotIncapacitatedWounds)
    wounds += 1.0f;
  if (wounds >= pilotIncapacitatedWounds) {
    radioMessage(29, 0);
    status = 4;
  } else {
    radioMessage(28, 0);
    status = 3;
  }
  // The status is already final here, so if disabling the unit or telling the group leads back to
  // eject() or injure(), those return without effect.
  if (vehicle != nullptr) {
    Mover* unit = vehicle;
    unit->disable(3);
    if (MoverGroup* group = unit->getGroup())
      group->handleMateEjected(static_cast<uint32_t>(unit->partId));
  }
  if (radio != nullptr)
    radio->turnOff();
}

// Bits outside the mask keep their state, and the whole new set is returned: clearing 4 from 5
// returns 1.
uint32_t VornRider::setDebugFlag(uint32_t bits, int32_t on) {
  if (on)
    debugFlags |= bits;
  else
    debugFlags &= ~bits;
  return debugFlags;
}

// The text is dropped silently unless a script debugger exists and a print hook is installed, so
// callers need not test for either.
void VornRider::debugPrint(const char* text, int32_t pause) {
  if (QELi_getDebugger() == nullptr || pilotHooks.debugPrint == nullptr || text == nullptr)
    return;
  pilotHooks.debugPrint(text, pause);
}
