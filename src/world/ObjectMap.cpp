/*
 * Keeps track of which map tile each object stands on. Every map row has a doubly linked list of
 * position records sorted by rising tile column, and each entered object points back to its own
 * record. addObject enters an object, updateObject moves its record when the tile changes or drops
 * it off the map, and removeObject takes it out; the counting methods rely on the column order to
 * stop early. The map owns the records but not the objects, and init must run before anything can
 * be entered.
 */
#include "world/ObjectMap.h"

#include <cstdio>

#include "core/Failure.h"
#include "world/BaseObject.h"
#include "world/GameObject.h"
#include "world/ObjectType.h"
#include "world/ScenarioMap.h"

ObjectMap* GameObjectMap = nullptr;

namespace {

// Gives -1 for an object without a type, so the messages below can still be printed.
int32_t typeIdOf(GameObject* object) {
  return object->getObjectType() != nullptr ? object->getObjectType()->typeId : -1;
}

} // namespace

// A null map gives zero rows, and addObject and updateObject then do nothing.
int32_t ObjectMap::init(ScenarioMap* gameMap) {
  destroy();
  map = gameMap;
  height = gameMap != nullptr ? gameMap->height : 0;
  width = gameMap != nullptr ? gameMap->width : 0;
  rowHeads.assign(static_cast<size_t>(height), nullptr);
  return 0;
}

_ObjectPosition* ObjectMap::rowHead(int32_t row) const {
  return row >= 0 && row < height ? rowHeads[static_cast<size_t>(row)] : nullptr;
}

// The record must be unlinked and its tileRow within the map, since the row is indexed unchecked.
// With columns 3 and 7 in the row, a record for column 5 stops at 7 and goes in before it; one
// with an equal column goes ahead of those already there.
void ObjectMap::insert(_ObjectPosition* record) {
  _ObjectPosition*& head = rowHeads[static_cast<size_t>(record->tileRow)];
  record->prev = record->next = nullptr;
  if (head == nullptr) {
    head = record;
    return;
  }
  _ObjectPosition* at = head;
  _ObjectPosition* last = nullptr;
  while (at != nullptr && record->tileCol > at->tileCol) {
    // A record that points to itself would keep this loop running forever; cutting the link makes
    // it the last of the row.
    if (at->next == at) {
      Assert(0, 0, " Bad ObjPosition Next ");
      at->next = nullptr;
    }
    last = at;
    at = at->next;
  }
  if (at == nullptr) { // after the last record
    // last is set here: the row was not empty, so the loop ran at least once before at became
    // null.
    last->next = record;
    record->prev = last;
    return;
  }
  record->next = at;
  record->prev = at->prev;
  if (at->prev != nullptr)
    at->prev->next = record;
  else
    head = record;
  at->prev = record;
}

// A record without a predecessor is found through its tileRow, so it must be unlinked before its
// row is changed; otherwise the old row's head would go on pointing to it.
void ObjectMap::unlink(_ObjectPosition* record) {
  if (record->prev != nullptr)
    record->prev->next = record->next;
  else if (record->tileRow >= 0 && record->tileRow < height &&
           rowHeads[static_cast<size_t>(record->tileRow)] == record)
    rowHeads[static_cast<size_t>(record->tileRow)] = record->next;
  if (record->next != nullptr)
    record->next->prev = record->prev;
  record->prev = record->next = nullptr;
}

// An object that already has a record is left as it is, so one object cannot be entered twice.
void ObjectMap::addObject(GameObject* object) {
  if (object == nullptr || map == nullptr || object->getObjPosition() != nullptr)
    return;
  int32_t tileRow, tileCol, cellRow, cellCol;
  map->worldToMapPos(object->getPosition(), tileRow, tileCol, cellRow, cellCol);
  // An object off the map has no row to go into: it is entered nowhere.
  if (tileRow < 0 || tileRow >= height || tileCol < 0 || tileCol >= width)
    return;
  auto* record = new _ObjectPosition;
  record->object = object;
  record->tileRow = tileRow;
  record->tileCol = tileCol;
  record->cellRow = cellRow;
  record->cellCol = cellCol;
  // Set along with the insertion, because updateObject and removeObject find the record only
  // through the object.
  object->setObjPosition(record);
  insert(record);
}

