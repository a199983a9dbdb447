// The debugger's texts: the statement running rebuilt from its code, and values as text.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qel/QelCode.h"
#include "qel/QelDebugger.h"
#include "qel/QelInterpreter.h"
#include "qel/QelParser.h"
#include "qel/QelToken.h"

namespace {

// Appends to a fixed buffer, always leaving it terminated.
class Appender {
public:
  // The buffer is a valid empty text from the start, even if nothing is added. With a size of 0 it
  // is never written.
  Appender(char* buffer, size_t size) : buffer_(buffer), size_(size) {
    if (size_ > 0)
      buffer_[0] = '\0';
  }
  void add(const char* text) {
    // One byte is kept back for the terminator: a buffer of 4 takes 3 characters, and what follows
    // is dropped silently. A null text adds nothing.
    while (text && *text && used_ + 1 < size_)
      buffer_[used_++] = *text++;
    if (size_ > 0)
      buffer_[used_] = '\0';
  }

private:
  char* buffer_;
  size_t size_;
  size_t used_ = 0;
};

// A statement longer than this is shown cut: a damaged segment cannot keep the walk going.
constexpr int32_t maxStatementBytes = 4096;

// The tokens after which sprintStatement stops, the token itself included. tkThen is among them,
// so a condition is shown without the statements it guards.
bool endsStatement(int32_t token) {
  switch (token) {
  case tkSemicolon:
  case tkEndif:
  case tkEndwhile:
  case tkEndfor:
  case tkEndfunction:
  case tkEndmodule:
  case tkEndlibrary:
  case tkEndcase:
  case tkEndswitch:
  case tkThen:
    return true;
  default:
    return false;
  }
}

// Enumerations are recognised by their form, not by one type pointer, and print as their number.
bool isScalarInteger(const _Type* type) {
  return type == IntegerTypePtr || (type && type->form == formEnumeration);
}

// Reads one byte for a character and four for other types, so `at` must have that many readable
// bytes. Characters come out in double quotes and reals with four decimals, so 1.5 reads 1.5000.
void sprintScalar(char* buffer, size_t size, const uint8_t* at, const _Type* type) {
  if (type == CharTypePtr) {
    std::snprintf(buffer, size, "\"%c\"", static_cast<char>(*at));
    return;
  }
  int32_t integer;
  float real;
  // The same four bytes are taken both as integer and as real, and the type then picks one.
  // Copying avoids any need for `at` to be aligned, which matters for elements inside an array
  // block.
  std::memcpy(&integer, at, 4);
  std::memcpy(&real, at, 4);
  if (isScalarInteger(type))
    std::snprintf(buffer, size, "%d", integer);
  else
    std::snprintf(buffer, size, "%.4f", static_cast<double>(real));
}

// A constant's value lives in its symbol node, not in a cell. A character constant is kept in the
// integer member, and a character array without text prints as a pair of quotes.
void sprintConstant(char* buffer, size_t size, const _SymTableNode* node) {
  const _Type* type = node->typePtr;
  if (type && isCharArray(type)) {
    const char* text = node->defnData.constant.text ? node->defnData.constant.text : "";
    std::snprintf(buffer, size, "\"%s\"", text);
  } else if (isScalarInteger(type)) {
    std::snprintf(buffer, size, "%d", node->defnData.constant.integer);
  } else if (type == CharTypePtr) {
    std::snprintf(buffer, size, "%c", static_cast<char>(node->defnData.constant.integer));
  } else {
    std::snprintf(buffer, size, "%.4f", static_cast<double>(node->defnData.constant.real));
  }
}

// An indirect cell holds an address that qelMemory resolves; otherwise the cell's own bytes are
// the value, and the result points at the cell itself.
const uint8_t* cellMemory(const StackItem* cell, bool indirect) {
  if (!cell)
    return nullptr;
  if (indirect)
    return qelMemory(cell->address);
  return reinterpret_cast<const uint8_t*>(cell);
}

// The cell of a variable as the interpreter finds it; null when it cannot be reached now.
const StackItem* variableCell(const QelModule* instance, const _SymTableNode* node) {
  int32_t slot = node->defnData.data.slot;
  if (slot < 0)
    return nullptr;
  switch (node->defnData.data.storage) {
  case storageStatic: {
    // A library's static variables live in the library's own instance, so that one is preferred
    // over the instance being debugged.
    const QelModule* owner = node->library ? node->library : instance;
    // staticData has exactly numStaticVars cells for the instance's module, so the handle must be
    // valid before the slot can be checked against that count.
    if (!owner || !owner->staticData || !ModuleRegistry || owner->handle < 0 ||
        owner->handle >= NumModulesRegistered ||
        slot >= ModuleRegistry[owner->handle].numStaticVars)
      return nullptr;
    return owner->staticData + slot;
  }
  case storageEternal:
    // Eternal slots count from the bottom of the runtime stack, not from a frame.
    return stack && slot < StackCellCount ? stack + slot : nullptr;
  default: {
    // Frame storage exists only while that instance runs, at a level the frame reaches.
    if (!stack || !instance || instance != CurModule)
      return nullptr;
    // The number of enclosing frames between the running routine and the one that declares the
    // variable. Below 0 the variable is declared deeper than the running code, so it has no frame
    // now.
    int32_t hops = execLevel - node->level;
    if (hops < 0)
      return nullptr;
    int32_t base = stackFrameBase;
    for (int32_t hop = 0; hop < hops; ++hop) {
      if (base + 1 < 0 || base + 1 >= StackCellCount)
        return nullptr;
      // The cell after a frame's base holds the base of the enclosing frame. With execLevel 3 and
      // a node at level 1 there are two hops, so this link is followed twice. A base of 0 or less
      // ends the chain before the variable's frame is reached.
      base = stack[base + 1].integer;
      if (base <= 0)
        return nullptr;
    }
    if (base < 0 || base + slot >= StackCellCount)
      return nullptr;
    return stack + base + slot;
  }
  }
}

} // namespace

