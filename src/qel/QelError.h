#pragma once
// Qel script errors. Every syntax error and run-time error goes through one hook. The default
// hook reports through Fatal (code 0 for a syntax error, 0xFFFFFFF8 for a run-time error);
// tests and fuzzing install throwQelScriptError, which throws a QelScriptError carrying the
// kind, number, file and line. Nothing here ends the process by itself.

#include <cstdint>
#include <stdexcept>
#include <string>

enum SyntaxErrorType : int32_t {
  seNone = 0,
  seSyntaxError = 1,
  seTooManyErrors = 2,
  seCannotOpenSourceFile = 3,
  seUnexpectedEndOfFile = 4,
  seInvalidNumber = 5,
  seInvalidFraction = 6,
  seInvalidExponent = 7,
  seTooManyDigits = 8,
  seRealOutOfRange = 9,
  seIntegerOutOfRange = 10,
  seMissingRightParen = 11,
  seInvalidExpression = 12,
  seUndefinedIdentifier = 13,
  seRedefinedIdentifier = 14,
  seUnexpectedToken = 15,
  seIncompatibleTypes = 16,
  seNestingTooDeep = 17,
  seCodeSegmentOverflow = 18,
  seMissingEqual = 19,
  seMissingSemicolon = 20,
  seInvalidConstant = 21,
  seNotAConstantIdentifier = 22,
  seNoRecordTypes = 23,
  seMissingColon = 24,
  seNotATypeIdentifier = 25,
  seInvalidType = 26,
  seMissingEnd = 27,
  seInvalidIdentifierUsage = 28,
  seTooManySubscripts = 29,
  seMissingRightBracket = 30,
  seIncompatibleAssignment = 31,
  seMissingUntil = 32,
  seMissingThen = 33,
  seInvalidForControl = 34,
  seMissingIdentifier = 35,
  seMissingTo = 36,
  seMissingPeriod = 37,
  seMissingModule = 38,
  seMissingLibrary = 39,
  seAlreadyForwarded = 40,
  seInvalidReferenceParameter = 41,
  seWrongNumberOfParameters = 42,
  seMissingBegin = 43,
  seMissingEndvar = 44,
  seNoFunctionNesting = 45,
  seMissingCode = 46,
  seMissingEndif = 47,
  seMissingEndwhile = 48,
  seMissingEndfor = 49,
  seMissingEndfunction = 50,
  seMissingEndmodule = 51,
  seMissingEndlibrary = 52,
  seMissingDo = 53,
  seInvalidIndexType = 54,
  seMissingComma = 55,
  seTooManyStaticVariables = 56,
  seMissingEndcase = 57,
  seMissingEndswitch = 58,
  seMissingConstant = 59,
  seBadDirectiveParameter = 60,
  seUnknownDirective = 61,
};
inline constexpr int32_t syntaxErrorCount = 62;

enum RuntimeErrorType : int32_t {
  reRuntimeStackOverflow = 0,
  reInfiniteLoop = 1,
  reNestedFunctionCall = 2,
  reUnimplementedFeature = 3,
  reValueOutOfRange = 4,
  reDivisionByZero = 5,
  reInvalidFunctionArgument = 6,
  reInvalidCaseValue = 7,
  reAbort = 8,
};
inline constexpr int32_t runtimeErrorCount = 9;

extern const char* const syntaxErrorMessages[syntaxErrorCount];
extern const char* const runtimeErrorMessages[runtimeErrorCount];

// The message text of an error number; "Syntax error" / "Abort" for a number outside the
// tables, so a stray number never reads out of bounds.
const char* syntaxErrorText(int32_t number);
const char* runtimeErrorText(int32_t number);

inline constexpr uint32_t syntaxErrorFatalCode = 0;
inline constexpr uint32_t runtimeErrorFatalCode = 0xFFFFFFF8u;

// Syntax errors reported in the current compilation (reset by the engine for each module and
// each execution).
extern int32_t errorCount;

enum class QelErrorKind : int32_t { syntax = 0, runtime = 1 };

// One error as handed to the hook. `text` is the whole formatted report line, e.g.
// "SYNTAX ERROR a.qel [line 3] - (type 14) Redefined identifier\n"; the second syntax error
// of a compilation has number seTooManyErrors and the text
// "Way too many syntax errors. Qel aborted.\n".
struct QelErrorReport {
  QelErrorKind kind;
  int32_t number;
  const char* file; // never null
  int32_t line;
  const char* text;
};

// The hook may return (the developer resumed after the report): syntaxError and runtimeError
// then return to their caller, which must leave the construct safely.
using QelErrorHook = void (*)(const QelErrorReport& report);
// Installs a hook; null restores the default. Returns the previous one.
QelErrorHook setQelErrorHook(QelErrorHook hook);
// The default: Fatal(syntaxErrorFatalCode or runtimeErrorFatalCode, text).
void reportQelErrorThroughFatal(const QelErrorReport& report);

class QelScriptError : public std::runtime_error {
public:
  explicit QelScriptError(const QelErrorReport& report);
  QelErrorKind kind;
  int32_t number;
  std::string file;
  int32_t line;
};
// A hook for tests and fuzzing.
[[noreturn]] void throwQelScriptError(const QelErrorReport& report);

// Reports syntax error `number` at SourceFiles[FileNumber], lineNumber. When the report
// returns, tokenString is emptied and errorCount incremented; from the second error on the
// report is "Way too many syntax errors. Qel aborted.\n".
void syntaxError(int32_t number);

// Where the running script is, as the interpreter knows it.
struct QelRuntimePlace {
  const char* moduleName; // the running instance's name
  const char* sourceFile; // the source file of the current statement
  int32_t line;           // execLineNumber (-1 without debug information)
};
using QelRuntimePlaceFunction = QelRuntimePlace (*)();
// Installed by the interpreter; without one the place is "", "" and line -1.
QelRuntimePlaceFunction setQelRuntimePlace(QelRuntimePlaceFunction place);

// Installed by the debugger when it exists: runtimeError prints "RUNTIME ERROR:  [%d] %s",
// "MODULE %s", "FILE %s" and "LINE %d" through `print` and then calls `stop` (the modal loop)
// before the report. Null for both when there is no debugger.
using QelDebuggerPrint = void (*)(const char* text);
using QelDebuggerStop = void (*)();
void setQelDebuggerErrorHooks(QelDebuggerPrint print, QelDebuggerStop stop);

// Reports run-time error `number`: "Qel RUNTIME ERROR %s [line %d] - (type %d) %s\n".
void runtimeError(int32_t number);
