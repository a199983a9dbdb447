#pragma once
// The pool of potential contacts: one record for every object the sides may see, filed in one
// of three lists by the object's side (0 the +1 side, 1 the -1 side, 2 every other). Each frame,
// after the teams' sensor passes, updateStatus decides for every record and each side that does
// not own it whether that side sees it by line of sight, only by sensors, or not at all.

#include <cstdint>

#include "world/BigGameObject.h"

class Team;
class VarEzaFile;

// The pool's indexes are signed 16-bit values.
inline constexpr int32_t maxPotentialContactsLimit = 32767;

class PotentialContactManager {
public:
  PotentialContactManager() = default;
  PotentialContactManager(const PotentialContactManager&) = delete;
  PotentialContactManager& operator=(const PotentialContactManager&) = delete;
  ~PotentialContactManager() { destroy(); }

  // Reads "MaxPotentialContacts" of the scenario's "PotentialContactManager" block.
  int32_t init(VarEzaFile* scenario);
  // A pool of `count` records (the scenario's value, already read).
  int32_t init(int32_t count);
  // A record for the object in the list, or null when the pool is empty (the object is then
  // no contact).
  _PotentialContact* add(int32_t list, BigGameObject* object, int32_t kind);
  void move(_PotentialContact* contact, int32_t list, int32_t kind);
  void remove(_PotentialContact* contact);
  void updateStatus();
  void destroy();

  // The record at a pool index, null outside the pool.
  _PotentialContact* record(int32_t index) const;
  _PotentialContact* listHead(int32_t list) const { return lists[list]; }

  int32_t maxCount = 0;
  int32_t freeCount = 0;
  _PotentialContact* lists[3] = {nullptr, nullptr, nullptr};
  _PotentialContact* pool = nullptr;
  _PotentialContact* freeHead = nullptr;

private:
  void unlink(_PotentialContact* contact);
  void pushFront(_PotentialContact*& head, _PotentialContact* contact);
};

extern PotentialContactManager* potentialContactManager;

// The status of a record for one team: 0 none, 1 line of sight, 2 sensor.
void updatePotentialContactStatus(_PotentialContact* contact, Team* team);