// Decodes the code bytes from statementStartPtr and puts a space before each token, so the text
// starts with a space. Without a current statement the buffer is left empty.
void Debugger::sprintStatement(char* buffer, size_t size) const {
  Appender out(buffer, size);
  const uint8_t* at = statementStartPtr;
  if (!at)
    return;
  const uint8_t* end = at + maxStatementBytes;
  while (at < end) {
    int32_t token = *at++;
    // A marker here belongs to the next statement, so the current one is complete even without a
    // closing token.
    if (token == tkStatementMarker)
      return;
    // The marker is followed by a four-byte address, which must be skipped or its bytes would be
    // read as tokens.
    if (token == tkAddressMarker) {
      at += 4;
      continue;
    }
    // Must come before the lookup in TokenStrings, since a byte of tokenCodeCount or more would
    // index past the names.
    if (token < 0 || token >= tokenCodeCount || token == tkEndOfFile)
      return;
    out.add(" ");
    // These three tokens carry a four-byte node reference, and the node's name is the text to
    // show. The reference is skipped whether or not it leads to a node.
    if (token == tkIdentifier || token == tkNumber || token == tkString) {
      const _SymTableNode* node = qelNodeAt(static_cast<QelNodeRef>(readCodeLong(at)));
      at += 4;
      out.add(node && node->name ? node->name : "?");
    } else {
      out.add(TokenStrings[token]);
    }
    if (endsStatement(token))
      return;
  }
}

// Formats a value already located in memory. Unlike sprintScalar it shows characters without
// quotes and reals with six decimals, and an array only by its kind, without reading its elements.
void Debugger::sprintDataValue(char* buffer, size_t size, const void* value, const _Type* type) {
  const auto* at = static_cast<const uint8_t*>(value);
  if (size == 0)
    return;
  if (!at || !type) {
    std::snprintf(buffer, size, "?");
    return;
  }
  if (type->form == formArray) {
    std::snprintf(buffer, size, "%s", isCharArray(type) ? "CHAR ARRAY" : "ARRAY");
    return;
  }
  if (type == CharTypePtr) {
    std::snprintf(buffer, size, "%c", static_cast<char>(*at));
    return;
  }
  int32_t integer;
  std::memcpy(&integer, at, 4);
  // Tested ahead of isScalarInteger, which accepts every enumeration and would print a number.
  // Only exactly 1 reads as true.
  if (type == BooleanTypePtr)
    std::snprintf(buffer, size, "%s", integer == 1 ? "true" : "false");
  else if (isScalarInteger(type))
    std::snprintf(buffer, size, "%d", integer);
  else {
    float real;
    std::memcpy(&real, at, 4);
    std::snprintf(buffer, size, "%0.6f", static_cast<double>(real));
  }
}

