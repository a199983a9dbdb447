// Declarations: constants, types, variables, functions and formal parameter lists.

#include <cstring>
#include <vector>

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelParser.h"
#include "qel/QelScanner.h"

namespace {

// Parameters and locals are numbered after these cells, so the first parameter has slot 4.
constexpr int32_t frameHeaderCells = 4; // result, static link, dynamic link, return address

// Cells an eternal declaration must leave free: the unused cell under the first frame and the
// first frame's header.
constexpr int32_t cellsKeptForFrames = 1 + frameHeaderCells;

// Adds a node to the routine's list of locals in declaration order. `last` belongs to the caller
// and must start as null; it saves walking the list for each further variable.
void appendLocal(_SymTableNode* routine, _SymTableNode*& last, _SymTableNode* node) {
  if (last)
    last->next = node;
  else if (!routine->defnData.routine.locals)
    routine->defnData.routine.locals = node;
  else {
    // The list already has nodes but the caller has no tail yet, so the end is found once by
    // walking.
    _SymTableNode* tail = routine->defnData.routine.locals;
    while (tail->next)
      tail = tail->next;
    tail->next = node;
  }
  last = node;
}

// The scanner's literal is only the source of the copy. The constant keeps its own characters on
// the symbol table heap, terminator included.
char* copyConstantText(const char* text) {
  size_t length = std::strlen(text);
  char* copy = QelSymTableHeap
                   ? static_cast<char*>(QelSymTableHeap->malloc(static_cast<uint32_t>(length + 1)))
                   : nullptr;
  if (!copy) {
    Fatal(0, " Qel: Unable to QelSymTableHeap->malloc string constant ");
    return nullptr;
  }
  std::memcpy(copy, text, length + 1);
  return copy;
}

// A dimension: an integer literal or an integer constant's identifier, above 0. -1 after an
// error.
int32_t dimension() {
  // Stays -1 for a real number, a constant that is not an integer or any other token, so a single
  // test below catches these along with counts of 0 or less.
  int32_t count = -1;
  if (curToken == tkNumber) {
    if (curLiteral.type == literalInteger)
      count = curLiteral.integer;
  } else if (curToken == tkIdentifier) {
    _SymTableNode* node = searchAndFindAllSymTables();
    if (node->defnKey == dfnConstant && node->typePtr == IntegerTypePtr)
      count = node->defnData.constant.integer;
  }
  // A count of 0 or less would make an array without a usable element or with a negative size.
  if (count <= 0) {
    syntaxError(seInvalidIndexType);
    return -1;
  }
  getToken();
  return count;
}

// Stores a new eternal variable's cell: 0 for a scalar, the offset of a zeroed block for an
// array. False when the runtime stack has no cell left for it.
bool allocateEternal(_SymTableNode* node, _Type* type) {
  // With 10 stack cells, offset 4 is accepted (4 + 5 = 9) and leaves cells 5 to 9 free; offset 5
  // is refused because 5 + 5 reaches 10.
  if (!stack || eternalOffset + cellsKeptForFrames >= StackCellCount) {
    syntaxError(seSyntaxError);
    return false;
  }
  // The slot is an index from the bottom of the runtime stack, not from a frame, and the cell is
  // initialized here, during compilation.
  node->defnData.data.slot = eternalOffset;
  StackItem& cell = stack[eternalOffset++];
  cell.address = 0;
  if (type && type->form == formArray) {
    void* block = QelStackHeap ? QelStackHeap->malloc(static_cast<uint32_t>(type->size)) : nullptr;
    if (!block) {
      Fatal(0, " Qel: Unable to QelStackHeap->malloc eternal array ");
      return false;
    }
    std::memset(block, 0, static_cast<size_t>(type->size));
    // The cell holds an offset made by qelStackOffset, not the native pointer.
    cell.address = qelStackOffset(block);
  }
  return true;
}

// Takes the next static index. False at MaxStaticVariables ("Too many static variables").
bool allocateStatic(_SymTableNode* node, _Type* type) {
  // A missing size table is reported as the same error as a full one, so the write below always
  // has a table.
  if (NumStaticVariables >= MaxStaticVariables || !StaticVariablesSizes) {
    syntaxError(seTooManyStaticVariables);
    return false;
  }
  node->defnData.data.slot = NumStaticVariables;
  StaticVariablesSizes[NumStaticVariables++] = type && type->form == formArray ? type->size : 0;
  return true;
}

} // namespace

