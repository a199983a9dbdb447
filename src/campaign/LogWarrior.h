#pragma once
// The pilots the player employs between missions, each a LogWarrior read from a pilot profile
// (a file of the pilot folder or a packet of a campaign packet file), in the roster and the
// assigned list of the logistics controller.

#include <cstdint>

#include "campaign/LogWidget.h"
#include "campaign/LogisticsHeap.h"

class PacketFile;
class VarEzaFile;

inline constexpr int32_t warriorProfileNameSize = 16; // 15 characters
inline constexpr int32_t warriorDeadStatus = 4;
inline constexpr float warriorFullHealth = 6.0f;

// The weights of the four skills in a pilot's rank: the "SkillWeightings" the logistics
// controller read from gamesys.ovt while one exists, else the game's own (1, 1, 1, 1). The rank
// thresholds are the game's WarriorRankScale (world/MoverRules.h).
const float* rankSkillWeightings();

enum WarriorSkill : int32_t {
  skillPiloting = 0,
  skillJumping = 1,
  skillSensors = 2,
  skillGunnery = 3
};

struct LogWarrior : LogHeapObject {
  char profileFileName[warriorProfileNameSize] = {};
  char* name = nullptr;
  int32_t pilotId = 0; // the controller's next pilot id when made or replaced
  LogWarrior* next = nullptr;
  char* callsign = nullptr;
  char* pictureFile = nullptr;
  char* videoFile = nullptr;
  char* audioFile = nullptr;
  char* brainFile = nullptr;
  int32_t paintScheme = 0;
  int32_t rank = 0; // 0 Green .. 3 Elite
  int32_t nameIndex = 0;
  int32_t descIndex = -1;
  char* description = nullptr;
  int8_t professionalism = 0, decorum = 0, aggressiveness = 0, courage = 0;
  int8_t skills[4] = {};         // piloting, jumping, sensors, gunnery
  int8_t originalSkills[4] = {}; // the same four
  int8_t startingSkills[4] = {};
  float skillPoints[4] = {};
  int8_t vornClassAffinity = 0, vornTypeAffinity = 0, weaponClassAffinity = 0;
  uint8_t weaponTypes[2] = {};
  float wounds = 0.0f; // 0-6 (clamped when read)
  float health = warriorFullHealth;
  int32_t status = 0; // 0 normal, 4 dead
  int32_t unused0 = 0, unused1 = -1, unused2 = -1;
  uint8_t unusedByte = 0;
  int32_t assigned = 0, deployed = 0, sold = 0, notMineYet = 0, ejected = 0;
  LogWidget* inventoryRow = nullptr;

  void calcRank();
  int32_t loadDescription(int32_t index);
  void release();
};

class LogWarriorList : public LogHeapObject {
public:
  LogWarriorList() = default;
  LogWarriorList(const LogWarriorList&) = delete;
  LogWarriorList& operator=(const LogWarriorList&) = delete;
  ~LogWarriorList() { destroy(); }

  // 0, or a coded failure with nothing linked; `out` the new pilot.
  int32_t addWarrior(const char* profileName, int32_t sorted, LogWarrior** out = nullptr);
  int32_t addWarrior(PacketFile* file, int32_t packet, int32_t sorted, LogWarrior** out = nullptr);
  // `fileName` the profile's own file name when it is a file (its base name is kept), else
  // null.
  int32_t addWarrior(VarEzaFile* profile, int32_t sorted, const char* fileName = nullptr,
                     LogWarrior** out = nullptr);
  int32_t addWarrior(LogWarrior* pilot, int32_t sorted);
  // 0, 5 (no pilot has the callsign) or a coded failure (the pilot unchanged).
  int32_t replaceWarrior(PacketFile* file, int32_t packet);
  int32_t extractWarrior(int32_t index, LogWarrior** out);
  int32_t removeWarriorAtIndex(int32_t index);
  int32_t removeWarrior(int32_t pilotId);
  int32_t deleteWarrior(LogWarrior* pilot, LogWarrior* previous);
  void heal(float points);
  int32_t getWarriorCount() const { return count; }
  int32_t getWarriorInfo(int32_t index, LogWarrior** out) const;
  int32_t getWarriorIndex(const LogWarrior* pilot) const;
  int32_t getID(int32_t index) const;
  int32_t getWarriorProfile(int32_t pilotId, char* buffer, int32_t size) const;
  int32_t getWarriorBrain(int32_t pilotId, char* buffer, int32_t size) const;
  int32_t exists(const char* callsign) const;
  void setDeployed(int32_t index, int32_t value);
  // As LogVornList::saveVornText.
  int32_t saveWarriorText(const char* name, int32_t index);
  void destroy();

  LogWarrior* head = nullptr;
  int32_t count = 0;
};
