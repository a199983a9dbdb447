// The pilot's brain: a running instance of a compiled script module, its main code run on the
// pilot's period, and the alarm handler functions it defines.

#include <cstdio>

#include "ai/PilotBrainRun.h"
#include "ai/PilotTables.h"
#include "ai/VornRider.h"
#include "core/Heaps.h"
#include "qel/QelContext.h"
#include "qel/QelEngine.h"
#include "world/Mover.h"

namespace {
bool brainRunning = false;
} // namespace

bool pilotScriptRunning() { return brainRunning; }

PilotScriptScope::PilotScriptScope(VornRider* pilot, int32_t alarm) {
  brainRunning = true;
  IsUnitOrder = 0;
  CurGroup = pilot->getGroup();
  Mover* unit = pilot->getVehicle();
  CurObject = unit;
  CurObjectClass = unit != nullptr ? unit->getObjectClass() : 0;
  CurWarrior = pilot;
  CurContact = nullptr;
  if (alarm >= 0)
    CurAlarm = alarm;
}

// CurAlarm keeps its value: a routine asked after the handler still names the last alarm.
PilotScriptScope::~PilotScriptScope() {
  IsUnitOrder = 0;
  CurGroup = nullptr;
  CurObject = nullptr;
  CurObjectClass = 0;
  CurWarrior = nullptr;
  CurContact = nullptr;
  brainRunning = false;
}

void VornRider::setBrainName(const char* fileName) {
  systemFree(brainName);
  brainName = systemCopyText(fileName);
}

int32_t VornRider::setBrain(int32_t handle) {
  lobotomy();
  if (handle < 0)
    return 0;
  brain = new QelModule;
  if (brain == nullptr)
    return -1;
  const int32_t result = brain->init(handle);
  if (result != 0)
    return result;
  char instanceName[64];
  std::snprintf(instanceName, sizeof(instanceName), "Pilot %s", getName());
  brain->setName(instanceName);
  for (int32_t alarm = 0; alarm < numPilotAlarms; ++alarm)
    alarmHandlers[alarm] = brain->findFunction(pilotAlarmFunctionName[alarm], true);
  return 0;
}

int32_t VornRider::runBrain() {
  if (brain == nullptr || brainRunning)
    return 0;
  PilotScriptScope scope(this, -1);
  brain->execute(nullptr);
  return brain->returnVal;
}

void VornRider::lobotomy() {
  if (brain != nullptr) {
    brain->destroy();
    delete brain;
    brain = nullptr;
  }
  for (_SymTableNode*& handler : alarmHandlers)
    handler = nullptr;
}