// Evaluates a text such as a name with optional subscripts. Returns 0 with the value in `buffer`,
// 1 when the name is unknown or its value cannot be reached now, and 2 for a bad subscript. The
// buffer is emptied first, so a failure leaves no old text.
int32_t Debugger::sprintValue(char* buffer, size_t size, const char* text) const {
  if (size > 0)
    buffer[0] = '\0';
  if (!text || !debugModule)
    return 1;
  char name[128];
  size_t length = std::strcspn(text, "[");
  if (length >= sizeof name)
    return 1;
  // findSymbol lower-cases the name in place, so it gets a copy and `text` stays as given. For
  // "Grid [2]" the part before the bracket is copied and its trailing space trimmed, leaving
  // "Grid".
  std::memcpy(name, text, length);
  name[length] = '\0';
  while (length > 0 && std::isspace(static_cast<unsigned char>(name[length - 1])))
    name[--length] = '\0';
  // The current routine's symbols are searched before the module's own; libraries are left out.
  _SymTableNode* node = debugModule->findSymbol(name, CurRoutineIdPtr, false);
  if (!node)
    return 1;
  if (node->defnKey == dfnConstant) {
    sprintConstant(buffer, size, node);
    return 0;
  }
  if (node->defnKey != dfnVariable && node->defnKey != dfnValueParameter &&
      node->defnKey != dfnReferenceParameter)
    return 1;
  const _Type* type = node->typePtr;
  if (!type)
    return 1;
  bool array = type->form == formArray;
  const StackItem* cell = variableCell(debugModule, node);
  // Arrays and reference parameters hold an address in their cell, while other variables hold the
  // value there.
  const uint8_t* at = cellMemory(cell, array || node->defnKey == dfnReferenceParameter);
  if (!at)
    return 1;
  const char* subscripts = text[std::strcspn(text, "[")] ? text + std::strcspn(text, "[") : nullptr;
  if (!array) {
    sprintScalar(buffer, size, at, type);
    return 0;
  }
  if (!subscripts) {
    std::snprintf(buffer, size, "ARRAY");
    return 0;
  }
  // Each subscript ends at "," or "]"; "[" between subscripts is read as a separator too.
  const char* p = subscripts;
  while (*p) {
    while (*p == '[' || *p == ',' || *p == ']' || *p == ' ')
      ++p;
    if (!*p)
      break;
    char* next = nullptr;
    long index = std::strtol(p, &next, 10);
    if (next == p)
      return 2;
    p = next;
    // Checked at every step because the type narrows with each subscript: one subscript too many
    // meets a type that is no array and gives 2. Valid indexes run from 0 to elementCount - 1.
    if (type->form != formArray || !type->elementTypePtr || index < 0 ||
        index >= type->elementCount)
      return 2;
    // Moves by whole elements of the current dimension. If a row takes 16 bytes and a number in it
    // 4, then [1,2] moves 1 * 16 and then 2 * 4, 24 bytes in all.
    at += static_cast<ptrdiff_t>(index) * type->elementTypePtr->size;
    type = type->elementTypePtr;
  }
  if (type->form != formArray) {
    sprintScalar(buffer, size, at, type);
  } else if (isCharArray(type)) {
    // The characters may fill the array without a terminator, so the array's size bounds both the
    // search for one and the output.
    int32_t limit = type->size > 0 ? type->size : 0;
    std::snprintf(buffer, size, "\"%.*s\"",
                  static_cast<int>(strnlen(reinterpret_cast<const char*>(at), limit)),
                  reinterpret_cast<const char*>(at));
  } else {
    // Fewer subscripts than dimensions leave a whole row selected, which has no single value to
    // show.
    std::snprintf(buffer, size, "Could you be more specific?");
  }
  return 0;
}
