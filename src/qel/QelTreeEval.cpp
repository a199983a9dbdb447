// Expression nodes. Integer arithmetic wraps at 32 bits (it is done on unsigned values); the
// operands are always evaluated left before right, and every operator evaluates both.

#include <array>
#include <cstring>

#include "qel/QelError.h"
#include "qel/QelInterpreter.h"
#include "qel/QelRun.h"
#include "qel/QelTree.h"

namespace qeltree {

namespace {

StackItem integerItem(int32_t value) {
  StackItem item;
  item.integer = value;
  return item;
}

StackItem realItem(float value) {
  StackItem item;
  item.real = value;
  return item;
}

// The operand kind is a template argument, so each instance keeps just one of these three reads,
// and only the operandExpr form makes an indirect call into a child node.
template <OperandKind K> inline int32_t leftOperand(const Expr& e) {
  if constexpr (K == operandConst)
    return e.ka.integer;
  else if constexpr (K == operandLocal)
    return currentFrame[e.sa].integer;
  else
    return e.a->eval(*e.a).integer;
}

template <OperandKind K> inline int32_t rightOperand(const Expr& e) {
  if constexpr (K == operandConst)
    return e.kb.integer;
  else if constexpr (K == operandLocal)
    return currentFrame[e.sb].integer;
  else
    return e.b->eval(*e.b).integer;
}

inline int32_t wrap(uint32_t value) { return static_cast<int32_t>(value); }

// The sums run on unsigned copies because signed overflow is undefined in C++: 0x7FFFFFFF + 1
// comes out as -0x80000000. Comparisons and the logical operators yield 0 or 1.
template <BinaryOp Op> inline int32_t applyInteger(int32_t x, int32_t y) {
  auto ux = static_cast<uint32_t>(x);
  auto uy = static_cast<uint32_t>(y);
  if constexpr (Op == opAdd)
    return wrap(ux + uy);
  else if constexpr (Op == opSub)
    return wrap(ux - uy);
  else if constexpr (Op == opMul)
    return wrap(ux * uy);
  else if constexpr (Op == opDiv) {
    if (y == 0)
      qelRunError(reDivisionByZero);
    // The lowest integer divided by -1 does not fit in 32 bits and can trap in x / y. The unsigned
    // negation wraps it back to itself, while 7 gives -7 as usual.
    return y == -1 ? wrap(0u - ux) : x / y;
  } else if constexpr (Op == opMod) {
    if (y == 0)
      qelRunError(reDivisionByZero);
    // The remainder by -1 is 0 for every x, and computing it with % would overflow for the lowest
    // integer. Otherwise the sign follows the dividend: -7 mod 3 is -1.
    return y == -1 ? 0 : x % y;
  } else if constexpr (Op == opAnd)
    return x != 0 && y != 0;
  else if constexpr (Op == opOr)
    return x != 0 || y != 0;
  else if constexpr (Op == opEq)
    return x == y;
  else if constexpr (Op == opNe)
    return x != y;
  else if constexpr (Op == opLt)
    return x < y;
  else if constexpr (Op == opLe)
    return x <= y;
  else if constexpr (Op == opGt)
    return x > y;
  else
    return x >= y;
}

template <BinaryOp Op, OperandKind L, OperandKind R> StackItem evalIntegerBinary(const Expr& e) {
  // Separate statements fix the order. Passed directly as arguments of applyInteger, the two
  // evaluations could run in either order, which matters when an operand calls a routine.
  int32_t x = leftOperand<L>(e);
  int32_t y = rightOperand<R>(e);
  // A constant divisor other than 0 and -1 needs neither check.
  if constexpr ((Op == opDiv || Op == opMod) && R == operandConst) {
    if (y != 0 && y != -1)
      return integerItem(Op == opDiv ? x / y : x % y);
  }
  return integerItem(applyInteger<Op>(x, y));
}

// Relies on opGe being the last enumerator; an operator added after it would index past the
// tables.
constexpr int opCount = opGe + 1;
constexpr int kindCount = 3;

// Undoes the index built in integerBinary. Index 16 gives 16 / 9 = 1 (opSub), 16 / 3 % 3 = 2
// (operandLocal) and 16 % 3 = 1 (operandConst).
template <int Index> constexpr EvalFn integerEntry() {
  constexpr auto op = static_cast<BinaryOp>(Index / (kindCount * kindCount));
  constexpr auto left = static_cast<OperandKind>(Index / kindCount % kindCount);
  constexpr auto right = static_cast<OperandKind>(Index % kindCount);
  return &evalIntegerBinary<op, left, right>;
}

template <int... Index>
constexpr std::array<EvalFn, sizeof...(Index)> integerTable(std::integer_sequence<int, Index...>) {
  return {integerEntry<Index>()...};
}

// Filled at compile time with 13 * 3 * 3 = 117 instances, so choosing a node function is a single
// array read.
constexpr auto integerFunctions =
    integerTable(std::make_integer_sequence<int, opCount * kindCount * kindCount>{});

// Reads the real member without converting, so an integer operand has to pass through evalToReal
// first.
template <OperandKind K> inline float leftReal(const Expr& e) {
  if constexpr (K == operandConst)
    return e.ka.real;
  else if constexpr (K == operandLocal)
    return currentFrame[e.sa].real;
  else
    return e.a->eval(*e.a).real;
}

template <OperandKind K> inline float rightReal(const Expr& e) {
  if constexpr (K == operandConst)
    return e.kb.real;
  else if constexpr (K == operandLocal)
    return currentFrame[e.sb].real;
  else
    return e.b->eval(*e.b).real;
}

// Arithmetic yields a real item but comparisons yield an integer 0 or 1, so the parent node must
// read the member that fits the operator.
template <BinaryOp Op, OperandKind L, OperandKind R> StackItem evalRealBinary(const Expr& e) {
  float x = leftReal<L>(e);
  float y = rightReal<R>(e);
  if constexpr (Op == opAdd)
    return realItem(x + y);
  else if constexpr (Op == opSub)
    return realItem(x - y);
  else if constexpr (Op == opMul)
    return realItem(x * y);
  else if constexpr (Op == opDiv) {
    // The test also holds for negative zero.
    if (y == 0.0f)
      qelRunError(reDivisionByZero);
    return realItem(x / y);
  } else if constexpr (Op == opEq)
    return integerItem(x == y);
  else if constexpr (Op == opNe)
    return integerItem(x != y);
  else if constexpr (Op == opLt)
    return integerItem(x < y);
  else if constexpr (Op == opLe)
    return integerItem(x <= y);
  else if constexpr (Op == opGt)
    return integerItem(x > y);
  else
    return integerItem(x >= y);
}

// evalRealBinary ends in a plain else that compares with >=, so these three operators would
// silently compile as that comparison if they were let through.
template <BinaryOp Op> constexpr bool isRealOp = Op != opMod&& Op != opAnd&& Op != opOr;

template <int Index> constexpr EvalFn realEntry() {
  constexpr auto op = static_cast<BinaryOp>(Index / (kindCount * kindCount));
  constexpr auto left = static_cast<OperandKind>(Index / kindCount % kindCount);
  constexpr auto right = static_cast<OperandKind>(Index % kindCount);
  if constexpr (isRealOp<op>)
    return &evalRealBinary<op, left, right>;
  else
    return nullptr;
}

template <int... Index>
constexpr std::array<EvalFn, sizeof...(Index)> realTable(std::integer_sequence<int, Index...>) {
  return {realEntry<Index>()...};
}

constexpr auto realFunctions =
    realTable(std::make_integer_sequence<int, opCount * kindCount * kindCount>{});

// Only the low byte of each operand counts, taken as 0 to 255: 0x141 equals 0x41, and -1 compares
// as 255.
template <BinaryOp Op> StackItem evalByteCompare(const Expr& e) {
  int32_t x = e.a->eval(*e.a).integer & 0xFF;
  int32_t y = e.b->eval(*e.b).integer & 0xFF;
  return integerItem(applyInteger<Op>(x, y));
}

// Two char arrays compare as the texts they hold: byte by byte (unsigned) up to the first zero
// or the end of the array.
int32_t compareTexts(uint32_t left, int32_t leftSize, uint32_t right, int32_t rightSize) {
  const uint8_t* a = qelMemory(left);
  const uint8_t* b = qelMemory(right);
  // Running to the larger size treats the shorter array as if zeros followed it: "ab" filling 2
  // bytes equals "ab" with a terminator in 8. A null pointer likewise reads as an empty text.
  int32_t size = leftSize > rightSize ? leftSize : rightSize;
  for (int32_t i = 0; i < size; ++i) {
    uint8_t x = a && i < leftSize ? a[i] : 0;
    uint8_t y = b && i < rightSize ? b[i] : 0;
    if (x != y)
      return x < y ? -1 : 1;
    // Both texts end here, so leftover bytes behind the terminators have no influence.
    if (x == 0)
      return 0;
  }
  return 0;
}

// The children yield block addresses, and their type sizes bound the scan. The order is then
// compared with 0: -1 makes opLt and opLe true.
template <BinaryOp Op> StackItem evalTextCompare(const Expr& e) {
  uint32_t x = e.a->eval(*e.a).address;
  uint32_t y = e.b->eval(*e.b).address;
  int32_t order = compareTexts(x, e.a->type->size, y, e.b->type->size);
  return integerItem(applyInteger<Op>(order, 0));
}

// Turns the run-time operator into a template instance; opMod, opAnd and opOr fall to the default
// and give null.
template <template <BinaryOp> class Wrapper> EvalFn pick(BinaryOp op) {
  switch (op) {
  case opAdd:
    return Wrapper<opAdd>::fn;
  case opSub:
    return Wrapper<opSub>::fn;
  case opMul:
    return Wrapper<opMul>::fn;
  case opDiv:
    return Wrapper<opDiv>::fn;
  case opEq:
    return Wrapper<opEq>::fn;
  case opNe:
    return Wrapper<opNe>::fn;
  case opLt:
    return Wrapper<opLt>::fn;
  case opLe:
    return Wrapper<opLe>::fn;
  case opGt:
    return Wrapper<opGt>::fn;
  case opGe:
    return Wrapper<opGe>::fn;
  default:
    return nullptr;
  }
}

// Depends on the six comparisons standing last in BinaryOp, from opEq on; the arithmetic operators
// get null.
template <BinaryOp Op> struct ByteWrapper {
  static constexpr EvalFn fn = Op >= opEq ? &evalByteCompare<Op> : nullptr;
};
template <BinaryOp Op> struct TextWrapper {
  static constexpr EvalFn fn = Op >= opEq ? &evalTextCompare<Op> : nullptr;
};

} // namespace

EvalFn integerBinary(BinaryOp op, OperandKind left, OperandKind right) {
  return integerFunctions[(static_cast<int>(op) * kindCount + left) * kindCount + right];
}

// Returns null for opMod, opAnd and opOr, which have no real form.
EvalFn realBinary(BinaryOp op, OperandKind left, OperandKind right) {
  return realFunctions[(static_cast<int>(op) * kindCount + left) * kindCount + right];
}
EvalFn byteCompare(BinaryOp op) { return pick<ByteWrapper>(op); }
EvalFn textCompare(BinaryOp op) { return pick<TextWrapper>(op); }

StackItem evalConst(const Expr& e) { return e.ka; }

StackItem evalLocal(const Expr& e) { return currentFrame[e.sa]; }

StackItem evalLocalElement(const Expr& e) {
  // An index that is a plain frame variable is read directly, saving the indirect call.
  int32_t index = e.a->eval == evalLocal ? currentFrame[e.a->sa].integer : e.a->eval(*e.a).integer;
  // As unsigned, -1 becomes 4294967295, so one comparison rejects both negative and too large
  // indexes.
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(e.sb))
    qelRunError(reValueOutOfRange);
  StackItem value;
  // The cell holds the block's offset in stackMemory: with offset 100, index 3 reads the 4 bytes
  // at 112.
  std::memcpy(&value, stackMemory + currentFrame[e.sa].address + 4 * static_cast<uint32_t>(index),
              4);
  return value;
}

