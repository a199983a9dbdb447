/*
 * Keeps the compiler's names in binary trees ordered by strcmp, with one root per open scope in
 * SymTableDisplay. An unqualified lookup goes from the innermost scope out to level 0 and then
 * into the library modules entered there, noting which library supplied the hit. Nodes, names and
 * standard types come from QelSymTableHeap, which must be initialised before initSymTable builds
 * level 0. Each node also gets a number through nodeTable, and literals live in two trees of their
 * own.
 */
#include "qel/QelSymbols.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelError.h"
#include "qel/QelScanner.h"

UserHeap* QelSymTableHeap = nullptr;
UserHeap* QelStackHeap = nullptr;

_SymTableNode* SymTableDisplay[maxScopeLevel + 1] = {};
int32_t level = 0;
QelModule* LibrariesUsed[maxLibrariesUsed] = {};
int32_t NumLibrariesUsed = 0;
QelModule* CurLibrary = nullptr;

// Run at the end of initSymTable, when the standard types and constants already exist and level is
// 0; null adds no routines.
void (*standardRoutinesEnterer)() = nullptr;

namespace {

// Index 0 stands for "no node".
std::vector<_SymTableNode*> nodeTable{nullptr};

// The literals of the module being compiled, apart from its identifiers: a string literal may
// be spelled like a name, and "10" the number is not "10" the string.
_SymTableNode* numberLiterals = nullptr;
_SymTableNode* stringLiterals = nullptr;

// Answers null when the heap is absent or not initialised, so callers handle that just like a full
// heap.
void* symbolMalloc(size_t size) {
  if (QelSymTableHeap == nullptr || !QelSymTableHeap->isInitialised())
    return nullptr;
  return QelSymTableHeap->malloc(static_cast<uint32_t>(size));
}

_Type* createStandardType(const char* failure, TypeFormType form, int32_t size) {
  void* block = symbolMalloc(sizeof(_Type));
  if (block == nullptr) {
    Fatal(0, failure);
    return nullptr;
  }
  _Type* type = new (block) _Type{};
  type->refCount = 1;
  type->form = form;
  type->size = size;
  return type;
}

// Links the name and the type both ways. When the type could not be allocated the name is still
// entered, with a null type.
_SymTableNode* enterStandardType(const char* name, _Type* type) {
  _SymTableNode* node = enterSymTable(name, &SymTableDisplay[0]);
  if (node != nullptr) {
    node->defnKey = dfnType;
    node->typePtr = type;
    if (type != nullptr)
      type->typeIdPtr = node;
  }
  return node;
}

_SymTableNode* enterStandardConstant(const char* name, int32_t value) {
  _SymTableNode* node = enterSymTable(name, &SymTableDisplay[0]);
  if (node != nullptr) {
    node->defnKey = dfnConstant;
    node->defnData.constant.integer = value;
    node->typePtr = BooleanTypePtr;
  }
  return node;
}

// The node after `node` in a pre-order walk of the tree `root`, using the parent links, so the
// walk needs no stack however deep the tree is.
_SymTableNode* preorderNext(_SymTableNode* node, const _SymTableNode* root) {
  // With root M, left child C and right child T, the walk gives M, C, T: C has no children, so it
  // climbs to M and crosses to T. Climbing from a right child continues upwards, and reaching root
  // ends the walk.
  if (node->left != nullptr)
    return node->left;
  if (node->right != nullptr)
    return node->right;
  while (node != root) {
    _SymTableNode* parent = node->parent;
    if (parent == nullptr)
      return nullptr;
    if (node == parent->left && parent->right != nullptr)
      return parent->right;
    node = parent;
  }
  return nullptr;
}

_SymTableNode* store(_SymTableNode* node, _SymTableNode** out) {
  if (out != nullptr)
    *out = node;
  return node;
}

} // namespace

_SymTableNode* qelNodeAt(QelNodeRef ref) {
  // Number 0 and numbers past the end both give null. Numbers are valid only until initSymTable or
  // closeSymTable empties the table.
  return ref < nodeTable.size() ? nodeTable[ref] : nullptr;
}