// The sections are taken in a fixed order, const, type, var and then functions, and each of the
// first three at most once. A section word out of order is left current for the caller to judge.
void declarations(_SymTableNode* routine, bool functionsAllowed) {
  if (curToken == tkConst) {
    getToken();
    constDefinitions();
  }
  if (curToken == tkType) {
    getToken();
    typeDefinitions();
  }
  if (curToken == tkVar) {
    getToken();
    varDeclarations(routine);
  }
  // The call below needs its leading `::` because the parameter `routine` hides the function of
  // that name.
  while (curToken == tkFunction) {
    if (!functionsAllowed) {
      syntaxError(seNoFunctionNesting);
      return;
    }
    ::routine();
    expectSemicolon(followRoutineList);
  }
}

void constDefinitions() {
  while (curToken == tkIdentifier) {
    _SymTableNode* node = searchAndEnterLocalSymTable();
    node->library = CurLibrary;
    getToken();
    if (!ifTokenGetElseError(tkEqual, seMissingEqual))
      return;
    doConst(node);
    expectSemicolon(followDeclarationList);
  }
}

// Takes a literal, another constant or a string, with an optional sign before numeric values. The
// node is already in the table, and its typePtr is set only when the value was accepted.
void doConst(_SymTableNode* constant) {
  constant->defnKey = dfnConstant;
  TokenCodeType sign = tkBadToken;
  if (curToken == tkPlus || curToken == tkMinus) {
    sign = curToken;
    getToken();
  }
  bool negate = sign == tkMinus;
  _Type* type = nullptr;
  if (curToken == tkNumber) {
    if (curLiteral.type == literalInteger) {
      constant->defnData.constant.integer = negate ? -curLiteral.integer : curLiteral.integer;
      type = IntegerTypePtr;
    } else {
      constant->defnData.constant.real = negate ? -curLiteral.real : curLiteral.real;
      type = RealTypePtr;
    }
  } else if (curToken == tkIdentifier) {
    _SymTableNode* other = searchAndFindAllSymTables();
    if (other->defnKey != dfnConstant) {
      syntaxError(seNotAConstantIdentifier);
      return;
    }
    type = other->typePtr;
    // The whole value is copied first, then negated if needed. A constant that names a string
    // constant therefore shares its text instead of copying the characters.
    constant->defnData.constant = other->defnData.constant;
    if (type == IntegerTypePtr) {
      if (negate)
        constant->defnData.constant.integer = -other->defnData.constant.integer;
    } else if (type == RealTypePtr) {
      if (negate)
        constant->defnData.constant.real = -other->defnData.constant.real;
    } else if (sign != tkBadToken) {
      // Even a plus sign is refused before a constant that is neither integer nor real.
      syntaxError(seInvalidConstant);
      return;
    }
  } else if (curToken == tkString && sign == tkBadToken) {
    size_t length = std::strlen(curLiteral.string);
    if (length == 1) {
      // A string of exactly one character becomes a char constant holding its code, so "A" gives
      // 65. The unsigned cast keeps codes above 127 positive. An empty string takes the other
      // branch and becomes a string type of length 0.
      constant->defnData.constant.integer = static_cast<uint8_t>(curLiteral.string[0]);
      type = CharTypePtr;
    } else {
      constant->defnData.constant.text = copyConstantText(curLiteral.string);
      type = createStringType(static_cast<int32_t>(length));
    }
  } else {
    syntaxError(seInvalidConstant);
    return;
  }
  constant->typePtr = type ? setType(type) : nullptr;
  getToken();
}

void typeDefinitions() {
  while (curToken == tkIdentifier) {
    _SymTableNode* node = searchAndEnterLocalSymTable();
    node->library = CurLibrary;
    getToken();
    if (!ifTokenGetElseError(tkEqual, seMissingEqual))
      return;
    _Type* type = doType();
    node->defnKey = dfnType;
    if (type) {
      node->typePtr = setType(type);
      // The first name given to a type stays its identifier; a later type definition that only
      // renames it does not replace that.
      if (!type->typeIdPtr)
        type->typeIdPtr = node;
    }
    expectSemicolon(followDeclarationList);
  }
}

// Returns null after an error, or the named type itself when no "[" follows, so an alias shares
// one type object with the original.
_Type* doType() {
  if (curToken == tkIdentifier) {
    _SymTableNode* node = searchAndFindAllSymTables();
    if (node->defnKey != dfnType) {
      syntaxError(seNotATypeIdentifier);
      return nullptr;
    }
    getToken();
    return curToken == tkLBracket ? arrayType(node->typePtr) : node->typePtr;
  }
  if (curToken == tkLParen)
    return enumerationType();
  // A number, string or sign here would start a subrange type, which the language lacks.
  syntaxError(seInvalidType);
  return nullptr;
}

