/*
 * Creates type records on QelStackHeap and counts their uses. Every new record comes from
 * createType with one use, and setType adds further ones; string types need the standard type
 * pointers set beforehand.
 */
#include "qel/QelTypes.h"

#include <new>

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelSymbols.h"

_Type* IntegerTypePtr = nullptr;
_Type* RealTypePtr = nullptr;
_Type* CharTypePtr = nullptr;
_Type* BooleanTypePtr = nullptr;

namespace {
_Type dummyType{};
} // namespace

_Type* DummyTypePtr = &dummyType;

_Type* createType() {
  void* block = QelStackHeap != nullptr ? QelStackHeap->malloc(sizeof(_Type)) : nullptr;
  if (block == nullptr) {
    Fatal(0, " Qel: Unable to QelStackHeap->malloc newType ");
    return nullptr;
  }
  // The braces zero every field, which the raw heap block does not guarantee.
  _Type* type = new (block) _Type{};
  type->refCount = 1;
  return type;
}

_Type* setType(_Type* type) {
  if (type != nullptr)
    ++type->refCount;
  return type;
}

_Type* createStringType(int32_t length) {
  _Type* type = createType();
  if (type == nullptr)
    return nullptr;
  type->form = formArray;
  type->size = length;
  type->indexTypePtr = IntegerTypePtr;
  type->elementTypePtr = CharTypePtr;
  type->elementCount = length + 1;
  return type;
}

// Compares element types by pointer; the last test keeps a null element type from matching an
// unset CharTypePtr.
bool isCharArray(const _Type* type) {
  return type != nullptr && type->form == formArray && type->elementTypePtr == CharTypePtr &&
         CharTypePtr != nullptr;
}
