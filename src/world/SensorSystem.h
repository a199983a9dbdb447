#pragma once
// A sensor of a unit, structure or sensor strike: its range (eased over a few frames when the
// owner's speed changes it), the ECM and jammer factors against it, its periodic scans of the
// other sides' potential contacts and the contacts it holds. Sensors come from a pool of 65
// (SensorSystemManager); a contact records its place in each sensor's list by sensor id.

#include <cstdint>

class GameObject;
class SortList;
class Team;
struct _PotentialContact;

inline constexpr int32_t maxSensorContacts = 200;
inline constexpr uint8_t noSensorSlot = 0xFF;

class SensorSystem {
public:
  SensorSystem() = default;
  SensorSystem(const SensorSystem&) = delete;
  SensorSystem& operator=(const SensorSystem&) = delete;

  void init();
  void destroy();
  void setOwner(GameObject* newOwner) { owner = newOwner; }
  GameObject* getOwner() const { return owner; }
  void setRange(float newRange);
  float getRange() const { return range; }
  float getSkilledRange();
  void setTeam(Team* newTeam);
  Team* getTeam() const { return team; }
  int32_t enabled();
  // Drops every contact and leaves the team.
  void disable();
  float calcTeamEffect(Team* enemy);
  void calcTeamMultipliers();
  void addSensorContact(_PotentialContact* contact);
  void removeSensorContact(int32_t position);
  void removeSensorContact(_PotentialContact* contact);
  void clearSensorContacts();
  void updateContacts();
  void updateScan(int32_t force);
  // Scans one list of the contact manager (0, 1 or 2); returns the new contacts found.
  int32_t scanBattlefield(int32_t list);
  int32_t scanBattlefield();
  int32_t onSensors(GameObject* target);

  int32_t id = 0;
  GameObject* owner = nullptr;
  Team* team = nullptr;
  int32_t teamIndex = -1;
  int32_t teamSlot = -1;
  float range = -1.0f;
  float rangesBySpeed[3] = {-1.0f, -1.0f, -1.0f};
  float currentRange = -1.0f;
  int32_t easeEnd = -1;
  float teamMultipliers[3] = {1.0f, 1.0f, 1.0f};
  float teamFactor = 1.0f;
  float nextScanTime = 0.0f;
  float lastScanTime = 0.0f;
  float multipliersTime = 0.0f;
  float scanInterval = 4.0f;
  uint16_t contacts[maxSensorContacts] = {};
  int32_t contactCount = 0;
  int32_t totalFound = 0;
  SensorSystem* prev = nullptr;
  SensorSystem* next = nullptr;
  // Set while the sensor is out of the manager's free chain.
  bool inUse = false;

  // Sensors initialised and not destroyed; the sort list they share.
  static int32_t numSensors;
  static SortList* sortList;
};

inline constexpr int32_t maxSensors = 65;

class SensorSystemManager {
public:
  SensorSystemManager() = default;
  SensorSystemManager(const SensorSystemManager&) = delete;
  SensorSystemManager& operator=(const SensorSystemManager&) = delete;
  ~SensorSystemManager() { destroy(); }

  int32_t init();
  // A free sensor, or null when all 65 are taken: the owner then works without one.
  SensorSystem* newSensor();
  // Disables the sensor and returns it to the pool; a sensor already free is ignored.
  void freeSensor(SensorSystem* sensor);
  void destroy();

  int32_t freeCount = 0;
  SensorSystem* sensors[maxSensors] = {};
  SensorSystem* freeHead = nullptr;
};

extern SensorSystemManager* sensorSystemManager;