uint32_t qelNodeCount() { return static_cast<uint32_t>(nodeTable.size() - 1); }

_SymTableNode* searchSymTable(const char* name, _SymTableNode* root) {
  if (name == nullptr)
    return nullptr;
  while (root != nullptr) {
    // strcmp orders by unsigned character values.
    int order = std::strcmp(name, root->name);
    if (order == 0)
      return root;
    root = order < 0 ? root->left : root->right;
  }
  return nullptr;
}

// Makes a node with its own copy of the name, numbers it and hangs it in the tree as a leaf. It
// does not look for duplicates; callers that must refuse them search first. A null rootSlot gives
// a numbered node that belongs to no tree.
_SymTableNode* enterSymTable(const char* name, _SymTableNode** rootSlot) {
  if (name == nullptr)
    name = "";
  void* block = symbolMalloc(sizeof(_SymTableNode));
  if (block == nullptr) {
    Fatal(0, " Qel: Unable to QelSymTableHeap->malloc symbol ");
    return nullptr;
  }
  size_t length = std::strlen(name);
  auto* copy = static_cast<char*>(symbolMalloc(length + 1));
  if (copy == nullptr) {
    // The node's block is given back when its name cannot be stored; since numbering comes later,
    // a failed entry uses up no number.
    QelSymTableHeap->free(block);
    Fatal(0, " Qel: Unable to QelSymTableHeap->malloc symbol name ");
    return nullptr;
  }
  std::memcpy(copy, name, length + 1);

  _SymTableNode* node = new (block) _SymTableNode{};
  node->name = copy;
  node->level = level;
  node->ref = static_cast<QelNodeRef>(nodeTable.size());
  nodeTable.push_back(node);

  if (rootSlot == nullptr)
    return node;
  _SymTableNode* parent = nullptr;
  _SymTableNode** slot = rootSlot;
  while (*slot != nullptr) {
    parent = *slot;
    // An equal name goes to the right, below the first one, so searchSymTable keeps finding the
    // earlier entry.
    slot = std::strcmp(copy, parent->name) < 0 ? &parent->left : &parent->right;
  }
  *slot = node;
  node->parent = parent;
  return node;
}

_SymTableNode* searchLocalSymTable(_SymTableNode** out) {
  return store(searchSymTable(wordString, SymTableDisplay[level]), out);
}

_SymTableNode* enterLocalSymTable(_SymTableNode** out) {
  return store(enterSymTable(wordString, &SymTableDisplay[level]), out);
}

_SymTableNode* searchAndEnterLocalSymTable(_SymTableNode** out) {
  return searchAndEnterThisTable(out, &SymTableDisplay[level]);
}

_SymTableNode* searchAndEnterThisTable(_SymTableNode** out, _SymTableNode** rootSlot) {
  if (rootSlot == nullptr)
    return store(nullptr, out);
  _SymTableNode* node = searchSymTable(wordString, *rootSlot);
  // A redefinition is reported and the existing node returned, so the table keeps a single entry
  // for the name.
  if (node != nullptr) {
    syntaxError(seRedefinedIdentifier);
    return store(node, out);
  }
  return store(enterSymTable(wordString, rootSlot), out);
}

_SymTableNode* searchSymTableDisplay(const char* name) {
  if (name == nullptr)
    return nullptr;
  // In "lib.name" the part before the first period must be a module at level 0 with a library, and
  // the rest is looked up in that module's table alone. There is no fallback to the open scopes.
  if (const char* period = std::strchr(name, '.')) {
    size_t length = static_cast<size_t>(period - name);
    char libraryName[maxTokenStringSize];
    if (length >= sizeof libraryName)
      return nullptr;
    std::memcpy(libraryName, name, length);
    libraryName[length] = '\0';
    _SymTableNode* library = searchSymTable(libraryName, SymTableDisplay[0]);
    if (library == nullptr || library->defnKey != dfnModule || library->library == nullptr)
      return nullptr;
    _SymTableNode* hit = searchSymTable(period + 1, library->defnData.routine.symTable);
    if (hit != nullptr)
      recordLibraryUsed(hit);
    return hit;
  }
  // Inner scopes are tried first, so a local name hides an outer one, and any name in an open
  // scope hides a library's. Only the library search below records a library as used.
  for (int32_t i = level; i >= 0; --i) {
    if (_SymTableNode* hit = searchSymTable(name, SymTableDisplay[i]))
      return hit;
  }
  _SymTableNode* hit = searchLibrarySymTableDisplay(name);
  if (hit != nullptr)
    recordLibraryUsed(hit);
  return hit;
}

