// Expressions, variables, calls and the type rules.

#include "qel/QelCode.h"
#include "qel/QelError.h"
#include "qel/QelParser.h"
#include "qel/QelRoutines.h"
#include "qel/QelScanner.h"

namespace {

// Parses expressions by recursive descent and works out their types while the symbols they use are
// written to the code buffer. expression calls simpleExpression, which calls term, which calls
// factor, and factor goes back to expression for parentheses or on to variable and routineCall.
// Each parser is entered with curToken on the first token of its construct and, on success, leaves
// it on the token after. Types are compared by pointer, and a null type means that none could be
// determined. syntaxError may return, so the code after a report must still cope.
bool isInteger(const _Type* type) { return type && type == IntegerTypePtr; }
bool isReal(const _Type* type) { return type && type == RealTypePtr; }
bool isBoolean(const _Type* type) { return type && type == BooleanTypePtr; }

// "*", "/", "+" and "-": integer with integer is integer, any mix with real is real.
_Type* arithmeticResult(const _Type* left, const _Type* right) {
  if (isInteger(left) && isInteger(right))
    return IntegerTypePtr;
  if (isNumericType(left) && isNumericType(right))
    return RealTypePtr;
  syntaxError(seIncompatibleTypes);
  // After a report that returned, a usable type still goes back, so the rest of the expression can
  // be checked.
  return IntegerTypePtr;
}

// Serves div and mod: a real operand is refused here, where arithmeticResult would have widened
// the result to real.
_Type* integerResult(const _Type* left, const _Type* right) {
  if (!isInteger(left) || !isInteger(right))
    syntaxError(seIncompatibleTypes);
  return IntegerTypePtr;
}

_Type* booleanResult(const _Type* left, const _Type* right) {
  if (!isBoolean(left) || !isBoolean(right))
    syntaxError(seIncompatibleTypes);
  return BooleanTypePtr;
}

} // namespace

bool isNumericType(const _Type* type) { return isInteger(type) || isReal(type); }

bool isVariableNode(const _SymTableNode* node) {
  return node && (node->defnKey == dfnVariable || node->defnKey == dfnValueParameter ||
                  node->defnKey == dfnReferenceParameter);
}

// The order of the arguments matters: a real target takes an integer value, but an integer target
// does not take a real one.
bool isAssignTypeCompatible(const _Type* target, const _Type* value) {
  if (!target || !value)
    return false;
  if (target == value)
    return true;
  if (isReal(target) && isInteger(value))
    return true;
  // A shorter text fits a longer array, not the reverse: 10 elements take 4, while 4 refuse 10.
  return isCharArray(target) && isCharArray(value) && target->elementCount >= value->elementCount;
}

// Character arrays must have equal element counts here, which is stricter than assignment. Other
// arrays are not comparable even when both sides have the same type, because the identity test
// admits only scalars and enumerations.
_Type* checkRelationalOpTypes(const _Type* left, const _Type* right) {
  bool comparable = false;
  if (left && right) {
    if (left == right && (left->form == formScalar || left->form == formEnumeration))
      comparable = true;
    else if (isNumericType(left) && isNumericType(right))
      comparable = true;
    else if (isCharArray(left) && isCharArray(right))
      comparable = left->elementCount == right->elementCount;
  }
  if (!comparable)
    syntaxError(seIncompatibleTypes);
  return BooleanTypePtr;
}

_Type* expression() {
  // Parentheses, subscripts and value arguments all recurse through expression, so counting the
  // depth here bounds them.
  ParseNesting nesting;
  if (!nesting.ok())
    return nullptr;
  _Type* left = simpleExpression();
  // At most one relational operator is taken: in a < b < c the second one is left in curToken for
  // the caller to meet.
  if (!tokenIn(relationalOperatorList))
    return left;
  getToken();
  _Type* right = simpleExpression();
  return checkRelationalOpTypes(left, right);
}

_Type* simpleExpression() {
  // The sign covers the whole first term, so in -a * b the product is parsed first and its type is
  // then tested.
  bool signed_ = curToken == tkPlus || curToken == tkMinus;
  if (signed_)
    getToken();
  _Type* type = term();
  if (signed_ && !isNumericType(type))
    syntaxError(seIncompatibleTypes);
  while (tokenIn(addOperatorList)) {
    // The operator is kept because getToken replaces curToken before the right operand is parsed.
    TokenCodeType op = curToken;
    getToken();
    _Type* right = term();
    // The type is folded from left to right: 1 + 2 + 0.5 is integer after the first step and real
    // after the second.
    type = op == tkOr ? booleanResult(type, right) : arithmeticResult(type, right);
  }
  return type;
}

_Type* term() {
  _Type* type = factor();
  while (tokenIn(multiplyOperatorList)) {
    TokenCodeType op = curToken;
    getToken();
    _Type* right = factor();
    switch (op) {
    case tkAnd:
      type = booleanResult(type, right);
      break;
    case tkDiv:
    case tkMod:
      type = integerResult(type, right);
      break;
    // "/" lands here, so 6 / 4 is typed integer and 6 / 4.0 real.
    default:
      type = arithmeticResult(type, right);
      break;
    }
  }
  return type;
}

