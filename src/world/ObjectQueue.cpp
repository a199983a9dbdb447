/*
 * Keeps the mission's objects in named, singly linked lists that own them, and chains those lists
 * in one queue that updates, draws, searches and deletes them. A pass raises passDepth, and while
 * it is above zero removeObject only marks an object as leaving; the endPass that brings the depth
 * back to zero sweeps the marked ones out. An object whose own update answers 0 is the exception
 * and goes at once. startObjects builds the type manager, the queue with its four global lists and
 * the watchers, and endObjects takes down all but the type manager, which endObjectTypes ends
 * afterwards.
 */
#include "world/ObjectQueue.h"

#include <cstring>

#include "render/ElementBuffer.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/ObjectTypeManager.h"
#include "world/ObjectWatchers.h"

ObjectQueue* objectList = nullptr;
ObjectQueueNode* keshVornList = nullptr;
ObjectQueueNode* aurelPactVornList = nullptr;
ObjectQueueNode* iconList = nullptr;
ObjectQueueNode* weaponList = nullptr;
int32_t updateObjects = 1;
int32_t updateTerrainObjects = 0;
int32_t renderObjects = 1;
int32_t renderTerrainObjects = 1;
BaseObject* MoverRoster[moverRosterSize] = {};
int32_t ObjectQueue::objectsInList = 0;

ObjectQueueNode::ObjectQueueNode(const char* listName, int32_t blockNumber) {
  init(listName, blockNumber);
}

void ObjectQueueNode::init(const char* listName, int32_t blockNumber) {
  std::memset(name, 0, sizeof name);
  // Names are cut to 7 characters.
  const char* from = listName != nullptr ? listName : "";
  for (int32_t i = 0; i < objectListNameSize - 1 && from[i] != 0; ++i)
    name[i] = from[i];
  // The links are dropped without deleting anything, so this is meant for a list that holds no
  // objects.
  head = tail = nullptr;
  next = nullptr;
  block = blockNumber;
}

// The list owns the object from here on and will delete it. The link is the object's own next
// field, so an object already in another list must not be appended.
void ObjectQueueNode::append(BaseObject* object) {
  if (object == nullptr)
    return;
  object->next = nullptr;
  if (tail == nullptr)
    head = object;
  else
    tail->next = object;
  tail = object;
}

bool ObjectQueueNode::contains(const BaseObject* object) const {
  for (const BaseObject* at = head; at != nullptr; at = at->next)
    if (at == object)
      return true;
  return false;
}

// The tag may stand anywhere in the name here, while indexBlockList wants it at the start.
bool ObjectQueueNode::isBlockList() const {
  return std::strstr(name, "TBlk") != nullptr || std::strstr(name, "RBlk") != nullptr;
}

// The caller must pass the direct predecessor, since it is not checked. When the only object goes,
// head and tail both become null, which lets the next append start the list afresh.
void ObjectQueueNode::unlinkAndDelete(BaseObject* object, BaseObject* previous) {
  if (previous == nullptr)
    head = object->next;
  else
    previous->next = object->next;
  if (tail == object)
    tail = previous;
  object->next = nullptr;
  delete object;
}

int32_t ObjectQueueNode::remove(BaseObject* object) {
  if (objectList != nullptr && objectList->inPass() && contains(object)) {
    // Marked now, unlinked when the pass ends: the pass may hold it or its neighbour.
    return objectList->removeObject(object);
  }
  BaseObject* previous = nullptr;
  for (BaseObject* at = head; at != nullptr; previous = at, at = at->next) {
    if (at == object) {
      unlinkAndDelete(at, previous);
      return 1;
    }
  }
  return 0;
}

void ObjectQueueNode::destroy() {
  while (head != nullptr) {
    BaseObject* following = head->next;
    head->next = nullptr;
    delete head;
    head = following;
  }
  tail = nullptr;
}

namespace {

// Block lists obey the terrain switch and other lists the regular one; a list tied to a block also
// needs that block in usedBlockList. With the starting switches a "TBlk3" list can be drawn but is
// not updated.
bool listTakesPart(const ObjectQueueNode& list, int32_t regular, int32_t terrain) {
  const bool blockList = list.isBlockList();
  if (blockList ? terrain == 0 : regular == 0)
    return false;
  return list.block == -1 || blockInList(list.block) != 0;
}

} // namespace

void ObjectQueueNode::update() {
  if (!listTakesPart(*this, updateObjects, updateTerrainObjects))
    return;
  BaseObject* previous = nullptr;
  BaseObject* object = head;
  while (object != nullptr) {
    if (object->leaving) {
      // A marked object is still linked, so it must count as the predecessor of the next one.
      previous = object;
      object = object->next;
      continue;
    }
    ++ObjectQueue::objectsInList;
    const int32_t result = object->update();
    // The link is read only after the update, so an object appended meanwhile is still reached by
    // this walk. That relies on a running pass, in which removeObject marks the object instead of
    // deleting it.
    BaseObject* following = object->next;
    // Only an object with a type leaves by its update's answer.
    if (result == 0 && object->getObjectType() != nullptr) {
      unlinkAndDelete(object, previous);
    } else {
      previous = object;
    }
    object = following;
  }
}

