// The controller's start and end: the heap, the lists, the tables read from data, and the
// teardown that leaves the heap empty before it is released.

#include <cstring>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/SaveFolder.h"
#include "core/File.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "gui/GuiGlobals.h"

namespace {

// Deleting null is harmless and the pointer is nulled afterwards, so teardown can run over lists
// that were never made.
template <typename T> void deleteList(T*& list) {
  delete list;
  list = nullptr;
}

void freeText(char*& text) {
  logFree(text);
  text = nullptr;
}

// The null test matters for types whose operator new is noexcept, as LogHeapObject's is; an
// ordinary new would throw instead of reaching it.
template <typename T> int32_t makeList(T*& list, const char* failure) {
  list = new T;
  return list != nullptr ? 0 : logisticsFail(logisticsNoMemory, failure);
}

// Reads the three data files in turn straight into the controller. A failure in a later file
// leaves the earlier tables in place, and init then drops them through destroy.
int32_t readTables(Logistics& log) {
  File numbers;
  const std::string compPath = std::string(artPath) + "logart\\comp.rsp";
  if (numbers.open(compPath.c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open componant name file ");
  if (const int32_t result =
          readComponentNumbers(numbers, log.componentNumbers, log.numComponentNumbers);
      result != 0)
    return result;

  File sort;
  if (sort.open((objectPath + "objsort.rsp").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open object sort file ");
  if (const int32_t result = readComponentSort(sort, log.componentSort); result != 0)
    return result;

  VarEzaFile rules;
  if (rules.open((missionPath + "gamesys.ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " Couldn't open gamesys.ovt");
  return readGameSystemValues(rules, log.skillWeightings);
}

// Stops at the first failure and leaves what it has made so far; the caller must then run destroy,
// as init does.
int32_t build(Logistics& log) {
  // The heap has to come first: the lists, the folder text and the component number table below
  // take their memory from it.
  if (!createLogisticsHeap(LogisticsHeapSize))
    return logisticsFail(logisticsNoMemory, " Could not allocate logistics heap ");
  // Measured before the first block is taken, so that destroy's heapFreeAtRelease can be compared
  // with it.
  log.heapFreeAtStart = logisticsHeap()->totalCoreLeft();

  log.currentScreenId = logScreenNone;
  for (DropSlot& slot : log.dropSlots)
    slot = DropSlot{};
  const int32_t chat[6] = {1, 3, 4, 2, 6, 5};
  std::memcpy(log.chatColours, chat, sizeof chat);

  int32_t result = 0;
  // The chain stops at the first list that fails, so result keeps that failure's code and no later
  // list is tried.
  if ((result = makeList(log.ownedVorns, "Could not initialize vorn list")) != 0 ||
      (result = makeList(log.roster, "Could not initialize warrior list")) != 0 ||
      (result = makeList(log.assignedWarriors, "Could not initialize assigndWarrior list")) != 0 ||
      (result = makeList(log.ownedVehicles, "Could not initialize vehicles list")) != 0)
    return result;
  log.multiplayerInitialised = 0;
  log.defaultPlanningTime = log.planningTime = 240;
  if ((result = makeList(log.readyVorns, "Could not initialize assignedVorn list")) != 0 ||
      (result = makeList(log.readyVehicles, "Could not initialize assignedVehicles list")) != 0 ||
      (result = makeList(log.inventory, "Could not initialize inventory list")) != 0 ||
      (result = makeList(log.purchaseInventory, "Could not initialize purchaseInventory list")) !=
          0)
    return result;

  // The limit is the text's own length, so the path is copied whole.
  log.tempSaveFolder = logCopyText(saveTempPath.c_str(), saveTempPath.size());
  if (log.tempSaveFolder == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for the temporary folder ");

  // The component number table goes on the heap, so this can fail for lack of room as well as for
  // a missing or bad file.
  if ((result = readTables(log)) != 0)
    return result;
  // A run killed while writing a save left its temporaries; the previous save stands.
  removeSaveLeftovers();
  // The ticker and the dialogs live on the heap made above.
  if (logisticsScreenHooks.controllerStarted != nullptr &&
      (result = logisticsScreenHooks.controllerStarted()) != 0)
    return result;

  numReadyRoomTimerTicks = 0;
  // The lobby screen belongs to the screens layer; headless the main menu is current.
  log.currentScreenId = logScreenMainMenu;
  return 0;
}

} // namespace

// Sets the starting state, then lets build make the heap and its contents. Returns 0, or the code
// of the first failure after everything has been torn down again.
int32_t Logistics::init() {
  // These pointers are nulled without being freed, so a controller that is still running must go
  // through destroy before it is started again.
  multiplayerWarriors = nullptr;
  // Set before build, so code called during the start can already reach the controller through the
  // global.
  globalLogPtr = this;
  currentScreenId = logScreenNone;
  vornOffer = nullptr;
  vehicleOffer = nullptr;
  pilotOffer = nullptr;
  mapFileName = nullptr;
  currentInventoryTab = tabVorns;
  currentMissionIndex = -1;
  nextPilotId = 1;
  ResourcePoints = -9999;
  campaignMovieName = operationMovieName = nullptr;
  hammerDown = 0;
  movieAutoPlay = 0;

  // Clears an older failure, so that a code found after a failed start belongs to this start.
  clearLogisticsError();
  const int32_t result = build(*this);
  // Nothing of a failed start stays; the failure's code and text do.
  if (result != 0)
    destroy();
  return result;
}

// Serves both the normal end and a start that failed halfway. Objects are released while the heap
// still exists, and pointers are nulled as they go, because the controller object itself outlives
// its heap.
void Logistics::destroy() {
  // The screens' widgets go first: they may hold texts and ports of the heap.
  if (logisticsScreenHooks.controllerEnding != nullptr)
    logisticsScreenHooks.controllerEnding();
  destroyMultiplayer();
  for (LogVornList*& list : friendlyVorns)
    deleteList(list);
  for (LogVornList*& list : enemyVorns)
    deleteList(list);
  for (LogVehicleList*& list : friendlyVehicles)
    deleteList(list);
  for (LogVehicleList*& list : enemyVehicles)
    deleteList(list);
  deleteList(multiplayerWarriors);
  freeText(multiplayerMissionName);
  multiplayerInitialised = 0;

  // These texts are heap blocks, so they must be freed before the heap is released below.
  freeText(campaignMovieName);
  freeText(operationMovieName);
  freeText(mapFileName);
  // The slots name units that go with their lists.
  for (DropSlot& slot : dropSlots)
    slot = DropSlot{};

  deleteList(ownedVehicles);
  deleteList(readyVehicles);
  deleteList(vornOffer);
  deleteList(vehicleOffer);
  deleteList(pilotOffer);
  deleteList(inventory);
  deleteList(purchaseInventory);
  // The table is a plain block of numbers rather than a list object, so it is freed directly. Its
  // count is zeroed with it, so that no loop over the count follows the null pointer.
  logFree(componentNumbers);
  componentNumbers = nullptr;
  numComponentNumbers = 0;
  deleteList(roster);
  deleteList(ownedVorns);
  deleteList(assignedWarriors);
  deleteList(readyVorns);
  freeText(tempSaveFolder);
  currentScreenId = logScreenNone;

  // Read after the deletions and before the heap goes. A value below heapFreeAtStart means that
  // some blocks were still held. After a start that could not make its heap there is nothing to
  // measure, and the old value stays.
  if (UserHeap* heap = logisticsHeap(); heap != nullptr)
    heapFreeAtRelease = heap->totalCoreLeft();
  destroyLogisticsHeap();
  // The global is cleared only if it still names this controller; one that has taken its place
  // keeps it.
  if (globalLogPtr == this)
    globalLogPtr = nullptr;
}
