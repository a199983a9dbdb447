#include "VehicleScene.h"

#include <cinttypes>
#include <cmath>

#include "ai/Battle.h"
#include "render/ZozazudidActor.h"
#include "units/BattleVorn.h"
#include "units/GroundVehicle.h"
#include "units/Zozazudid.h"
#include "world/MovePath.h"
#include "world/MoverRules.h"
#include "world/ObjectWatchers.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// The parts of the vehicles battle, by part number.
enum ScenePart : int32_t {
  tankPart = 1,
  sweeperPart = 2,
  layerPart = 3,
  squadPart = 4,
  targetPart = 5,
  scoutPart = 6,
};

// The order flags the scene gives (the pilots' own order words).
constexpr uint32_t runFlag = 0x01;
constexpr uint32_t layMinesFlag = 0x08;
constexpr int32_t generalOrder = 1;

// Tiles of the sample map are 128 world units; the map is 120 tiles across, centred on 0.
constexpr float tileSize = 128.0f;
constexpr float mapHalf = 60.0f * tileSize;
int32_t tileRowOf(const vector_3d& at) {
  return static_cast<int32_t>(std::floor((mapHalf - at.y) / tileSize));
}
int32_t tileColumnOf(const vector_3d& at) {
  return static_cast<int32_t>(std::floor((at.x + mapHalf) / tileSize));
}
vector_3d tileCentre(int32_t row, int32_t column) {
  return vector_3d((column + 0.5f) * tileSize - mapHalf, mapHalf - (row + 0.5f) * tileSize, 0.0f);
}

// Where the scene sends its units, and the Kesh minefield in the sweeper's way.
constexpr int32_t tankGoalRow = 50, tankGoalColumn = 56;
constexpr int32_t sweeperGoalRow = 44, sweeperGoalColumn = 44;
constexpr int32_t layerGoalRow = 40, layerGoalColumn = 40;
constexpr int32_t squadGoalRow = 58, squadGoalColumn = 33;
// The sample map's wall of closed cells runs along this tile row (with a gap at columns 24-26).
constexpr int32_t wallRow = 60;
constexpr int32_t minefieldFirstRow = 42, minefieldRows = 5;
constexpr int32_t minefieldFirstColumn = 32, minefieldColumns = 2;
// The frame the scout is destroyed.
constexpr long scoutDeathFrame = 30;

constexpr int32_t firstCrewPartId = 4095;
constexpr int32_t armedMines = 2;
constexpr uint32_t keshMineShift = 13;
constexpr uint32_t aurelPactMineShift = 11;

int32_t mineState(int32_t row, int32_t column, uint32_t shift) {
  if (GameMap == nullptr || !GameMap->inBounds(row, column))
    return -1;
  return static_cast<int32_t>((GameMap->getTile(row, column).word1 >> shift) & 3);
}

void setMineState(int32_t row, int32_t column, uint32_t shift, int32_t state) {
  if (_MapTile* tile = GameMap != nullptr ? GameMap->tileAt(row, column) : nullptr)
    tile->word1 = (tile->word1 & ~(3u << shift)) | (static_cast<uint32_t>(state) << shift);
}

// Metres between two points, across the ground.
float flatDistance(const vector_3d& a, const vector_3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y) * metersPerWorldUnit;
}

// What the scene watches of one unit through the run.
struct Track {
  int32_t closedCellsEntered = 0;
  float travelled = 0.0f;
  vector_3d last;
  bool seen = false;

  void step(Mover* unit) {
    if (unit == nullptr)
      return;
    if (seen)
      travelled += flatDistance(unit->position, last);
    last = unit->position;
    seen = true;
    if (GameMap != nullptr && GameMap->cellPassable(unit->position) == 0)
      ++closedCellsEntered;
  }
};

// Path-locked cells of the map that lie under no unit of the battle that locks cells.
int32_t foreignLocks(const Battle& battle) {
  if (GameMap == nullptr)
    return 0;
  int32_t foreign = 0;
  const float reach = 3.0f * tileSize;
  for (int32_t row = 0; row < GameMap->height; ++row)
    for (int32_t column = 0; column < GameMap->width; ++column) {
      const _MapTile tile = GameMap->getTile(row, column);
      if (((tile.word1 >> 15) & 0x1FF) == 0)
        continue;
      bool owned = false;
      for (int32_t p = 1; p <= battle.numParts() && !owned; ++p)
        if (auto* unit = dynamic_cast<Mover*>(battle.part(p)))
          owned =
              flatDistance(unit->position, tileCentre(row, column)) * worldUnitsPerMeter <= reach;
      foreign += owned ? 0 : 1;
    }
  return foreign;
}

Mover* moverOf(const Battle& battle, int32_t part) {
  return dynamic_cast<Mover*>(battle.part(part));
}

