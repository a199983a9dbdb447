// The game routines about what the current unit's side sees: its contacts and the current
// contact.

#include <vector>

#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelIds.h"
#include "qel/QelObjectClasses.h"
#include "qel/QelPilotFamily.h"

using namespace qelids;

namespace {

// Objects whose side follows their alignment: artillery, buildings and tree buildings.

// The side the contact routines look through: the current object's, which must be a unit.
// False (and the routine's -1) when the current object is no unit.
bool currentSide(int32_t& side) {
  // The null test comes before sideOf, so `side` keeps the caller's value when there is no unit. A
  // true result can still carry a negative side, which the callers test for separately.
  GameObject* unit = asMover(CurObject);
  if (unit == nullptr)
    return false;
  side = qelPilots().sideOf(unit);
  return true;
}

// A unit whose side is negative is no error here: the query is skipped, and writeQelList still
// runs with an empty list and supplies the answer.
void getContacts(const QelRunArgs& args, StackItem& result) {
  int32_t side = -1;
  if (!currentSide(side)) {
    result.integer = -1;
    return;
  }
  std::vector<int32_t> parts;
  if (side >= 0)
    qelPilots().contacts(side, CurObject, args.length[0], args.integer(1), args.integer(2), parts);
  result.integer = writeQelList(args, 0, parts);
}

// The id is tried as a side first and as a single object second.
void getEnemyCount(const QelRunArgs& args, StackItem& result) {
  QelPilots& pilots = qelPilots();
  const int32_t id = args.integer(0);
  if (const int32_t side = sideOf(id); side >= 0) {
    result.integer = pilots.enemyContactCount(side);
    return;
  }
  // From here on -1 stands unless a later branch replaces it: for list ids, unresolved ids, other
  // object classes and alignments other than -1 and 1.
  result.integer = -1;
  GameObject* object = isListId(id) ? nullptr : single(id);
  if (object == nullptr)
    return;
  if (asMover(object) != nullptr) {
    result.integer = pilots.enemyContactCount(pilots.sideOf(object));
    return;
  }
  QelObjects& objects = qelObjects();
  const int32_t objectClass = objects.objectClass(object);
  if (objectClass == qelclass::artillery || objectClass == qelclass::building ||
      objectClass == qelclass::treeBuilding) {
    // These classes have an alignment rather than a unit's side: -1 is counted as side 1, and 1 as
    // side 0.
    const int32_t alignment = objects.alignment(object);
    if (alignment == -1)
      result.integer = pilots.enemyContactCount(1);
    else if (alignment == 1)
      result.integer = pilots.enemyContactCount(0);
  }
}

// May return null on either path, so each caller tests the object before asking about it.
GameObject* contactArgument(int32_t id) { return id == currentObjectId ? CurObject : byPart(id); }

// Answers 0 when the object became the current contact and 1 when it is no contact of this side.
// On any failure CurContact keeps its earlier value.
void selectContact(const QelRunArgs& args, StackItem& result) {
  int32_t side = -1;
  if (!currentSide(side)) {
    result.integer = -1;
    return;
  }
  GameObject* object = contactArgument(args.integer(1));
  if (side >= 0 && object != nullptr && qelPilots().contactType(side, object) != 0) {
    CurContact = object;
    result.integer = 0;
    return;
  }
  result.integer = 1;
}

void isContact(const QelRunArgs& args, StackItem& result) {
  int32_t side = -1;
  if (!currentSide(side)) {
    result.integer = -1;
    return;
  }
  result.integer = 0;
  GameObject* object = contactArgument(args.integer(0));
  if (side < 0 || object == nullptr || !qelPilots().isContact(side, object, args.integer(1)))
    return;
  // The answer for "yes" is the id exactly as the script passed it, so currentObjectId comes back
  // as itself and not as a part id.
  result.integer = args.integer(0);
  // Reached only after the test succeeded, so a failed query never disturbs the contact selected
  // before.
  if (args.integer(2) != 0)
    CurContact = object;
}

void getContactId(const QelRunArgs&, StackItem& result) {
  result.integer = CurContact != nullptr ? qelObjects().partId(CurContact) : 0;
}

// Does not go through currentSide: without a current object the side is -1 and the status 0, where
// the neighbouring routines answer -1.
void getContactStatus(const QelRunArgs& args, StackItem& result) {
  const int32_t side = CurObject != nullptr ? qelPilots().sideOf(CurObject) : -1;
  int32_t kind = 0;
  result.integer = 0;
  if (CurContact != nullptr && side >= 0)
    result.integer = qelPilots().contactStatus(CurContact, side, kind);
  // Written on every path, so the script's variable never keeps a stale value; without a contact
  // it becomes 0.
  args.setInteger(0, 0, kind == 1 ? 1 : 0);
}

// Both output arguments are set on either path. A distance of -1 goes with result 1, so a script
// can test either one.
void getContactRelativePosition(const QelRunArgs& args, StackItem& result) {
  if (CurContact == nullptr || CurObject == nullptr) {
    args.setReal(0, 0, -1.0f);
    args.setReal(1, 0, 0.0f);
    result.integer = 1;
    return;
  }
  const vector_3d at = qelObjects().position(CurContact);
  args.setReal(0, 0, qelPilots().distanceTo(CurObject, at));
  args.setReal(1, 0, qelPilots().relativeFacing(CurObject, at));
  result.integer = 0;
}

} // namespace

// Returns null for a key outside 26 to 32, so the result must be tested before it is called.
QelRunFunction qelContactRoutine(int32_t key) {
  switch (key) {
  case 26:
    return getContacts;
  case 27:
    return getEnemyCount;
  case 28:
    return selectContact;
  case 29:
    return getContactId;
  case 30:
    return isContact;
  case 31:
    return getContactStatus;
  case 32:
    return getContactRelativePosition;
  default:
    return nullptr;
  }
}
