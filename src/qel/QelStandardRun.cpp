// The run side of the standard routines: argument evaluation, the generic routines and the
// dispatch to the game routines' run functions.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Failure.h"
#include "core/Random.h"
#include "core/UserHeap.h"
#include "qel/QelClamp.h"
#include "qel/QelError.h"
#include "qel/QelInterpreter.h"
#include "qel/QelParser.h"
#include "qel/QelRun.h"
#include "qel/QelScanner.h"
#include "qel/QelTree.h"

namespace {

using namespace qeltree;

// Called after a routine reached through qelRunFunction has returned; null means no one is told.
QelRoutineObserver routineObserver = nullptr;

// A value as `print` and `concat` show it: integer "%d", char "%c", real "%.4f", a text as it
// is (up to its first zero or the end of its array).
std::string formatValue(StackItem value, const _Type* type) {
  // The longest real, about 3.4e38 with its sign and four decimals, needs some 45 characters, so
  // 64 hold every scalar form.
  char text[64];
  if (type && type->form == formArray) {
    const uint8_t* at = qelMemory(value.address);
    if (!at)
      return {};
    size_t length = strnlen(reinterpret_cast<const char*>(at), static_cast<size_t>(type->size));
    return std::string(reinterpret_cast<const char*>(at), length);
  }
  if (type == RealTypePtr)
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value.real));
  else if (type == CharTypePtr)
    std::snprintf(text, sizeof text, "%c", value.byte);
  else
    std::snprintf(text, sizeof text, "%d", value.integer);
  // The buffer is read as a C string, so a char of value 0 gives an empty text, and concat then
  // adds nothing.
  return text;
}

// Uses the hooks without testing them, so debuggerPrints must have answered true first. The place
// is synchronised before FileNumber and execLineNumber are read for the report.
void debuggerLines(const std::string& first) {
  const QelTraceHooks* hooks = qelTraceHooks();
  syncStatementPlace();
  char line[600];
  hooks->print(first.c_str());
  std::snprintf(line, sizeof line, "   MODULE %s", CurModule ? CurModule->name : "");
  hooks->print(line);
  std::snprintf(line, sizeof line, "   FILE %s",
                CurModule ? CurModule->getSourceFile(FileNumber) : "");
  hooks->print(line);
  std::snprintf(line, sizeof line, "   LINE %d", execLineNumber);
  hooks->print(line);
}

bool debuggerPrints() {
  const QelTraceHooks* hooks = qelTraceHooks();
  return hooks && hooks->print;
}

// fatal and assert: with the debugger, its window shows the report and the script goes on
// when the developer continues; without it, the report ends the program.
void stopScript(const char* word, const char* wording, int32_t code, const std::string& text) {
  // With a print hook the report goes out line by line and the function returns to the script, so
  // callers must cope with it coming back. The stop hook is optional. Without a print hook,
  // wording serves as the format string and must take an integer and then a text, in that order.
  if (debuggerPrints()) {
    char head[64];
    std::snprintf(head, sizeof head, "%s:  [%d] ", word, code);
    // The module line carries the handle as well as the name.
    const QelTraceHooks* hooks = qelTraceHooks();
    syncStatementPlace();
    std::string first = std::string(head) + "\"" + text + "\"";
    hooks->print(first.c_str());
    char line[600];
    std::snprintf(line, sizeof line, "   MODULE (%d) %s", CurModuleHandle,
                  CurModule ? CurModule->name : "");
    hooks->print(line);
    std::snprintf(line, sizeof line, "   FILE %s",
                  CurModule ? CurModule->getSourceFile(FileNumber) : "");
    hooks->print(line);
    std::snprintf(line, sizeof line, "   LINE %d", execLineNumber);
    hooks->print(line);
    if (hooks->stop)
      hooks->stop();
    return;
  }
  char message[failureLineSize];
  std::snprintf(message, sizeof message, wording, code, text.c_str());
  Fatal(0, message);
}

