#pragma once
// Which tile and cell every entered object stands on, kept as one list per tile row sorted by
// tile column (records of equal column in no particular order), so the objects on a tile are
// counted without walking the object lists. `GameObjectMap` is the running mission's one
// instance. Main thread only.

#include <cstdint>
#include <vector>

class GameObject;
class ScenarioMap;

struct _ObjectPosition {
  GameObject* object = nullptr;
  int32_t tileRow = 0;
  int32_t tileCol = 0;
  int32_t cellRow = 0;
  int32_t cellCol = 0;
  // The absolute cell; -1 until the first updateObject fills it.
  int32_t cellR = -1;
  int32_t cellC = -1;
  _ObjectPosition* prev = nullptr;
  _ObjectPosition* next = nullptr;
};

class ObjectMap {
public:
  ObjectMap() = default;
  ~ObjectMap() { destroy(); }
  ObjectMap(const ObjectMap&) = delete;
  ObjectMap& operator=(const ObjectMap&) = delete;

  int32_t init(ScenarioMap* gameMap);
  // Enters the object at the tile of its position; an object off the map is entered nowhere.
  void addObject(GameObject* object);
  // Moves the record to the object's tile: 1, or 0 when the object left the map and its
  // record was removed.
  int32_t updateObject(GameObject* object, int32_t unused = 0);
  void removeObject(GameObject* object);
  int32_t getNumObjects(int32_t row, int32_t col) const;
  // The objects on the tile other than trees.
  int32_t getNumSensorBlockingObjects(int32_t row, int32_t col) const;
  // The first record of a tile row (tests and debug views).
  _ObjectPosition* rowHead(int32_t row) const;
  void freeObjectList(_ObjectPosition* record);
  void destroy();

  ScenarioMap* map = nullptr;
  int32_t height = 0;
  int32_t width = 0;
  std::vector<_ObjectPosition*> rowHeads;

private:
  void insert(_ObjectPosition* record);
  void unlink(_ObjectPosition* record);
  template <typename Keep> int32_t count(int32_t row, int32_t col, Keep keep) const;
};

extern ObjectMap* GameObjectMap;