StackItem evalPlace(const Expr& e) {
  const Place& place = *e.place;
  return loadValue(placeAddress(place), place.type);
}

StackItem evalPlaceTraced(const Expr& e) {
  const Place& place = *e.place;
  uint8_t* at = placeAddress(place);
  // Loaded before the hook runs, so the result is the value as it stood at the fetch.
  StackItem value = loadValue(at, place.type);
  const QelTraceHooks* hooks = qelTraceHooks();
  if (hooks && hooks->dataFetch)
    hooks->dataFetch(place.node, place.type, at);
  return value;
}

StackItem evalConstantTraced(const Expr& e) {
  StackItem value = e.ka;
  const QelTraceHooks* hooks = qelTraceHooks();
  // The hook gets the address of a local copy, valid only during the call. The place serves just
  // to name the constant; without one nothing is reported.
  if (hooks && hooks->dataFetch && e.place)
    hooks->dataFetch(e.place->node, e.type, &value);
  return value;
}

StackItem evalNegInteger(const Expr& e) {
  return integerItem(wrap(0u - static_cast<uint32_t>(e.a->eval(*e.a).integer)));
}

StackItem evalNegReal(const Expr& e) { return realItem(-e.a->eval(*e.a).real); }

// Swaps 0 and 1 only; 5 gives -4, which opAnd still counts as true.
StackItem evalNotInteger(const Expr& e) {
  return integerItem(wrap(1u - static_cast<uint32_t>(e.a->eval(*e.a).integer)));
}

StackItem evalNotReal(const Expr& e) { return realItem(1.0f - e.a->eval(*e.a).real); }

// A float holds 24 significant bits, so large integers are rounded: 16777217 becomes 16777216.
StackItem evalToReal(const Expr& e) {
  return realItem(static_cast<float>(e.a->eval(*e.a).integer));
}

StackItem evalCall(const Expr& e) { return callDeclared(*e.call); }

StackItem evalStandard(const Expr& e) { return callStandard(*e.std); }

} // namespace qeltree