// Expects "(" to be current. The names become constants in the current scope, beside the type
// rather than inside it.
_Type* enumerationType() {
  _Type* type = createType();
  type->form = formEnumeration;
  type->size = 4;
  getToken();
  int32_t count = 0;
  _SymTableNode* last = nullptr;
  while (curToken == tkIdentifier) {
    _SymTableNode* constant = searchAndEnterLocalSymTable();
    constant->defnKey = dfnConstant;
    constant->typePtr = setType(type);
    constant->library = CurLibrary;
    // Values count up from 0 in the order written, and the same order links the constants through
    // `next`.
    constant->defnData.constant.integer = count++;
    if (last)
      last->next = constant;
    else
      type->constIdPtr = constant;
    last = constant;
    getToken();
    // The comma is optional: the loop goes on for as long as identifiers follow.
    ifTokenGet(tkComma);
  }
  // Three names get the values 0, 1 and 2, so maxValue is 2.
  type->maxValue = count - 1;
  ifTokenGetElseError(tkRParen, seMissingRightParen);
  return type;
}

_Type* arrayType(_Type* elementType) {
  std::vector<int32_t> counts;
  do {
    // Steps past the "[" on the first pass and past a comma on each later one.
    getToken();
    int32_t count = dimension();
    // After an error the caller gets the element type back, so it still has a type to work with.
    if (count < 0)
      return elementType;
    counts.push_back(count);
  } while (curToken == tkComma);
  if (!ifTokenGetElseError(tkRBracket, seMissingRightBracket))
    return elementType;

  // Built from the inside out: the last dimension holds the named type.
  _Type* type = elementType;
  // For [2,3] over an enumeration of size 4, the first pass builds 3 elements of 12 bytes in all,
  // and the second wraps it as 2 elements of 24 bytes. The last array built is the outermost.
  for (auto count = counts.rbegin(); count != counts.rend(); ++count) {
    // Multiplied in 64 bits so that a product too large for the 32-bit size field is seen before
    // it is stored: 1,000,000,000 elements of 4 bytes are refused.
    int64_t size = static_cast<int64_t>(*count) * (type ? type->size : 0);
    if (size > INT32_MAX) {
      syntaxError(seInvalidIndexType);
      return type;
    }
    _Type* array = createType();
    array->form = formArray;
    array->indexTypePtr = IntegerTypePtr;
    array->elementTypePtr = type ? setType(type) : nullptr;
    array->elementCount = *count;
    array->size = static_cast<int32_t>(size);
    type = array;
  }
  return type;
}

// Each declaration is an optional storage word, a type and then one or more names, and all its
// names share the one type object.
void varDeclarations(_SymTableNode* routine) {
  auto& info = routine->defnData.routine;
  // Frame slots follow the header and the parameters: with two parameters, in slots 4 and 5, the
  // first local gets slot 6.
  int32_t frameCell = frameHeaderCells + info.paramCells;
  // Static variables are in the same list but take no frame cell, so only frame locals move the
  // next slot on.
  for (_SymTableNode* local = info.locals; local; local = local->next)
    if (local->defnData.data.storage == storageFrame)
      ++frameCell;
  _SymTableNode* last = nullptr;

  while (curToken == tkIdentifier || curToken == tkEternal || curToken == tkStatic) {
    StorageClass storage = storageFrame;
    if (curToken != tkIdentifier) {
      storage = curToken == tkEternal ? storageEternal : storageStatic;
      getToken();
      if (curToken != tkIdentifier) {
        syntaxError(seMissingIdentifier);
        return;
      }
    }
    _SymTableNode* typeNode = searchAndFindAllSymTables();
    if (typeNode->defnKey != dfnType) {
      syntaxError(seNotATypeIdentifier);
      return;
    }
    getToken();
    _Type* type = curToken == tkLBracket ? arrayType(typeNode->typePtr) : typeNode->typePtr;

    while (curToken == tkIdentifier) {
      // Eternal names go into the outermost table, so they do not vanish with the scope that
      // declares them. They are also kept out of the routine's list of locals.
      _SymTableNode* node = storage == storageEternal
                                ? searchAndEnterThisTable(nullptr, &SymTableDisplay[0])
                                : searchAndEnterLocalSymTable();
      node->defnKey = dfnVariable;
      node->typePtr = type ? setType(type) : nullptr;
      node->library = CurLibrary;
      node->defnData.data.storage = storage;
      if (storage == storageEternal) {
        // The level is set to match the outermost table, since the declaration itself stands in a
        // deeper scope.
        node->level = 0;
        if (!allocateEternal(node, type))
          return;
      } else {
        if (storage == storageStatic) {
          if (!allocateStatic(node, type))
            return;
        } else {
          // Every frame variable takes one cell, arrays included; the bytes its type needs are
          // summed separately in frameSize.
          node->defnData.data.slot = frameCell++;
          int64_t bytes = static_cast<int64_t>(info.frameSize) + (type ? type->size : 0);
          // The sum is made in 64 bits and held at INT32_MAX, so many large arrays cannot wrap it
          // to a negative size.
          info.frameSize = bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
        }
        appendLocal(routine, last, node);
      }
      getToken();
      ifTokenGet(tkComma);
    }
    expectSemicolon(followVariablesList);
  }
  synchronize(followVarBlockList);
}