_SymTableNode* searchAllSymTables(_SymTableNode** out) {
  return store(searchSymTableDisplay(wordString), out);
}

_SymTableNode* searchAndFindAllSymTables(_SymTableNode** out) {
  _SymTableNode* node = searchSymTableDisplay(wordString);
  if (node == nullptr) {
    syntaxError(seUndefinedIdentifier);
    // The compilation goes on only when the report returned; it then sees an undefined name.
    node = enterSymTable(wordString, &SymTableDisplay[level]);
    // Entering the unknown name in the current scope means later uses find this node and are not
    // reported again; the dummy type gives them something to work with.
    if (node != nullptr) {
      node->defnKey = dfnUndefined;
      node->typePtr = DummyTypePtr;
    }
  }
  return store(node, out);
}

_SymTableNode* searchLibrarySymTableDisplay(const char* name) {
  return searchLibrarySymTable(name, SymTableDisplay[0]);
}

// Visits the whole tree, not one search path, because any node may be a module. If two libraries
// define the name, the first in pre-order wins, which depends on the order the modules were
// entered.
_SymTableNode* searchLibrarySymTable(const char* name, _SymTableNode* root) {
  if (name == nullptr)
    return nullptr;
  for (_SymTableNode* node = root; node != nullptr; node = preorderNext(node, root)) {
    if (node->defnKey == dfnModule && node->library != nullptr) {
      if (_SymTableNode* hit = searchSymTable(name, node->defnData.routine.symTable))
        return hit;
    }
  }
  return nullptr;
}

// Returns the library's index in LibrariesUsed. A library already listed keeps its index, so
// repeated references take one slot; -1 means the node has no library or the list is full.
int32_t recordLibraryUsed(const _SymTableNode* node) {
  if (node == nullptr || node->library == nullptr)
    return -1;
  for (int32_t i = 0; i < NumLibrariesUsed; ++i) {
    if (LibrariesUsed[i] == node->library)
      return i;
  }
  if (NumLibrariesUsed >= maxLibrariesUsed) {
    Fatal(0, " Qel: Too many libraries referenced from module ");
    return -1;
  }
  LibrariesUsed[NumLibrariesUsed] = node->library;
  return NumLibrariesUsed++;
}

// Opens a scope whose tree is root, which may be null for an empty one. At maxScopeLevel the error
// is reported and level stays unchanged.
void enterScope(_SymTableNode* root) {
  if (level >= maxScopeLevel) {
    syntaxError(seNestingTooDeep);
    return;
  }
  SymTableDisplay[++level] = root;
  // Reaching level 1 starts fresh literal trees, so literals are shared only within what is
  // compiled from here on. The old nodes are not freed, only no longer found.
  if (level == 1) {
    numberLiterals = nullptr;
    stringLiterals = nullptr;
  }
}

// Hands back the closed scope's tree, since the display forgets it and the caller may still need
// it. Level 0 is never closed; trying to gives null.
_SymTableNode* exitScope() {
  if (level <= 0)
    return nullptr;
  _SymTableNode* root = SymTableDisplay[level];
  SymTableDisplay[level--] = nullptr;
  return root;
}

// Enters the name in the scope open at the time, which is level 0 when called from initSymTable,
// without checking whether it is already there.
_SymTableNode* enterStandardRoutine(const char* name, int32_t key, DefinitionType definition,
                                    int32_t /*flag*/) {
  _SymTableNode* node = enterSymTable(name, &SymTableDisplay[level]);
  if (node != nullptr) {
    node->defnKey = definition;
    node->defnData.routine.key = key;
  }
  return node;
}