void ObjectQueueNode::render() {
  if (!listTakesPart(*this, renderObjects, renderTerrainObjects))
    return;
  for (BaseObject* object = head; object != nullptr; object = object->next) {
    // Tested before each object, so drawing stops in the middle of a list as soon as either value
    // becomes nonzero.
    if (gRestartRender != 0 || MaxObjectsDrawn != 0)
      return;
    if (!object->leaving)
      object->render();
  }
}

GameObject* ObjectQueueNode::findObject(const vector_3d& point, float& best) {
  GameObject* found = nullptr;
  for (BaseObject* at = head; at != nullptr; at = at->next) {
    if (at->objectClass <= 0 || at->leaving)
      continue;
    auto* object = static_cast<GameObject*>(at);
    if (object->inTransport() != 0)
      continue;
    const float d = object->distanceFrom(point);
    // Since best is lowered for the caller, it can be carried from list to list to find the
    // nearest of all. With best 50, an object at distance 30 with radius 40 is taken and best
    // becomes 30; one at 20 with radius 10 is then refused, as the point lies outside it.
    if (d < object->getExtentRadius() && d < best) {
      found = object;
      best = d;
    }
  }
  return found;
}

// The queue starts with one list, so lists added later follow "DEFAULT" in every walk of the
// chain.
ObjectQueue::ObjectQueue() { firstList = lastList = new ObjectQueueNode("DEFAULT"); }

ObjectQueue::~ObjectQueue() {
  while (firstList != nullptr) {
    ObjectQueueNode* following = firstList->next;
    delete firstList;
    firstList = following;
  }
  lastList = nullptr;
}

// The queue takes ownership, as its destructor deletes every chained list. The list's next is
// overwritten, so it must not be in a chain already.
void ObjectQueue::addList(ObjectQueueNode* list) {
  if (list == nullptr)
    return;
  list->next = nullptr;
  if (lastList == nullptr)
    firstList = list;
  else
    lastList->next = list;
  lastList = list;
  indexBlockList(list);
}

bool ObjectQueue::removeList(ObjectQueueNode* list) {
  ObjectQueueNode* previous = nullptr;
  ObjectQueueNode* at = firstList;
  while (at != nullptr && at != list) {
    previous = at;
    at = at->next;
  }
  if (at == nullptr)
    return false;
  if (previous == nullptr)
    firstList = list->next;
  else
    previous->next = list->next;
  if (lastList == list)
    lastList = previous;
  list->next = nullptr;
  // The index must forget the list too, or blockList would go on handing out a pointer the queue
  // no longer controls.
  for (ObjectQueueNode*& entry : blockLists)
    if (entry == list)
      entry = nullptr;
  return true;
}

// "TBlk12" goes to entry 24 and "RBlk12" to entry 25, while "RBlk07" or a bare "TBlk" is not
// indexed. Names hold at most 7 characters, so the number has three digits at most and cannot
// overflow.
void ObjectQueue::indexBlockList(ObjectQueueNode* list) {
  const bool terrain = std::strncmp(list->name, "TBlk", 4) == 0;
  if (!terrain && std::strncmp(list->name, "RBlk", 4) != 0)
    return;
  // The block number as the name spells it: decimal digits only, no sign or leading zero.
  const char* digits = list->name + 4;
  if (digits[0] < '0' || digits[0] > '9' || (digits[0] == '0' && digits[1] != 0))
    return;
  int32_t block = 0;
  for (const char* d = digits; *d != 0; ++d) {
    if (*d < '0' || *d > '9')
      return;
    block = block * 10 + (*d - '0');
  }
  const size_t at = static_cast<size_t>(block) * 2 + (terrain ? 0 : 1);
  if (blockLists.size() <= at)
    blockLists.resize(at + 1, nullptr);
  // The first list added for a block keeps the entry; a later one of the same name is chained but
  // not indexed.
  if (blockLists[at] == nullptr)
    blockLists[at] = list;
}

ObjectQueueNode* ObjectQueue::blockList(int32_t block, int32_t kind) const {
  const size_t at = static_cast<size_t>(block) * 2 + static_cast<size_t>(kind);
  // A negative block turns into a huge index above, so the sign is tested before the vector is
  // touched.
  return block >= 0 && at < blockLists.size() ? blockLists[at] : nullptr;
}

ObjectQueueNode* ObjectQueue::findList(const char* name) const {
  for (ObjectQueueNode* list = firstList; list != nullptr; list = list->next)
    if (std::strncmp(list->name, name, objectListNameSize) == 0)
      return list;
  return nullptr;
}

void ObjectQueue::update() {
  objectsInList = 0;
  ++passDepth;
  for (ObjectQueueNode* list = firstList; list != nullptr; list = list->next)
    if (list->head != nullptr)
      list->update();
  endPass();
}

