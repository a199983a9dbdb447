#pragma once
// The translated form of a code segment: statements and typed expression nodes, made once per
// routine on its first execution and kept until the engine closes. Internal to the interpreter.

#include <cstdint>
#include <vector>

#include "qel/QelEngine.h"
#include "qel/QelRoutines.h"
#include "qel/QelSymbols.h"

namespace qeltree {

struct Expr;
struct Place;
struct CallSite;
struct StdCall;
struct Routine;

using EvalFn = StackItem (*)(const Expr& e);

// One expression node. Leaf operands of the fast arithmetic nodes are kept in the node itself
// (a constant in ka/kb, a frame slot in sa/sb) instead of in a child.
struct Expr {
  EvalFn eval = nullptr;
  const _Type* type = nullptr;
  const Expr* a = nullptr;
  const Expr* b = nullptr;
  StackItem ka{};
  StackItem kb{};
  int32_t sa = 0;
  int32_t sb = 0;
  const Place* place = nullptr;
  const CallSite* call = nullptr;
  const StdCall* std = nullptr;
};

struct Subscript {
  const Expr* index;
  int32_t count;
  int32_t elementSize;
};

enum PlaceKind : uint8_t { placeFrame, placeStatic, placeLibraryStatic, placeEternal };

// A variable with its subscripts: where a value lies.
struct Place {
  _SymTableNode* node = nullptr;
  PlaceKind kind = placeFrame;
  int32_t slot = 0;
  int32_t hops = 0;       // static links to follow for frame storage
  bool reference = false; // the cell holds the variable's address
  bool array = false;     // the variable is an array: the cell holds its block
  QelModule* library = nullptr;
  std::vector<Subscript> subscripts;
  const _Type* type = nullptr; // the type reached after the subscripts
};

struct Stmt;
using ExecFn = void (*)(const Stmt& s);

struct Block {
  std::vector<const Stmt*> statements;
};

struct Case {
  int32_t label;
  const Block* branch;
};

struct Stmt {
  ExecFn exec = nullptr;
  const uint8_t* start = nullptr; // the statement's first token in the code segment
  int32_t line = -1;
  int32_t file = 0;
  int32_t marked = 0; // 1 when the statement has a statement marker (it counts)
  const Place* place = nullptr;
  const Expr* e1 = nullptr;
  const Expr* e2 = nullptr;
  const Block* body = nullptr;
  const Block* other = nullptr;
  int32_t slot = 0;
  bool byteControl = false; // a for loop over an enumeration stores the low byte
  int32_t count = 0;        // the element count of execAssignLocalElement
  bool realResult = false;  // execReturn converts an integer to the real result
  const CallSite* call = nullptr;
  const StdCall* std = nullptr;
  std::vector<Case> cases;
};

// An actual parameter of a declared routine.
struct Argument {
  const Expr* value = nullptr;      // a value parameter
  const Place* reference = nullptr; // a reference parameter
  bool toReal = false;
  int32_t arrayBytes = 0; // an array value parameter: the formal type's size
  int32_t sourceBytes = 0;
};

enum LinkKind : uint8_t { linkCurrentFrame, linkOwnStaticLink, linkNull, linkError };

struct CallSite {
  _SymTableNode* function = nullptr;
  int32_t pending = 0; // cells the caller holds on the stack above its top at the call
  bool libraryCall = false;
  LinkKind link = linkCurrentFrame;
  std::vector<Argument> args;
  mutable Routine* routine = nullptr;
  mutable uint32_t resultCopy = 0; // this call's copy of an array result
  int32_t resultBytes = 0;
};

struct StdArgument {
  const Expr* value = nullptr;
  const Place* reference = nullptr;
  char kind = 0;
};

struct StdCall {
  int32_t key = 0;
  const QelRoutineSignature* signature = nullptr;
  std::vector<StdArgument> args;
  bool hasReturnValue = false; // `return` with "(" expression ")"
};

struct LocalVar {
  int32_t arrayBytes; // 0 for a scalar
};

struct Routine {
  _SymTableNode* node = nullptr;
  const Block* body = nullptr;
  std::vector<LocalVar> locals;     // frame variables in slot order
  std::vector<int32_t> arrayParams; // frame slots of array value parameters
  bool isModule = false;
  uint32_t resultBlock = 0; // where `return` puts an array result
};

// Raised to leave an execution after a run-time error report or a Fatal that returned.
struct ExecutionAbort {};

// The running frame and statement, and the bases of the two heaps addresses point into.
extern StackItem* currentFrame;
extern const Stmt* currentStatement;
extern uint8_t* stackMemory;
extern uint8_t* symbolMemory;
extern uintptr_t nativeStackStart;
extern int64_t workLeft;   // units left in this execution
extern int64_t workBudget; // units each execution starts with (INT64_MAX: no bound)

// Array blocks of the frames that are running; each frame frees the blocks it added.
void keepBlock(uint32_t address);
void freeBlocksAbove(size_t count);
size_t liveBlockCount();

// execLineNumber, statementStartPtr and FileNumber from the current statement.
void syncStatementPlace();

// The translated routine of a node (translated on first use).
Routine* routineFor(_SymTableNode* node);
void clearTranslations();

// Evaluation entry points shared by translator and interpreter.
uint8_t* placeAddress(const Place& place);
StackItem loadValue(const uint8_t* where, const _Type* type);
StackItem callDeclared(const CallSite& site);
StackItem callStandard(const StdCall& call);
void runBlock(const Block& block);

// Node functions, chosen by the translator.
enum BinaryOp : uint8_t {
  opAdd,
  opSub,
  opMul,
  opDiv, // "/" of two integers and "div": the quotient cut towards zero
  opMod,
  opAnd,
  opOr,
  opEq,
  opNe,
  opLt,
  opLe,
  opGt,
  opGe,
};
enum OperandKind : uint8_t { operandExpr, operandConst, operandLocal };

EvalFn integerBinary(BinaryOp op, OperandKind left, OperandKind right);
EvalFn realBinary(BinaryOp op, OperandKind left, OperandKind right);
EvalFn byteCompare(BinaryOp op);
EvalFn textCompare(BinaryOp op);

StackItem evalConst(const Expr& e);
StackItem evalLocal(const Expr& e); // a scalar frame variable of the running routine
// An element of a one-dimensional array of 4-byte values in the running routine's frame: the
// array's cell in sa, the element count in sb, the index in a.
StackItem evalLocalElement(const Expr& e);
StackItem evalPlace(const Expr& e);
StackItem evalPlaceTraced(const Expr& e);
StackItem evalConstantTraced(const Expr& e);
StackItem evalNegInteger(const Expr& e);
StackItem evalNegReal(const Expr& e);
StackItem evalNotInteger(const Expr& e);
StackItem evalNotReal(const Expr& e);
StackItem evalToReal(const Expr& e);
StackItem evalCall(const Expr& e);
StackItem evalStandard(const Expr& e);

void execNothing(const Stmt& s);
void execAssign(const Stmt& s);
void execAssignLocal(const Stmt& s); // a scalar frame variable of the running routine, 4 bytes
void execAssignLocalElement(const Stmt& s); // e2 the index, e1 the value, slot and count
void execAddToLocal(const Stmt& s);         // integer `v = v + e1` on a frame variable
void execSubtractFromLocal(const Stmt& s);  // integer `v = v - e1` on a frame variable
void execReturn(const Stmt& s);             // `return` of a 4-byte scalar, or without a value
void execForLocal(const Stmt& s);           // an integer frame variable of the running routine
void execIf(const Stmt& s);
void execWhile(const Stmt& s);
void execRepeat(const Stmt& s);
void execFor(const Stmt& s);
void execSwitch(const Stmt& s);
void execCall(const Stmt& s);
void execStandard(const Stmt& s);
void execUnimplemented(const Stmt& s);

} // namespace qeltree