_Type* factor() {
  switch (curToken) {
  case tkIdentifier: {
    _SymTableNode* node = searchAndFindAllSymTables();
    crunchSymTableNodePtr(node);
    // A function must be recognised before the next token is read, since routineCall expects
    // curToken still on the name. An undefined name matches neither test and goes on to variable.
    if (node->defnKey == dfnFunction) {
      _Type* type = routineCall(node);
      // A procedure leaves no value to compute with.
      if (!type)
        syntaxError(seInvalidIdentifierUsage);
      return type;
    }
    if (node->defnKey == dfnConstant) {
      getToken();
      return node->typePtr;
    }
    return variable(node);
  }
  case tkNumber:
  case tkString: {
    _SymTableNode* literal = searchAndEnterLiteral();
    crunchSymTableNodePtr(literal);
    getToken();
    return literal ? literal->typePtr : nullptr;
  }
  case tkLParen: {
    getToken();
    _Type* type = expression();
    ifTokenGetElseError(tkRParen, seMissingRightParen);
    return type;
  }
  case tkNot: {
    // "not" calls factor directly without passing through expression, so a long run of them needs
    // its own depth count.
    ParseNesting nesting;
    if (!nesting.ok())
      return nullptr;
    getToken();
    _Type* type = factor();
    // "not" computes 1 - value, which means nothing for the address of an array.
    if (type && type->form == formArray)
      syntaxError(seIncompatibleTypes);
    return type;
  }
  default:
    syntaxError(seInvalidExpression);
    return nullptr;
  }
}

_Type* variable(_SymTableNode* node) {
  if (!isVariableNode(node) && node->defnKey != dfnUndefined && node->defnKey != dfnFunction) {
    syntaxError(seInvalidIdentifierUsage);
    return nullptr;
  }
  _Type* type = node->typePtr;
  getToken();
  // Each pass handles one bracket pair, so a[1][2] and a[1,2] reach the same element type. A null
  // type after an error ends the loop.
  while (curToken == tkLBracket && type)
    type = arraySubscriptList(type);
  if (curToken == tkLParen)
    syntaxError(seUnexpectedToken);
  else if (curToken == tkPeriod)
    syntaxError(seNoRecordTypes); // a field selector: records do not exist
  return type;
}

_Type* arraySubscriptList(_Type* type) {
  do {
    // Each subscript peels off one array level. With two levels, the third subscript finds an
    // element type that is no array and is reported.
    if (!type || type->form != formArray) {
      syntaxError(seTooManySubscripts);
      return nullptr;
    }
    getToken();
    if (!isAssignTypeCompatible(IntegerTypePtr, expression()))
      syntaxError(seIncompatibleTypes);
    type = type->elementTypePtr;
  } while (curToken == tkComma);
  if (!ifTokenGetElseError(tkRBracket, seMissingRightBracket))
    return nullptr;
  return type;
}

_Type* routineCall(_SymTableNode* routine) {
  int32_t key = routine->defnData.routine.key;
  if (key < firstStandardRoutineKey)
    return declaredRoutineCall(routine);
  getToken();
  // The routine being compiled is put back after the call, so the code that follows still belongs
  // to it whatever standardRoutineCall does with CurRoutineIdPtr.
  _SymTableNode* compiling = CurRoutineIdPtr;
  _Type* type = standardRoutineCall(routine);
  CurRoutineIdPtr = compiling;
  return type;
}

_Type* declaredRoutineCall(_SymTableNode* routine) {
  getToken();
  // Parentheses are left out when there are no parameters. An empty pair is an error, because
  // actualParamList parses at least one argument.
  if (curToken == tkLParen)
    actualParamList(routine);
  else if (routine->defnData.routine.paramCount > 0)
    syntaxError(seWrongNumberOfParameters);
  return routine->typePtr;
}

_Type* referenceArgument() {
  if (curToken != tkIdentifier) {
    syntaxError(seInvalidReferenceParameter);
    return nullptr;
  }
  _SymTableNode* node = searchAndFindAllSymTables();
  crunchSymTableNodePtr(node);
  if (!isVariableNode(node)) {
    syntaxError(seInvalidReferenceParameter);
    return nullptr;
  }
  return variable(node);
}

void actualParamList(_SymTableNode* routine) {
  _SymTableNode* formal = routine->defnData.routine.params;
  do {
    getToken();
    if (!formal) {
      expression();
      syntaxError(seWrongNumberOfParameters);
      return;
    }
    if (formal->defnKey == dfnReferenceParameter) {
      _Type* type = referenceArgument();
      // A reference needs the identical type: an integer variable suits a real value parameter but
      // not a real reference parameter.
      if (type != formal->typePtr)
        syntaxError(seIncompatibleTypes);
    } else if (!isAssignTypeCompatible(formal->typePtr, expression())) {
      syntaxError(seIncompatibleTypes);
    }
    formal = formal->next;
  } while (curToken == tkComma);
  // Formals left over mean too few arguments; too many are caught inside the loop, when formal
  // runs out first.
  if (formal)
    syntaxError(seWrongNumberOfParameters);
  ifTokenGetElseError(tkRParen, seMissingRightParen);
}