// Drops every earlier root and number without freeing the nodes, then builds level 0 again. The
// types must come before the constants, which take BooleanTypePtr, and both before the routine
// enterer.
void initSymTable() {
  nodeTable.clear();
  nodeTable.push_back(nullptr);
  for (_SymTableNode*& root : SymTableDisplay)
    root = nullptr;
  level = 0;
  for (QelModule*& library : LibrariesUsed)
    library = nullptr;
  NumLibrariesUsed = 0;
  numberLiterals = nullptr;
  stringLiterals = nullptr;

  IntegerTypePtr =
      createStandardType(" Qel: Unable to QelSymTableHeap->malloc Integer Type ", formScalar, 4);
  RealTypePtr =
      createStandardType(" Qel: Unable to QelSymTableHeap->malloc Real Type ", formScalar, 4);
  CharTypePtr =
      createStandardType(" Qel: Unable to QelSymTableHeap->malloc Char Type ", formScalar, 1);
  BooleanTypePtr = createStandardType(" Qel: Unable to QelSymTableHeap->malloc Boolean Type ",
                                      formEnumeration, 4);

  enterStandardType("integer", IntegerTypePtr);
  enterStandardType("real", RealTypePtr);
  enterStandardType("char", CharTypePtr);
  enterStandardType("boolean", BooleanTypePtr);
  _SymTableNode* falseNode = enterStandardConstant("false", 0);
  _SymTableNode* trueNode = enterStandardConstant("true", 1);
  // Chains the two constants in value order, false then true, with the type pointing at the first
  // and holding 1 as its highest value.
  if (falseNode != nullptr)
    falseNode->next = trueNode;
  if (BooleanTypePtr != nullptr) {
    BooleanTypePtr->constIdPtr = falseNode;
    BooleanTypePtr->maxValue = 1;
  }

  if (standardRoutinesEnterer != nullptr)
    standardRoutinesEnterer();
}

void closeSymTable() {
  nodeTable.clear();
  nodeTable.shrink_to_fit();
  // Slot 0 is put back so that number 0 still means no node and qelNodeCount answers 0 instead of
  // wrapping round.
  nodeTable.push_back(nullptr);
  for (_SymTableNode*& root : SymTableDisplay)
    root = nullptr;
  level = 0;
  NumLibrariesUsed = 0;
  numberLiterals = nullptr;
  stringLiterals = nullptr;
  IntegerTypePtr = nullptr;
  RealTypePtr = nullptr;
  CharTypePtr = nullptr;
  BooleanTypePtr = nullptr;
}

// Finds or makes the constant node for the current token. Literals are matched by spelling, so a
// repeated 10 shares one node while 10 and 10.0 get two.
_SymTableNode* searchAndEnterLiteral() {
  bool isString = curToken == tkString;
  _SymTableNode** root = isString ? &stringLiterals : &numberLiterals;
  if (_SymTableNode* hit = searchSymTable(tokenString, *root))
    return hit;
  _SymTableNode* node = enterSymTable(tokenString, root);
  if (node == nullptr)
    return nullptr;
  // enterSymTable stamped the level of the current scope; literals are set to 1 because their
  // trees serve all the scopes from level 1 inwards.
  node->level = 1;
  node->defnKey = dfnConstant;
  if (isString) {
    node->info = node->name;
    node->defnData.constant.text = node->name;
    size_t length = std::strlen(node->name);
    // A string of one character is typed as a char and stored by its code, so "A" becomes 65; its
    // text stays available as well. Other lengths get a string type of that length.
    if (length == 1) {
      node->defnData.constant.integer = static_cast<uint8_t>(node->name[0]);
      node->typePtr = CharTypePtr;
    } else {
      node->typePtr = createStringType(static_cast<int32_t>(length));
    }
  } else if (curLiteral.type == literalInteger) {
    node->defnData.constant.integer = curLiteral.integer;
    node->typePtr = IntegerTypePtr;
  } else {
    node->defnData.constant.real = curLiteral.real;
    node->typePtr = RealTypePtr;
  }
  return node;
}