// Returns 1 when the object is entered and its record is current, 0 when it is off the map or
// cannot be entered.
int32_t ObjectMap::updateObject(GameObject* object, int32_t) {
  if (object == nullptr || map == nullptr)
    return 0;
  _ObjectPosition* record = object->getObjPosition();
  int32_t tileRow, tileCol, cellRow, cellCol;
  const vector_3d position = object->getPosition();
  map->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  char text[160];
  const bool onMap = tileRow >= 0 && tileRow < height && tileCol >= 0 && tileCol < width;
  if (onMap && (cellRow < 0 || cellRow > 2 || cellCol < 0 || cellCol > 2)) {
    std::snprintf(text, sizeof(text),
                  "Bad Cell - Object: %d   Positionx: %f   Positiony: %f\t CRow: %d   CCol: %d",
                  typeIdOf(object), static_cast<double>(position.x),
                  static_cast<double>(position.y), cellRow, cellCol);
    Assert(0, 0, text);
    // A cell outside 0 to 2 is reported and then clamped, so 3 becomes 2 and -1 becomes 0, and the
    // update goes on.
    cellRow = cellRow < 0 ? 0 : 2 < cellRow ? 2 : cellRow;
    cellCol = cellCol < 0 ? 0 : 2 < cellCol ? 2 : cellCol;
  }
  if (!onMap) {
    // Only unit classes are reported for being off the map; other objects lose their record
    // silently.
    if (isUnitClass(object->objectClass)) {
      std::snprintf(text, sizeof(text),
                    "Object: %d   Positionx: %f   Positiony: %f\t TRow: %d   TCol: %d",
                    typeIdOf(object), static_cast<double>(position.x),
                    static_cast<double>(position.y), tileRow, tileCol);
      Assert(0, 0, text);
    }
    removeObject(object);
    return 0;
  }
  if (record == nullptr) {
    // Not entered yet (it stood off the map when it came into the world): enter it now.
    addObject(object);
    record = object->getObjPosition();
    if (record == nullptr)
      return 0;
  } else if (record->tileRow != tileRow || record->tileCol != tileCol) {
    // Unlink, change the tile, insert: the record leaves its old row under the old numbers and is
    // sorted into the new one under the new. A change of column alone needs this too, to keep the
    // row in order.
    unlink(record);
    record->tileRow = tileRow;
    record->tileCol = tileCol;
    insert(record);
  }
  // Written on every successful update, since a move within one tile skips the relinking above but
  // still changes the cell.
  record->cellRow = cellRow;
  record->cellCol = cellCol;
  record->cellR = tileMulMAPCELL_DIM[tileRow] + cellRow;
  record->cellC = tileMulMAPCELL_DIM[tileCol] + cellCol;
  return 1;
}

void ObjectMap::removeObject(GameObject* object) {
  if (object == nullptr)
    return;
  _ObjectPosition* record = object->getObjPosition();
  if (record == nullptr)
    return;
  unlink(record);
  // Clearing the pointer lets addObject enter the object again later.
  object->setObjPosition(nullptr);
  delete record;
}

// Skips the lower columns, then counts until the column changes: in a row with columns 2, 5, 5 and
// 9, column 5 gives at most 2. A row off the map has no head and gives 0.
template <typename Keep> int32_t ObjectMap::count(int32_t row, int32_t col, Keep keep) const {
  int32_t found = 0;
  const _ObjectPosition* at = rowHead(row);
  while (at != nullptr && at->tileCol < col)
    at = at->next;
  for (; at != nullptr && at->tileCol == col; at = at->next)
    if (at->object != nullptr && keep(at->object))
      ++found;
  return found;
}

int32_t ObjectMap::getNumObjects(int32_t row, int32_t col) const {
  return count(row, col, [](GameObject*) { return true; });
}

int32_t ObjectMap::getNumSensorBlockingObjects(int32_t row, int32_t col) const {
  // Every object on the tile except trees counts as blocking.
  return count(row, col, [](GameObject* object) { return object->objectClass != TreeClass; });
}

void ObjectMap::freeObjectList(_ObjectPosition* record) {
  while (record != nullptr) {
    // Read before the record is deleted. The object's pointer is cleared as well, because the
    // object stays alive and would otherwise point to freed memory.
    _ObjectPosition* next = record->next;
    if (record->object != nullptr)
      record->object->setObjPosition(nullptr);
    delete record;
    record = next;
  }
}

// Also leaves the map pointer null, so later calls to addObject and updateObject do nothing until
// init runs again.
void ObjectMap::destroy() {
  for (_ObjectPosition*& head : rowHeads) {
    freeObjectList(head);
    head = nullptr;
  }
  rowHeads.clear();
  height = width = 0;
  map = nullptr;
}
