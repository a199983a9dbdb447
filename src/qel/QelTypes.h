#pragma once
// Qel type records. Types are made while modules compile and live until the engine closes.

#include <cstdint>

struct _SymTableNode;

enum TypeFormType : int32_t {
  formNone = 0,
  formScalar = 1,
  formEnumeration = 2,
  formArray = 3,
};

struct _Type {
  int32_t refCount; // 1 at creation, +1 for every declaration that takes the type
  TypeFormType form;
  int32_t size;             // bytes of a value
  _SymTableNode* typeIdPtr; // the type's name, null for an anonymous type
  // Enumerations.
  _SymTableNode* constIdPtr; // the first constant; the others follow through `next`
  int32_t maxValue;
  // Arrays.
  _Type* indexTypePtr; // always `integer`
  _Type* elementTypePtr;
  int32_t elementCount;
};

// The standard types, made by initSymTable: integer and real (4 bytes, scalar), char (1 byte,
// scalar), boolean (4 bytes, enumeration of false and true).
extern _Type* IntegerTypePtr;
extern _Type* RealTypePtr;
extern _Type* CharTypePtr;
extern _Type* BooleanTypePtr;
// The type of names entered after "Undefined identifier" was reported and the report
// returned: form none, size 0. Never on the heap.
extern _Type* DummyTypePtr;

// New type from QelStackHeap: use count 1, form none, size 0, no name; every other field zero.
// Fatal " Qel: Unable to QelStackHeap->malloc newType " when the heap is exhausted.
_Type* createType();
// Increments the use count; returns the type.
_Type* setType(_Type* type);

// The type of a string literal or string constant of `length` characters: an anonymous array
// of char indexed by integer, of `length` bytes and length + 1 elements.
_Type* createStringType(int32_t length);

// An array of char (the string types and declared char arrays).
bool isCharArray(const _Type* type);
