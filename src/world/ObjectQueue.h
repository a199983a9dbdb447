#pragma once
// The named object lists of a mission, chained in one queue. Every live battlefield object is
// in exactly one list (linked through its own next field); the lists are updated and drawn
// each frame, and searched by part id, group code, type, position and mouse event.
//
// An object may leave (objectsuicide, destroyObject, remove) while a pass walks the lists:
// it is then only marked, skipped by the rest of the pass and by every finder, and unlinked
// and deleted when the outermost pass ends.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

class BaseObject;
class GameObject;
struct ObjectEvent;

inline constexpr int32_t objectListNameSize = 8;

class ObjectQueueNode {
public:
  explicit ObjectQueueNode(const char* listName = "", int32_t blockNumber = -1);
  ObjectQueueNode(const ObjectQueueNode&) = delete;
  ObjectQueueNode& operator=(const ObjectQueueNode&) = delete;
  ~ObjectQueueNode() { destroy(); }

  void init(const char* listName, int32_t blockNumber);
  // Appends at the tail (the object's next field is cleared first).
  void append(BaseObject* object);
  // Unlinks and deletes the object: 1, or 0 when it is not in this list.
  int32_t remove(BaseObject* object);
  // Deletes every object of the list.
  void destroy();
  bool contains(const BaseObject* object) const;
  bool isBlockList() const;

  void update();
  void render();
  // The nearest object containing the point that is nearer than best (lowered to it).
  GameObject* findObject(const vector_3d& point, float& best);
  GameObject* findObjectFromEvent(ObjectEvent* event, int32_t skipDead);
  GameObject* handleEvent(ObjectEvent* event);

  char name[objectListNameSize] = {};
  ObjectQueueNode* next = nullptr;
  BaseObject* head = nullptr;
  BaseObject* tail = nullptr;
  int32_t block = -1;

private:
  // Unlinks the object after `previous` (null: the head) and deletes it.
  void unlinkAndDelete(BaseObject* object, BaseObject* previous);
  friend class ObjectQueue;
};

class ObjectQueue {
public:
  ObjectQueue();
  ObjectQueue(const ObjectQueue&) = delete;
  ObjectQueue& operator=(const ObjectQueue&) = delete;
  // Deletes every list with its objects.
  ~ObjectQueue();

  ObjectQueueNode* first() const { return firstList; }
  void addList(ObjectQueueNode* list);
  // Unlinks a list from the chain (mending the first and last list and the block index); its
  // objects stay in it. False when the chain does not hold it.
  bool removeList(ObjectQueueNode* list);
  ObjectQueueNode* findList(const char* name) const;

  void update();
  void render();

  BaseObject* findObjectFromPart(int32_t part) const;
  BaseObject* findObjectInGroup(BaseObject* previous, int32_t group) const;
  BaseObject* findObjectId(int32_t typeId) const;
  GameObject* findObject(const vector_3d& point) const;
  GameObject* findObjectFromEvent(ObjectEvent* event) const;
  GameObject* handleEvent(ObjectEvent* event) const;
  GameObject* handleEvent(int32_t part, ObjectEvent* event) const;

  // Removes an object now, or marks it to leave at the end of the running pass. 1 when the
  // object was in a list.
  int32_t removeObject(BaseObject* object);
  bool inPass() const { return passDepth > 0; }
  // Brackets a pass of another system over the lists (the collision pass): objects leaving
  // inside it are only marked, and go when the outermost pass ends.
  void beginPass() { ++passDepth; }
  void endPass();

  // Objects counted by the last update pass.
  static int32_t objectsInList;

private:
  void sweepLeaving();

  // The first "TBlk<n>" and "RBlk<n>" list of each block n (entries 2n and 2n + 1), so a part
  // id finds its block's lists without walking the chain.
  ObjectQueueNode* blockList(int32_t block, int32_t kind) const;
  void indexBlockList(ObjectQueueNode* list);

  ObjectQueueNode* firstList = nullptr;
  ObjectQueueNode* lastList = nullptr;
  std::vector<ObjectQueueNode*> blockLists;
  int32_t passDepth = 0;
  bool anyLeaving = false;
};

extern ObjectQueue* objectList;
extern ObjectQueueNode* keshVornList;
extern ObjectQueueNode* aurelPactVornList;
extern ObjectQueueNode* iconList;
extern ObjectQueueNode* weaponList;

// The switches of the list passes: block lists are updated by their own manager, not here.
extern int32_t updateObjects;
extern int32_t updateTerrainObjects;
extern int32_t renderObjects;
extern int32_t renderTerrainObjects;

// The scenario's units by part id - 512 (part ids 512 to 4095).
inline constexpr int32_t moverRosterSize = 3584;
extern BaseObject* MoverRoster[moverRosterSize];

// Starts the object system of a mission: the type manager on the package, the lists and the
// watcher table. 0 or an error code.
int32_t startObjects(const char* package, uint32_t typeHeapSize, uint32_t objectHeapSize,
                     int32_t objectCount);
// Deletes every object and list and the watcher table (not the type manager).
void endObjects();
// Ends the type manager after endObjects: every type, the package and both heaps.
void endObjectTypes();

// A new object of a type (not yet in a list), or null.
BaseObject* createObject(int32_t typeId);
// The same for code that needs a GameObject: anything else made is deleted again.
GameObject* createGameObject(int32_t typeId);
// Asks the object to die; when it answers killRemoves it leaves its list.
void destroyObject(GameObject* object);

// Whether a block is drawn this frame (usedBlockList), or holds movers (moverBlockList).
int32_t blockInList(int32_t block);
int32_t moverInList(int32_t block);