void ObjectQueue::render() {
  ++passDepth;
  for (ObjectQueueNode* list = firstList; list != nullptr; list = list->next) {
    // This leaves the loop rather than the function, because endPass must still run or passDepth
    // would stay raised and marked objects would never be swept.
    if (gRestartRender != 0 || MaxObjectsDrawn != 0)
      break;
    if (list->head != nullptr)
      list->render();
  }
  endPass();
}

void ObjectQueue::endPass() {
  // An inner pass ending at depth 2 only lowers the count to 1; the sweep waits for 0, when no
  // bracketed walk can still hold a marked object.
  if (--passDepth == 0 && anyLeaving)
    sweepLeaving();
}

void ObjectQueue::sweepLeaving() {
  anyLeaving = false;
  for (ObjectQueueNode* list = firstList; list != nullptr; list = list->next) {
    BaseObject* previous = nullptr;
    BaseObject* object = list->head;
    while (object != nullptr) {
      BaseObject* following = object->next;
      if (object->leaving)
        list->unlinkAndDelete(object, previous);
      else
        previous = object;
      object = following;
    }
  }
}

// Within a pass the object stays linked, so a second call for it finds it again and also answers
// 1. Outside a pass it is deleted before the call returns, and the caller's pointer is dead.
int32_t ObjectQueue::removeObject(BaseObject* object) {
  for (ObjectQueueNode* list = firstList; list != nullptr; list = list->next) {
    if (!list->contains(object))
      continue;
    if (passDepth > 0) {
      object->leaving = true;
      anyLeaving = true;
      return 1;
    }
    BaseObject* previous = nullptr;
    // The walk needs no null test because contains has just found the object in this list.
    for (BaseObject* at = list->head; at != object; at = at->next)
      previous = at;
    list->unlinkAndDelete(object, previous);
    return 1;
  }
  return 0;
}

int32_t startObjects(const char* package, uint32_t typeHeapSize, uint32_t objectHeapSize,
                     int32_t objectCount) {
  // The type heap never has fewer than 1,572,863 bytes.
  if (typeHeapSize < 0x180000u)
    typeHeapSize = 0x17FFFFu;
  if (objectTypeManager == nullptr) {
    objectTypeManager = new ObjectTypeManager;
    const int32_t result = objectTypeManager->init(package, typeHeapSize, objectHeapSize);
    if (result != 0)
      return result;
  }
  if (objectList == nullptr) {
    objectList = new ObjectQueue;
    // The two arrays are matched by position, so their order must agree. It is also the chain
    // order after "DEFAULT", and so the order of updating and drawing.
    ObjectQueueNode** globals[] = {&keshVornList, &aurelPactVornList, &iconList, &weaponList};
    const char* names[] = {"KESHVOR", "QYVORN", "ICONS", "WEAPON"};
    for (int32_t i = 0; i < 4; ++i) {
      ObjectQueueNode* list = objectList->findList(names[i]);
      if (list == nullptr) {
        list = new ObjectQueueNode(names[i]);
        objectList->addList(list);
      }
      *globals[i] = list;
    }
  }
  if (objectWatchers == nullptr) {
    objectWatchers = new ObjectWatcherList;
    objectWatchers->init(objectCount);
  }
  return 0;
}

void endObjects() {
  delete objectList;
  objectList = nullptr;
  // These point to lists the queue owned and has just deleted, so they are cleared along with it.
  keshVornList = aurelPactVornList = iconList = weaponList = nullptr;
  if (objectWatchers != nullptr) {
    objectWatchers->free();
    delete objectWatchers;
    objectWatchers = nullptr;
  }
  for (BaseObject*& entry : MoverRoster)
    entry = nullptr;
}

void endObjectTypes() {
  if (objectTypeManager == nullptr)
    return;
  objectTypeManager->destroy();
  delete objectTypeManager;
  objectTypeManager = nullptr;
}

BaseObject* createObject(int32_t typeId) {
  if (typeId < 0 || objectTypeManager == nullptr)
    return nullptr;
  return objectTypeManager->get(typeId);
}

GameObject* createGameObject(int32_t typeId) {
  BaseObject* object = createObject(typeId);
  // A null passes through the cast as null. An object of class 0 is no GameObject and, being in no
  // list yet, can be deleted directly.
  if (object == nullptr || object->objectClass != 0)
    return static_cast<GameObject*>(object);
  delete object;
  return nullptr;
}

void destroyObject(GameObject* object) {
  if (object == nullptr || object->kill() != killRemoves)
    return;
  if (objectList != nullptr)
    objectList->removeObject(object);
}

namespace {

int32_t inBlockList(const int32_t* list, int32_t block) {
  // The list ends at -1 or after blockListEntries entries. Asking for block -1 therefore answers
  // 0, which is why listTakesPart tests for -1 itself.
  for (int32_t i = 0; i < blockListEntries && list[i] != -1; ++i)
    if (list[i] == block)
      return 1;
  return 0;
}

} // namespace

int32_t blockInList(int32_t block) { return inBlockList(usedBlockList, block); }

int32_t moverInList(int32_t block) { return inBlockList(moverBlockList, block); }