Pilot* pilotOf(const Battle& battle, int32_t part) {
  return static_cast<size_t>(part) < battle.warriors.size() ? battle.warriors[part] : nullptr;
}

// What armour and structure a walking machine has left (0 once it is gone).
float structureAndArmour(GameObject* object) {
  auto* unit = dynamic_cast<BattleVorn*>(object);
  if (unit == nullptr)
    return 0.0f;
  float total = 0.0f;
  for (int32_t n = 0; n < unit->numArmorLocations; ++n)
    total += unit->armorLocations[n].armor;
  for (int32_t n = 0; n < unit->numBodyLocations; ++n)
    total += unit->bodyLocations[n].curInternalStructure;
  return total;
}

// Hits the scout on its front until it is destroyed (single play applies each at once).
void destroyScout(GameObject* scout, GameObject* attacker) {
  for (int32_t shot = 0; shot < 40 && scout != nullptr && scout->isDestroyed() == 0; ++shot) {
    _WeaponShotInfo hit;
    hit.init(attacker, 0, 25.0f, 0, 0.0f);
    scout->handleWeaponHit(&hit, 0);
  }
}

} // namespace

int32_t runVehicleScene(const VehicleSceneOptions& options, std::FILE* out) {
  Battle battle;
  BattleOptions start;
  start.folder = options.folder;
  start.file = "vehicles";
  start.seed = options.seed;
  std::string failure;
  if (const int32_t result = battle.start(start, failure); result != 0) {
    std::fprintf(stderr, "battle: %s (%08X)\n", failure.c_str(), static_cast<uint32_t>(result));
    return result;
  }

  // The Kesh minefield across the sweeper's road.
  for (int32_t r = 0; r < minefieldRows; ++r)
    for (int32_t c = 0; c < minefieldColumns; ++c)
      setMineState(minefieldFirstRow + r, minefieldFirstColumn + c, keshMineShift, armedMines);

  // The tank's target, looked up each time: a destroyed machine leaves the battlefield.
  auto target = [&battle]() { return battle.part(targetPart); };
  const vector_3d tankGoal = tileCentre(tankGoalRow, tankGoalColumn);
  const vector_3d squadGoal = tileCentre(squadGoalRow, squadGoalColumn);
  if (Pilot* pilot = pilotOf(battle, tankPart)) {
    pilot->orderMoveToPoint(0, 1, generalOrder, tankGoal, -1, runFlag);
    pilot->setLastTarget(target());
  }
  if (Pilot* pilot = pilotOf(battle, sweeperPart))
    pilot->orderMoveToPoint(0, 1, generalOrder, tileCentre(sweeperGoalRow, sweeperGoalColumn), -1,
                            runFlag);
  if (Pilot* pilot = pilotOf(battle, layerPart))
    pilot->orderMoveToPoint(0, 1, generalOrder, tileCentre(layerGoalRow, layerGoalColumn), -1,
                            layMinesFlag);
  if (Pilot* pilot = pilotOf(battle, squadPart))
    pilot->orderMoveToPoint(0, 1, generalOrder, squadGoal, -1, 0);

  Track tank, sweeper, layer, squad;
  // Where the tank's last path ended (its move goal's cell), and how near it came.
  vector_3d tankPathEnd;
  bool tankOnTheMove = false;
  long tankArrivedAt = -1;
  float arrivalLeft = -1.0f, arrivalPathEnd = -1.0f, arrivalAim = 0.0f;
  const float targetHealthBefore = structureAndArmour(target());
  int32_t jumps = 0;
  bool wasFlying = false;
  int32_t lastSquadRow = -1, wallCrossingColumn = -1;
  vector_3d jumpGoal;
  float worstLanding = 0.0f;
  long scoutDestroyedAt = -1, crewSeenAt = -1;
  int32_t crewPartId = -1;
  int32_t foreign = 0;
  while (battle.frame() < options.frames) {
    if (battle.frame() == scoutDeathFrame) {
      destroyScout(battle.part(scoutPart), target());
      if (GameObject* scout = battle.part(scoutPart); scout != nullptr && scout->isDestroyed())
        scoutDestroyedAt = battle.frame();
    }
    // The tank's pilot keeps its target for the turret to follow.
    if (Pilot* pilot = pilotOf(battle, tankPart); pilot != nullptr && target() != nullptr)
      pilot->setLastTarget(target());
    battle.step();
    tank.step(moverOf(battle, tankPart));
    if (Pilot* pilot = pilotOf(battle, tankPart)) {
      MovePath* path = pilot->getMovePath();
      if (path != nullptr && path->numStepsWhenNotPaused > 0) {
        tankPathEnd = path->stepList[path->numStepsWhenNotPaused - 1].destination;
        tankOnTheMove = true;
      } else if (tankOnTheMove && tankArrivedAt < 0) {
        // Arrived: how near, then the tank attacks its target.
        tankArrivedAt = battle.frame();
        if (auto* unit = moverOf(battle, tankPart)) {
          arrivalLeft = flatDistance(unit->position, tankGoal);
          arrivalPathEnd = flatDistance(unit->position, tankPathEnd);
          if (target() != nullptr)
            arrivalAim = unit->relFacingTo(target()->position, 4);
        }
        if (target() != nullptr)
          pilot->orderAttackObject(0, generalOrder, target(), 1, 0, -1, -1, 0);
      }
    }
    sweeper.step(moverOf(battle, sweeperPart));
    layer.step(moverOf(battle, layerPart));
    squad.step(moverOf(battle, squadPart));
    foreign += foreignLocks(battle);
    // Jumps as the squad's sprite flies them: from take-off to landing.
    if (auto* unit = dynamic_cast<Zozazudid*>(battle.part(squadPart)))
      if (auto* sprite = dynamic_cast<ZozazudidActor*>(unit->getAppearance())) {
        const bool flying = sprite->inAir() != 0;
        if (flying && !wasFlying) {
          ++jumps;
          jumpGoal = unit->jumpGoal;
        }
        // The wall's row is crossed in the air or on foot: where, by tile column.
        const int32_t row = tileRowOf(unit->position);
        if (row != wallRow) {
          if (lastSquadRow > wallRow && row < wallRow)
            wallCrossingColumn = tileColumnOf(unit->position);
          lastSquadRow = row;
        }
        if (!flying && wasFlying)
          worstLanding = std::fmax(worstLanding, flatDistance(unit->position, jumpGoal));
        wasFlying = flying;
      }
    // The first crew of the battle takes the highest marine part id.
    if (crewSeenAt < 0)
      if (auto* crew = dynamic_cast<Zozazudid*>(getMoverFromPartId(firstCrewPartId))) {
        crewSeenAt = battle.frame();
        crewPartId = crew->partId;
      }
  }

  const float margin = MoveMarginOfError[1];
  GameObject* machine = target();
  std::fprintf(out,
               "tank: %.1f from its goal, %.1f from its path's end (margin %.1f) at frame %ld "
               "after %.0f travelled, %d closed cells entered, turret %.1f degrees off the "
               "target; then the target lost %.1f of armour and structure%s\n",
               static_cast<double>(arrivalLeft), static_cast<double>(arrivalPathEnd),
               static_cast<double>(margin), tankArrivedAt, static_cast<double>(tank.travelled),
               tank.closedCellsEntered, static_cast<double>(arrivalAim),
               static_cast<double>(targetHealthBefore - structureAndArmour(machine)),
               machine == nullptr || machine->isDestroyed() != 0 ? " and was destroyed" : "");
  int32_t swept = 0, stillArmed = 0;
  for (int32_t r = 0; r < minefieldRows; ++r)
    for (int32_t c = 0; c < minefieldColumns; ++c) {
      const int32_t state =
          mineState(minefieldFirstRow + r, minefieldFirstColumn + c, keshMineShift);
      swept += state == 3 ? 1 : 0;
      stillArmed += state == armedMines ? 1 : 0;
    }
  if (auto* unit = dynamic_cast<GroundVehicle*>(battle.part(sweeperPart)))
    std::fprintf(out,
                 "sweeper: %d Kesh mine tiles spent, %d still armed, front armour %.1f, %s, %d "
                 "closed cells entered\n",
                 swept, stillArmed, static_cast<double>(unit->armorLocations[vehicleFront].armor),
                 unit->mineSweeper != 0 ? "still a sweeper" : "no longer a sweeper",
                 sweeper.closedCellsEntered);
  int32_t laid = 0;
  if (GameMap != nullptr)
    for (int32_t row = 0; row < GameMap->height; ++row)
      for (int32_t column = 0; column < GameMap->width; ++column)
        laid += mineState(row, column, aurelPactMineShift) == armedMines ? 1 : 0;
  std::fprintf(out, "layer: %d Aurel Pact mine tiles armed after %.0f travelled\n", laid,
               static_cast<double>(layer.travelled));
  if (auto* unit = moverOf(battle, squadPart))
    std::fprintf(out,
                 "squad: %d jumps, landed at most %.1f from a jump goal, %.1f from its goal, "
                 "crossed the wall at column %d\n",
                 jumps, static_cast<double>(worstLanding),
                 static_cast<double>(flatDistance(unit->position, squadGoal)), wallCrossingColumn);
  std::fprintf(out, "scout: destroyed at frame %ld, crew part id %d out at frame %ld\n",
               scoutDestroyedAt, crewPartId, crewSeenAt);
  std::fprintf(out, "locks: %d cell-frames locked away from every unit\n", foreign);
  std::fprintf(out, "frame %d hash %016" PRIx64 "\n", battle.frame(), battle.hash());
  return 0;
}
