#pragma once
// One side of the battle as the sensors and contacts see it: the part ids of its units, the
// sensors working for it, the enemy objects it sees by line of sight and by sensors, and the
// jammers and ECM its units carry. Main thread only.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

class GameObject;
class Mover;
class SensorSystem;
class SortList;
class VarEzaFile;
struct _PotentialContact;

// A jammer or ECM carried by a unit of the team; the team owns the record.
struct _SystemTracker {
  GameObject* object = nullptr;
  int32_t masterId = -1;
  float strength = 0.0f;
  // ECM only: how far from the carrier the device reaches.
  float range = 0.0f;
  _SystemTracker* prev = nullptr;
  _SystemTracker* next = nullptr;
};

// One part of the scenario as the roster reads it: its object and its team byte.
struct ScenarioPartRecord {
  GameObject* object = nullptr;
  int32_t team = 0;
};

// Bits of the flags of getContacts and isContact.
inline constexpr int32_t contactEnemyOnly = 1;
inline constexpr int32_t contactLineOfSightOnly = 2;
inline constexpr int32_t contactNoChallenged = 8;
inline constexpr int32_t contactSensorList = 16;

// Slot value of a contact held by none of a team's lists.
inline constexpr uint16_t noTeamSlot = 0xFFFF;

class Team {
public:
  Team() = default;
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;
  virtual ~Team();

  virtual int32_t init(VarEzaFile*) { return 0; }
  virtual int32_t init(int32_t index, int32_t sensorCapacity);
  virtual void init();
  virtual int32_t getRoster(GameObject** out);
  virtual void incNumEnemyContacts();
  virtual void decNumEnemyContacts();
  virtual void addSensor(SensorSystem* sensor);
  virtual void removeSensor(SensorSystem* sensor);
  virtual void updateSensors();
  // Part ids of the contacts that pass the flags, at most `capacity` of them, sorted by
  // sortType (0 none, 1 combat value, highest first, 2 distance from the looker, nearest
  // first). Returns the number written.
  virtual int32_t getContacts(GameObject* looker, int32_t* list, int32_t capacity, int32_t flags,
                              int32_t sortType);
  virtual int32_t getContactType(GameObject* object);
  virtual void scanBattlefield();
  virtual void destroy();

  void setObjectives(int32_t first, int32_t count) {
    firstObjective = first;
    objectiveCount = count;
  }
  // The part ids of the scenario's movers whose team byte is this team's index.
  void buildRoster(const ScenarioPartRecord* parts, int32_t partCount);
  int32_t getLOSContacts(GameObject** out);
  int32_t getSensorContacts(GameObject** out);
  int32_t isContact(GameObject* object, int32_t flags);
  void addLOSContact(_PotentialContact* contact);
  void removeLOSContact(int32_t position);
  void removeLOSContact(_PotentialContact* contact);
  void addSensorContact(_PotentialContact* contact);
  void removeSensorContact(int32_t position);
  void removeSensorContact(_PotentialContact* contact);
  int32_t isTargeting(uint32_t partId, uint32_t leaveOut);
  _SystemTracker* addJammer(GameObject* carrier, int32_t masterId);
  _SystemTracker* addECM(GameObject* carrier, int32_t masterId);
  void removeJammer(_SystemTracker* record);
  void removeECM(_SystemTracker* record);
  float getJammerEffect();
  float getECMEffect(vector_3d point);
  vector_3d calcEscapeVector(Mover* fleeing, float range);
  // Adds the roster into nine counters: 0-5 by status, 6 pilot ejected, 7 asleep, 8 gone.
  void statusCount(int32_t* counters);
  int32_t lineOfSight(vector_3d point);
  void disableTargets();
  void destroyTargets();

  int32_t teamIndex = 0;
  int32_t alignment = 0;
  int32_t rosterCount = 0;
  int32_t* roster = nullptr;
  int32_t firstObjective = 0;
  int32_t objectiveCount = 0;
  int32_t sensorsPerFrame = 3;
  int32_t nextSensor = 0;
  // Pool indexes of the contacts seen by line of sight, and of those only sensors see. They
  // grow to the contact pool, so no contact is ever refused a place.
  std::vector<int16_t> losContacts;
  std::vector<int16_t> sensorContacts;
  int32_t enemyContactCount = 0;
  SensorSystem** sensors = nullptr;
  int32_t sensorCapacity = 0;
  int32_t sensorCount = 0;
  _SystemTracker* ecmList = nullptr;
  _SystemTracker* jammerList = nullptr;

private:
  _SystemTracker* insertTracker(_SystemTracker*& head, GameObject* carrier, int32_t masterId,
                                float strength, float range);
  void removeTracker(_SystemTracker*& head, _SystemTracker* record);
  void removeContactAt(std::vector<int16_t>& list, int32_t position);
  void addContactTo(std::vector<int16_t>& list, _PotentialContact* contact);
};

// The sides by team index: 0 the first side (+1), 1 the second side (-1), 2 the allied side
// (+1, only when the scenario asks for it).
inline constexpr int32_t maxTeams = 3;
extern Team* TeamTable[maxTeams];
extern Team* aurelPactTeam;
extern Team* keshTeam;
extern Team* alliedTeam;

// Frees the shared sort list of getContacts (the scenario end).
void releaseContactSortList();

// The team index of a team by identity, -1 for any other.
int32_t teamIndexOf(const Team* team);
// The team of a team index (0, 1, 2); null for other indexes and sides the mission lacks.
Team* teamOfIndex(int32_t index);

// Developer keys only: disables or destroys what the home team's units target.
void disableHomeTeamTargets();
void killHomeTeamTargets();