// Handles a forward declaration, a definition that completes one, and a plain definition. The node
// is entered in the enclosing scope before the body is parsed, so the function can call itself.
void routine() {
  getToken();
  if (curToken != tkIdentifier) {
    syntaxError(seMissingIdentifier);
    return;
  }
  _SymTableNode* function = searchLocalSymTable();
  bool forwarded = false;
  if (function) {
    // A name already in this scope is acceptable only as a function still waiting for its body.
    if (function->defnKey != dfnFunction || function->defnData.routine.key != routineForward) {
      syntaxError(seRedefinedIdentifier);
      return;
    }
    forwarded = true;
  } else {
    function = enterLocalSymTable();
    function->defnKey = dfnFunction;
    function->defnData.routine.key = routineDeclared;
    function->library = CurLibrary;
  }
  getToken();
  synchronize(followFunctionIdList, declarationStartList, statementStartList);

  _SymTableNode* caller = CurRoutineIdPtr;
  int32_t outerLevel = level;
  // Reopening the table saved by the forward declaration brings its parameter names back into view
  // for the body.
  enterScope(forwarded ? function->defnData.routine.symTable : nullptr);
  // No scope was opened and CurRoutineIdPtr is unchanged here, so there is nothing to undo.
  if (level == outerLevel)
    return; // "Nesting too deep" was reported
  CurRoutineIdPtr = function;

  // A definition keeps the parameters and result type of its forward declaration.
  if (curToken == tkLParen) {
    if (forwarded)
      syntaxError(seAlreadyForwarded);
    else
      formalParamList(function);
  }
  if (curToken == tkColon) {
    if (forwarded)
      syntaxError(seAlreadyForwarded);
    else
      routineResultType(function);
  }
  expectSemicolon(followHeaderList);

  // The word is recognized by its spelling, not by a token of its own. The semicolon after it is
  // read by declarations(), as for a full definition.
  if (curToken == tkIdentifier && std::strcmp(wordString, "forward") == 0) {
    getToken();
    function->defnData.routine.key = routineForward;
  } else {
    // Replaces the forward mark, so another definition of the same name is refused as redefined.
    function->defnData.routine.key = routineDeclared;
    declarations(function, false);
    synchronize(followRoutineDeclsList);
    codeBlock(function, tkEndfunction, seMissingEndfunction);
  }
  function->defnData.routine.symTable = exitScope();
  CurRoutineIdPtr = caller;
}

// Expects "(" to be current and the routine's scope to be open already, because the parameters are
// entered in the current table. "@" before the type marks a reference parameter.
void formalParamList(_SymTableNode* routine) {
  getToken();
  int32_t count = 0;
  _SymTableNode* last = nullptr;
  while (curToken == tkIdentifier || curToken == tkAt) {
    DefinitionType kind = dfnValueParameter;
    if (curToken == tkAt) {
      kind = dfnReferenceParameter;
      getToken();
    }
    if (curToken != tkIdentifier) {
      syntaxError(seMissingIdentifier);
      return;
    }
    _SymTableNode* typeNode = searchAndFindAllSymTables();
    if (typeNode->defnKey != dfnType) {
      syntaxError(seInvalidType);
      return;
    }
    getToken();
    if (curToken != tkIdentifier) {
      syntaxError(seMissingIdentifier);
      return;
    }
    _SymTableNode* parameter = searchAndEnterLocalSymTable();
    parameter->defnKey = kind;
    parameter->typePtr = typeNode->typePtr ? setType(typeNode->typePtr) : nullptr;
    parameter->library = CurLibrary;
    parameter->defnData.data.storage = storageFrame;
    // One cell per parameter, by value or by reference and whatever its type, so slots run 4, 5, 6
    // in the order written.
    parameter->defnData.data.slot = frameHeaderCells + count++;
    if (last)
      last->next = parameter;
    else
      routine->defnData.routine.params = parameter;
    last = parameter;
    // Updated with each parameter, so after an error return the counts still match the linked
    // list.
    routine->defnData.routine.paramCount = count;
    routine->defnData.routine.paramCells = count;
    getToken();
    ifTokenGet(tkComma);
  }
  ifTokenGetElseError(tkRParen, seMissingRightParen);
}
