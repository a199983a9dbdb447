#pragma once
// The standard routines of Qel: one table of names, keys, argument signatures and result
// types. Every name enters the global scope with its key when the symbol table starts, and a
// call is checked against its signature while a script compiles.

#include <cstdint>

#include "qel/QelSymbols.h"

// Keys the parser treats specially.
inline constexpr int32_t rkReturn = 2;
inline constexpr int32_t rkPrint = 3;
inline constexpr int32_t rkConcat = 4;
inline constexpr int32_t rkAssert = 12;

enum QelResultType : uint8_t { qelNone, qelInteger, qelReal, qelBoolean };

// Argument kinds, one letter per argument in a signature. Arrays and variables that the
// routine writes (or reads in place) are passed by reference, so they must be variables.
namespace qelArg {
inline constexpr char integer = 'i';
inline constexpr char real = 'r';
inline constexpr char boolean = 'b';
inline constexpr char number = 'n';          // integer or real
inline constexpr char string = 's';          // any array of char, literals included
inline constexpr char text = 'p';            // integer, real, char or string
inline constexpr char stringVariable = 'S';  // a char array variable, written by the routine
inline constexpr char integerArray = 'I';    // an integer array variable
inline constexpr char realArray = 'R';       // a real array variable
inline constexpr char integerVariable = 'v'; // an integer variable, written by the routine
inline constexpr char realVariable = 'w';    // a real variable, written by the routine
} // namespace qelArg

enum QelRoutineFlag : uint8_t {
  routineWithoutArgumentList = 1, // no parse entry: the tokens after the name are left alone
  routineReserved = 2,            // compiled, but has no run entry
  routineOrder = 4,               // the flag handed to enterStandardRoutine
};

struct QelRoutineSignature {
  int32_t key;
  const char* name;
  const char* arguments; // one qelArg letter per argument; "" for none
  QelResultType result;
  uint8_t flags;
};

extern const QelRoutineSignature qelRoutineTable[];
extern const int32_t qelRoutineCount;

// The entry of a key; null for keys without a name (0, 1, 65, 66, 82, 96, above 200).
const QelRoutineSignature* findRoutineSignature(int32_t key);
_Type* resultTypeOf(QelResultType result);

// Enters every name of the table (installed as standardRoutinesEnterer by the engine).
void enterStandardRoutines();

// The parse half of a standard routine call, with the token after the routine's name current:
// checks the arguments and returns the result type, null for a procedure or a key without a
// parse entry.
_Type* standardRoutineCall(_SymTableNode* routine);
// `return`: without "(" only in a routine without result; with "(" one expression of the
// routine's result type.
void stdReturn();
