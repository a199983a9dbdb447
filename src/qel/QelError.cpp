/*
 * Turns script error numbers into report lines and hands each report to one replaceable hook.
 * syntaxError takes the place from the scanner's globals, runtimeError asks the installed place
 * function, and both format into a buffer on their own stack before calling the hook. The report
 * therefore points at memory that dies when they return, and a hook that keeps it has to copy, as
 * QelScriptError does. A hook may return or throw, and code after the hook call runs just when it
 * returns.
 */
#include "qel/QelError.h"

#include <cstdio>
#include <cstring>

#include "core/Failure.h"
#include "qel/QelScanner.h"

// Indexed directly by SyntaxErrorType, so the order must match the enum: entry 14 is "Redefined
// identifier", seRedefinedIdentifier. A text inserted in the middle would shift those after it.
const char* const syntaxErrorMessages[syntaxErrorCount] = {
    "No syntax error",
    "Syntax error",
    "Too many errors",
    "Cannot open source file",
    "Unexpected end-of-file",
    "Invalid number",
    "Invalid fraction",
    "Invalid exponent",
    "Too many digits",
    "Real out of range",
    "Integer out of range",
    "MIssing right parenthesis",
    "Invalid expression",
    "Undefined identifier",
    "Redefined identifier",
    "Unexpected token",
    "Incompatible types",
    "Nesting too deep",
    "Code segment overflow",
    "Missing equal",
    "Missing semi-colon",
    "Invalid constant",
    "Not a constant identifier",
    "No record types",
    "Missing colon (ouch)",
    "Not a type identifier",
    "Invalid type",
    "Missing end",
    "Invalid identifier usage",
    "Too many subscripts",
    "Missing right bracket",
    "Incompatible assignment",
    "Missing until",
    "Missing then",
    "Invalid for control",
    "Missing identifier",
    "Missing to",
    "Missing period",
    "Missing module",
    "Missing library",
    "Already forwarded",
    "Invalid reference parameter",
    "Wrong number of parameters",
    "Missing begin",
    "Missing endvar",
    "No function nesting",
    "Missing code",
    "Missing endif",
    "Missing endwhile",
    "Missing endfor",
    "Missing endfunction",
    "Missing endmodule",
    "Missing endlibrary",
    "Missing do",
    "Invalid index type",
    "Missing comma",
    "Too many static variables",
    "Missing endcase",
    "Missing endswitch",
    "Missing constant",
    "Bad language directive parameter",
    "Unknown language directive",
};

const char* const runtimeErrorMessages[runtimeErrorCount] = {
    "Runtime stack overflow",    "Infinite Loop",      "Nested function call",
    "Unimplemented feature",     "Value out of range", "Division by zero",
    "Invalid function argument", "Invalid case value", "Abort",
};

int32_t errorCount = 0;

namespace {

// Never null: setQelErrorHook puts the default in place of a null, so the reporters call it
// without a test.
QelErrorHook currentHook = reportQelErrorThroughFatal;
QelRuntimePlaceFunction currentPlace = nullptr;
QelDebuggerPrint debuggerPrint = nullptr;
QelDebuggerStop debuggerStop = nullptr;

// A report names a source path of up to 255 characters; the line has room for it whole.
constexpr size_t reportLineSize = 512;

} // namespace

// Valid numbers run from 0 to 61; -1 or 62 gives the text of entry 1.
const char* syntaxErrorText(int32_t number) {
  return number >= 0 && number < syntaxErrorCount ? syntaxErrorMessages[number]
                                                  : syntaxErrorMessages[seSyntaxError];
}

const char* runtimeErrorText(int32_t number) {
  return number >= 0 && number < runtimeErrorCount ? runtimeErrorMessages[number]
                                                   : runtimeErrorMessages[reAbort];
}

QelErrorHook setQelErrorHook(QelErrorHook hook) {
  QelErrorHook previous = currentHook;
  currentHook = hook != nullptr ? hook : reportQelErrorThroughFatal;
  return previous;
}

void reportQelErrorThroughFatal(const QelErrorReport& report) {
  Fatal(report.kind == QelErrorKind::syntax ? syntaxErrorFatalCode : runtimeErrorFatalCode,
        report.text);
}

// The text is copied into the base class and the file into a std::string, because the report's
// buffer is gone once the exception leaves the reporter.
QelScriptError::QelScriptError(const QelErrorReport& report)
    : std::runtime_error(report.text), kind(report.kind), number(report.number), file(report.file),
      line(report.line) {}

void throwQelScriptError(const QelErrorReport& report) { throw QelScriptError(report); }

void syntaxError(int32_t number) {
  const char* file = "";
  // With FileNumber outside the open files the name stays empty and SourceFiles is not read.
  if (FileNumber >= 0 && FileNumber < NumSourceFiles)
    file = SourceFiles[FileNumber];
  char text[reportLineSize];
  // The buffer is still unwritten here; the report holds its address, and one of the two snprintf
  // calls fills it before the hook sees it.
  QelErrorReport report{QelErrorKind::syntax, number, file, lineNumber, text};
  if (errorCount == 0) {
    std::snprintf(text, sizeof text, "SYNTAX ERROR %s [line %d] - (type %d) %s\n", file, lineNumber,
                  number, syntaxErrorText(number));
  } else {
    // A compilation that went on after its first report stops making sense after the second.
    report.number = seTooManyErrors;
    std::snprintf(text, sizeof text, "Way too many syntax errors. Qel aborted.\n");
  }
  currentHook(report);
  // These two steps come last, so a hook that throws leaves tokenString and errorCount as they
  // were, and errorCount still reads 0 inside the first report.
  tokenString[0] = '\0';
  ++errorCount;
}

QelRuntimePlaceFunction setQelRuntimePlace(QelRuntimePlaceFunction place) {
  QelRuntimePlaceFunction previous = currentPlace;
  currentPlace = place;
  return previous;
}

void setQelDebuggerErrorHooks(QelDebuggerPrint print, QelDebuggerStop stop) {
  debuggerPrint = print;
  debuggerStop = stop;
}

void runtimeError(int32_t number) {
  // Used as it is when no place function is installed. An installed one may return null names,
  // which are replaced below because %s needs real strings.
  QelRuntimePlace place{"", "", -1};
  if (currentPlace != nullptr)
    place = currentPlace();
  if (place.moduleName == nullptr)
    place.moduleName = "";
  if (place.sourceFile == nullptr)
    place.sourceFile = "";
  const char* message = runtimeErrorText(number);

  // The debugger gets its four lines and then control before the hook, since a hook that throws
  // would leave no chance for it. Without a print function, stop is not called either.
  if (debuggerPrint != nullptr) {
    char line[reportLineSize];
    std::snprintf(line, sizeof line, "RUNTIME ERROR:  [%d] %s", number, message);
    debuggerPrint(line);
    std::snprintf(line, sizeof line, "MODULE %s", place.moduleName);
    debuggerPrint(line);
    std::snprintf(line, sizeof line, "FILE %s", place.sourceFile);
    debuggerPrint(line);
    std::snprintf(line, sizeof line, "LINE %d", place.line);
    debuggerPrint(line);
    if (debuggerStop != nullptr)
      debuggerStop();
  }

  char text[reportLineSize];
  std::snprintf(text, sizeof text, "Qel RUNTIME ERROR %s [line %d] - (type %d) %s\n",
                place.sourceFile, place.line, number, message);
  currentHook(QelErrorReport{QelErrorKind::runtime, number, place.sourceFile, place.line, text});
}