// Evaluates the result, converts it to the routine's declared type and leaves it in cell 0 of the
// current frame. ExitWithReturn is set on every path that gets to the end, including a return that
// carries no value.
void runReturn(const StdCall& call) {
  _SymTableNode* routine = CurRoutineIdPtr;
  if (call.hasReturnValue && !call.args.empty()) {
    const Expr& expression = *call.args[0].value;
    StackItem value = expression.eval(expression);
    const _Type* resultType = routine ? routine->typePtr : nullptr;
    if (resultType) {
      // An integer returned from a real routine is converted here, so 3 is stored as 3.0; without
      // this the cell's integer bits would be read as a real.
      if (resultType == RealTypePtr && expression.type == IntegerTypePtr)
        value.real = static_cast<float>(value.integer);
      if (resultType->form == formArray) {
        // The result cell holds the address of room for the whole array.
        Routine& translated = *routineFor(routine);
        // The block is allocated on the first array return and reused by later ones, so a new
        // return of the same routine, a recursive one too, overwrites the previous result.
        if (!translated.resultBlock) {
          void* block = QelStackHeap ? QelStackHeap->malloc(static_cast<uint32_t>(resultType->size))
                                     : nullptr;
          // The throw leaves the routine even if Fatal returns, so the copy below never runs
          // without a block.
          if (!block) {
            Fatal(0, " Qel: Unable to QelStackHeap->malloc function result ");
            throw ExecutionAbort{};
          }
          translated.resultBlock = qelAddressOf(block);
        }
        uint8_t* room = qelMemory(translated.resultBlock);
        const uint8_t* from = qelMemory(value.address);
        // Copies no more than the declared size and clears the rest: a 5-byte text returned into a
        // 16-byte result gets 11 zero bytes, so nothing of an earlier result shows through. The
        // copy is a memmove because the value may already lie in this same block, as when a
        // routine returns its own recursive call.
        int32_t bytes = expression.type ? expression.type->size : 0;
        if (bytes > resultType->size)
          bytes = resultType->size;
        if (from && bytes > 0)
          std::memmove(room, from, static_cast<size_t>(bytes));
        if (resultType->size > bytes)
          std::memset(room + bytes, 0, static_cast<size_t>(resultType->size - bytes));
        value.address = translated.resultBlock;
      }
      currentFrame[0] = value;
      returnValue = value.integer;
      const QelTraceHooks* hooks = qelTraceHooks();
      if (hooks && hooks->dataStore)
        hooks->dataStore(routine, resultType, &currentFrame[0], expression.type);
    }
  }
  ExitWithReturn = 1;
}

void runPrint(const StackItem& value, const _Type* type) {
  std::string text = formatValue(value, type);
  // The debugger's window takes precedence over the print sink; with neither, the text is dropped,
  // though its expression has already been evaluated.
  if (debuggerPrints()) {
    debuggerLines("PRINT:  \"" + text + "\"");
    return;
  }
  if (QelPrintSink sink = qelPrintSink())
    sink(text.c_str());
}

// Appends the formatted value to the text in the target array. The addition is a separate copy, so
// appending an array to itself works, and the current length is measured only after the value has
// been evaluated.
int32_t runConcat(const StdCall& call) {
  const Place& target = *call.args[0].reference;
  uint8_t* text = placeAddress(target);
  const Expr& valueExpression = *call.args[1].value;
  StackItem value = valueExpression.eval(valueExpression);
  std::string addition = formatValue(value, valueExpression.type);
  auto room = static_cast<size_t>(target.type->size);
  // With a 16-byte array holding "hello", length is 5 and 11 bytes remain, so at most 10
  // characters fit beside the zero. An array with no zero in it gives length equal to room and is
  // refused. qelRunError throws, so nothing is written on failure.
  size_t length = strnlen(reinterpret_cast<const char*>(text), room);
  // The text and its terminating zero must fit in the declared array.
  if (length >= room || addition.size() >= room - length)
    qelRunError(reValueOutOfRange);
  std::memcpy(text + length, addition.data(), addition.size());
  text[length + addition.size()] = 0;
  return 0;
}

StackItem evaluate(const StdCall& call, size_t i) {
  const Expr& e = *call.args[i].value;
  return e.eval(e);
}

std::string evaluateText(const StdCall& call, size_t i) {
  const Expr& e = *call.args[i].value;
  return formatValue(e.eval(e), e.type);
}

// Evaluates the arguments from left to right into the parallel arrays of args. A reference
// argument exposes the variable's own storage through data, which lets a routine write results
// back; a scalar value argument leaves data null.
void evaluateArguments(const StdCall& call, QelRunArgs& args) {
  args.count = static_cast<int32_t>(call.args.size());
  for (int32_t i = 0; i < args.count && i < qelMaxRoutineArguments; ++i) {
    const StdArgument& argument = call.args[i];
    args.isReal[i] = false;
    args.data[i] = nullptr;
    args.length[i] = 0;
    args.value[i].integer = 0;
    if (argument.reference) {
      const _Type* type = argument.reference->type;
      args.data[i] = placeAddress(*argument.reference);
      // For a reference, length counts elements and not bytes: an array of 10 integers gives 10, a
      // single variable 1.
      args.length[i] = type->form == formArray ? type->elementCount : 1;
      args.value[i].address = qelAddressOf(args.data[i]);
      continue;
    }
    const Expr& e = *argument.value;
    StackItem value = e.eval(e);
    if (e.type == RealTypePtr) {
      // An integer expression passed where a number or real is expected is converted, so 7 arrives
      // as 7.0 and the routine can rely on isReal to pick the field.
      args.isReal[i] = true;
    } else if (argument.kind == qelArg::number || argument.kind == qelArg::real) {
      value.real = static_cast<float>(value.integer);
      args.isReal[i] = true;
    }
    if (e.type && e.type->form == formArray) {
      args.data[i] = qelMemory(value.address);
      args.length[i] = e.type->size;
    }
    args.value[i] = value;
  }
}

} // namespace

