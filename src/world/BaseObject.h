#pragma once
// The root of every battlefield object: its class number (read as a plain field, so lists can
// be filtered without calls), its run-time id, its part id and its link in the one object list
// that holds it. Objects live in the object heap ("ObjectHeap"): operator new answers null
// when the heap is missing or full, and operator delete gives the memory back only while the
// heap exists (the heap's destruction frees whatever is left).

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"

class Appearance;
class ObjectType;
struct ObjectEvent;
class VarEzaFile;

// Class numbers of the object classes.
enum ObjectClassNumber : int32_t {
  BaseObjectClass = 0,
  BattleVornClass = 2,
  GroundVehicleClass = 3,
  ZozazudidClass = 4,
  ExplosionClass = 5,
  FireClass = 6,
  ArtilleryClass = 7,
  MoverClass = 8,
  GameObjectClass = 9,
  BigGameObjectClass = 10,
  LaserClass = 14,
  BuildingClass = 16,
  SmokeClass = 17,
  BulletClass = 18,
  DebrisClass = 19,
  TreeClass = 21,
  TerrainObjectClass = 22,
  MiscTerrainObjectClass = 24,
  JetClass = 25,
  ProjectileLaserClass = 26,
  TreeBuildingClass = 27,
  CameraDroneClass = 28,
  TrainCarClass = 29,
  TurretClass = 30,
  GateClass = 31,
  LightClass = 32,
};

// Whether objects of a class are units (walking machines, ground vehicles, infantry, movers).
inline bool isUnitClass(int32_t objectClass) {
  return objectClass == BattleVornClass || objectClass == GroundVehicleClass ||
         objectClass == ZozazudidClass || objectClass == MoverClass;
}

// The answer of kill() by which the caller unlinks and deletes the object.
inline constexpr uint32_t killRemoves = 0xBEADDEADu;

class BaseObject {
public:
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  BaseObject() = default;
  BaseObject(const BaseObject&) = delete;
  BaseObject& operator=(const BaseObject&) = delete;
  // Runs this level's destroy: the object stops being watched before its memory goes.
  virtual ~BaseObject();

  virtual int32_t init(ObjectType* type);
  virtual int32_t init();
  virtual void destroy();
  virtual ObjectType* getObjectType() { return nullptr; }
  virtual uint32_t kill() { return 0; }
  virtual int32_t update() { return 0; }
  virtual void render() {}
  virtual Appearance* getAppearance() { return nullptr; }
  virtual int32_t handleEvent(ObjectEvent*) { return 0; }
  virtual vector_3d getPositionFromHS(uint32_t) { return vector_3d(); }
  virtual int32_t underPlayerControl() { return 0; }
  virtual int32_t getGroupId() { return -1; }
  virtual int32_t getUseMe() { return 0; }
  virtual void setAwake(int32_t) {}
  virtual void setPartId(int32_t part) { partId = part; }
  virtual int32_t handleStaticCollision() { return 0; }
  virtual void getBlockAndVertexNumber(int32_t& block, int32_t& vertex) {
    block = -1;
    vertex = -1;
  }

  // True the first time it is asked in a frame (`turn`), false after: the state work of an
  // object's render pass (animation clocks, effects it starts) runs once a frame however many
  // views draw it and however often a pass is re-run after a sprite-cache flush.
  bool takeRenderWork(int32_t frame) {
    if (renderWorkTaken && renderWorkFrame == frame)
      return false;
    renderWorkTaken = true;
    renderWorkFrame = frame;
    return true;
  }

  // The first stored word: what kind of object this is.
  int32_t objectClass = BaseObjectClass;
  uint32_t id = 0;
  int32_t partId = -1;
  BaseObject* next = nullptr;
  // Set while the object waits, inside a list pass, to be unlinked and deleted at the pass's
  // end; finders pass over it.
  bool leaving = false;
  // The frame whose render-pass state work is done (valid once taken).
  bool renderWorkTaken = false;
  int32_t renderWorkFrame = 0;
};
