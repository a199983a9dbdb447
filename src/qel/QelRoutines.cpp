// The parse half of the standard routines: one loop checks every argument list against the
// routine's signature in the table.

#include <cstring>

#include "qel/QelError.h"
#include "qel/QelParser.h"
#include "qel/QelRoutines.h"
#include "qel/QelScanner.h"

namespace {

// Index of each key in qelRoutineTable, built on first use; -1 for keys without a name.
struct KeyIndex {
  int16_t index[lastStandardRoutineKey + 1];
  KeyIndex() {
    for (auto& slot : index)
      slot = -1;
    // Filling the slots with -1 first lets a key the table skips be told from the key of entry 0.
    for (int32_t i = 0; i < qelRoutineCount; ++i)
      index[qelRoutineTable[i].key] = static_cast<int16_t>(i);
  }
};

// Types are compared by address, so an array matches only when its element type is the very type
// object given.
bool isArrayOf(const _Type* type, const _Type* element) {
  return type && type->form == formArray && type->elementTypePtr == element;
}

bool passedByReference(char kind) {
  return kind == qelArg::stringVariable || kind == qelArg::integerArray ||
         kind == qelArg::realArray || kind == qelArg::integerVariable ||
         kind == qelArg::realVariable;
}

// Matching is exact: an integer expression is refused where the signature says real, and only the
// number and text kinds take either. An unknown letter accepts nothing, so the call fails to
// compile.
bool accepts(char kind, const _Type* type) {
  switch (kind) {
  case qelArg::integer:
  case qelArg::integerVariable:
    return type == IntegerTypePtr;
  case qelArg::real:
  case qelArg::realVariable:
    return type == RealTypePtr;
  case qelArg::boolean:
    return type == BooleanTypePtr;
  case qelArg::number:
    return isNumericType(type);
  case qelArg::string:
  case qelArg::stringVariable:
    return isCharArray(type);
  case qelArg::text:
    return isNumericType(type) || type == CharTypePtr || isCharArray(type);
  case qelArg::integerArray:
    return isArrayOf(type, IntegerTypePtr);
  case qelArg::realArray:
    return isArrayOf(type, RealTypePtr);
  default:
    return false;
  }
}

// "(" argument {"," argument} ")" against the signature; without arguments no "(" may follow.
void checkArguments(const char* arguments) {
  size_t count = std::strlen(arguments);
  if (count == 0) {
    if (curToken == tkLParen)
      syntaxError(seWrongNumberOfParameters);
    return;
  }
  if (curToken != tkLParen) {
    syntaxError(seWrongNumberOfParameters);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    // Steps past the "(" on the first round and past a comma on later ones. For "ir" and the call
    // (1, 2.0), round 0 reads 1 and needs the comma; round 1 reads 2.0 and needs the ")".
    getToken();
    char kind = arguments[i];
    _Type* type = passedByReference(kind) ? referenceArgument() : expression();
    if (!accepts(kind, type)) {
      syntaxError(seIncompatibleTypes);
      return;
    }
    // A call with too few arguments is reported here as a missing comma, one with too many as a
    // missing right parenthesis.
    if (i + 1 < count) {
      if (curToken != tkComma) {
        syntaxError(seMissingComma);
        return;
      }
    } else if (!ifTokenGetElseError(tkRParen, seMissingRightParen)) {
      return;
    }
  }
}

} // namespace

const QelRoutineSignature* findRoutineSignature(int32_t key) {
  static const KeyIndex keys;
  // The range test has to come first, as it guards the array access after it.
  if (key < 0 || key > lastStandardRoutineKey || keys.index[key] < 0)
    return nullptr;
  return &qelRoutineTable[keys.index[key]];
}

_Type* resultTypeOf(QelResultType result) {
  switch (result) {
  case qelInteger:
    return IntegerTypePtr;
  case qelReal:
    return RealTypePtr;
  case qelBoolean:
    return BooleanTypePtr;
  default:
    return nullptr;
  }
}

void enterStandardRoutines() {
  for (int32_t i = 0; i < qelRoutineCount; ++i) {
    const QelRoutineSignature& routine = qelRoutineTable[i];
    enterStandardRoutine(routine.name, routine.key, dfnFunction,
                         routine.flags & routineOrder ? 1 : 0);
  }
}

_Type* standardRoutineCall(_SymTableNode* routine) {
  const QelRoutineSignature* signature = findRoutineSignature(routine->defnData.routine.key);
  // A null argument string, unlike an empty one, means the call is not parsed at all: the current
  // token stays where it is.
  if (!signature || !signature->arguments)
    return nullptr;
  // The type `return` accepts depends on the routine being compiled, so no fixed signature can
  // check it.
  if (signature->key == rkReturn)
    stdReturn();
  else
    checkArguments(signature->arguments);
  return resultTypeOf(signature->result);
}

void stdReturn() {
  // Null both outside a routine and in one without a result; either way an expression in
  // parentheses is refused below.
  const _Type* result = CurRoutineIdPtr ? CurRoutineIdPtr->typePtr : nullptr;
  if (curToken != tkLParen) {
    if (result)
      syntaxError(seWrongNumberOfParameters);
    return;
  }
  getToken();
  const _Type* type = expression();
  // No conversion takes place: an integer expression does not satisfy a real result.
  if (!result || type != result) {
    syntaxError(seIncompatibleTypes);
    return;
  }
  ifTokenGetElseError(tkRParen, seMissingRightParen);
}