namespace qeltree {

// Handles the generic routines in the switch and sends other keys through qelRunFunction. The
// result starts zeroed, so a routine that sets nothing answers 0.
StackItem callStandard(const StdCall& call) {
  StackItem result{};
  switch (call.key) {
  case rkReturn:
    runReturn(call);
    return result;
  case rkPrint: {
    const Expr& e = *call.args[0].value;
    runPrint(e.eval(e), e.type);
    return result;
  }
  case rkConcat:
    result.integer = runConcat(call);
    return result;
  case 5: // abs
    result.real = std::fabs(evaluate(call, 0).real);
    return result;
  case 6: // round: halves away from zero
  {
    // The sum is made in double: 2.5 becomes 3 and -2.5 becomes -3, while the largest float below
    // 0.5 gives 0. In float that last sum would round up to 1.
    double x = evaluate(call, 0).real;
    result.integer = clampToInteger(x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
    return result;
  }
  case 7: { // sqrt
    const Expr& e = *call.args[0].value;
    StackItem value = e.eval(e);
    float x = e.type == IntegerTypePtr ? static_cast<float>(value.integer) : value.real;
    if (x < 0.0f)
      qelRunError(reInvalidFunctionArgument);
    result.real = std::sqrt(x);
    return result;
  }
  case 8: { // trunc: an integer stays as it is
    const Expr& e = *call.args[0].value;
    StackItem value = e.eval(e);
    result.integer = e.type == IntegerTypePtr ? value.integer : clampToInteger(value.real);
    return result;
  }
  case 9: { // random
    int32_t n = evaluate(call, 0).integer;
    // A range of zero or less answers 0 without calling RandomNumber.
    result.integer = n > 0 ? RandomNumber(n) : 0;
    return result;
  }
  case 10: { // setmaxloops
    // The limit is stored one higher than asked, so 100 becomes 101. The sum is made in 64 bits
    // because 2147483647 plus one would overflow; it is then held at INT32_MAX.
    int64_t n = static_cast<int64_t>(evaluate(call, 0).integer) + 1;
    MaxLoopIterations = n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
    return result;
  }
  case 11: { // fatal
    int32_t code = evaluate(call, 0).integer;
    std::string text = evaluateText(call, 1);
    stopScript("FATAL", "Qel FATAL: [%d] %s", code, text);
    return result;
  }
  case rkAssert: {
    // All three arguments are evaluated before the condition is tested, so side effects in the
    // code or text happen even when the assertion holds.
    int32_t condition = evaluate(call, 0).integer;
    int32_t code = evaluate(call, 1).integer;
    std::string text = evaluateText(call, 2);
    if (condition == 0)
      stopScript("ASSERT", "Qel ASSERT: [%d] %s", code, text);
    return result;
  }
  case 13: // getmodulehandle
    result.integer = CurModuleHandle;
    return result;
  default:
    break;
  }
  // An unknown key ends in a throw, so function is not null when called. The observer sees the
  // arguments and result after the call; a routine that throws is not reported to it.
  QelRunFunction function = qelRunFunction(call.key);
  if (!function)
    qelUndefinedRoutineKey();
  QelRunArgs args{};
  evaluateArguments(call, args);
  function(args, result);
  if (routineObserver)
    routineObserver(call.key, args, result);
  return result;
}

} // namespace qeltree

QelRoutineObserver setQelRoutineObserver(QelRoutineObserver observer) {
  QelRoutineObserver previous = routineObserver;
  routineObserver = observer;
  return previous;
}

// Writes through data into the script's variable, which is why it can be const. Elements are four
// bytes wide, so index 3 covers bytes 12 to 15. An argument without storage or an index outside
// length raises a run error.
void QelRunArgs::setInteger(int32_t i, int32_t index, int32_t v) const {
  if (i < 0 || i >= count || !data[i] || index < 0 || index >= length[i])
    qelRunError(reValueOutOfRange);
  std::memcpy(data[i] + 4 * index, &v, 4);
}

void QelRunArgs::setReal(int32_t i, int32_t index, float v) const {
  if (i < 0 || i >= count || !data[i] || index < 0 || index >= length[i])
    qelRunError(reValueOutOfRange);
  std::memcpy(data[i] + 4 * index, &v, 4);
}

int32_t QelRunArgs::getInteger(int32_t i, int32_t index) const {
  if (i < 0 || i >= count || !data[i] || index < 0 || index >= length[i])
    qelRunError(reValueOutOfRange);
  int32_t v;
  std::memcpy(&v, data[i] + 4 * index, 4);
  return v;
}

float QelRunArgs::getReal(int32_t i, int32_t index) const {
  if (i < 0 || i >= count || !data[i] || index < 0 || index >= length[i])
    qelRunError(reValueOutOfRange);
  float v;
  std::memcpy(&v, data[i] + 4 * index, 4);
  return v;
}

// Never returns: the throw unwinds even when runtimeError comes back. Callers depend on this and
// carry on after their checks without a return of their own.
void qelRunError(int32_t number) {
  runtimeError(number);
  throw ExecutionAbort{};
}

void qelUndefinedRoutineKey() {
  syncStatementPlace();
  char text[128];
  std::snprintf(text, sizeof text, " Qel: Undefined Qel RoutineKey in %s:%d",
                CurModule ? CurModule->name : "", execLineNumber);
  Fatal(0, text);
  throw ExecutionAbort{};
}
