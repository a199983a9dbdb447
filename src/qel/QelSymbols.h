#pragma once
// Qel symbol tables: unbalanced binary trees of _SymTableNode ordered by name, with a display
// of three scopes (0 global, 1 the module being compiled, 2 its function being compiled).
//
// Nodes come from QelSymTableHeap and stay until the engine closes. Every node also has a
// 32-bit reference (QelNodeRef), its index in the node table: code segments hold references,
// never addresses. Reference 0 is no node.
//
// Walks over the trees are iterative, so a degenerate tree cannot exhaust the native stack.

#include <cstdint>

#include "qel/QelTypes.h"

class QelModule;
class UserHeap;

// The engine's heaps (created and destroyed by the engine; null while it is closed).
extern UserHeap* QelSymTableHeap; // nodes, names, standard types, literal texts
extern UserHeap* QelStackHeap;    // types made while compiling, and the engine's other data

using QelNodeRef = uint32_t;
inline constexpr QelNodeRef noNodeRef = 0;

enum DefinitionType : int32_t {
  dfnUndefined = 0,
  dfnConstant = 1,
  dfnType = 2,
  dfnVariable = 3,
  dfnValueParameter = 4,
  dfnReferenceParameter = 5,
  dfnModule = 6,
  dfnFunction = 8,
};

enum StorageClass : int32_t {
  storageFrame = 0,
  storageStatic = 1,
  storageEternal = 2,
};

// Routine keys: 0 a routine declared in a script, 1 a function only forward-declared, 2 to 200
// a standard routine.
inline constexpr int32_t routineDeclared = 0;
inline constexpr int32_t routineForward = 1;
inline constexpr int32_t firstStandardRoutineKey = 2;
inline constexpr int32_t lastStandardRoutineKey = 200;

// What a node defines, by its defnKey.
struct _DefnData {
  // dfnConstant: an integer, enumeration or char value (a char in the low byte) in `integer`,
  // a real in `real`, a string constant's text in `text`.
  struct {
    int32_t integer;
    float real;
    const char* text;
  } constant;
  // dfnVariable and the parameters.
  struct {
    int32_t storage; // StorageClass; parameters are frame variables
    int32_t slot;    // frame cell, static index or eternal cell
  } data;
  // dfnFunction and dfnModule.
  struct {
    int32_t key;
    int32_t paramCount;
    int32_t paramCells;
    int32_t frameSize;       // bytes of the frame variables
    _SymTableNode* params;   // first formal parameter
    _SymTableNode* locals;   // first local variable
    _SymTableNode* symTable; // the routine's local symbol tree
    uint8_t* code;           // the routine's code segment
    uint32_t codeSize;       // bytes of the code segment
  } routine;
};

struct _SymTableNode {
  _SymTableNode* left;
  _SymTableNode* parent;
  _SymTableNode* right;
  _SymTableNode* next; // parameters, locals, the constants of an enumeration
  char* name;          // lower-cased; a literal's text for a literal node
  void* info;          // a variable's watch entry; a string literal's text
  DefinitionType defnKey;
  _DefnData defnData;
  _Type* typePtr;     // a function's result type, null for a procedure
  QelModule* library; // the library being compiled when the node was entered
  int32_t level;      // the scope level at which the node was entered
  QelNodeRef ref;     // this node's reference
};

// The node of a reference; null for noNodeRef or a reference that names no node.
_SymTableNode* qelNodeAt(QelNodeRef ref);
// Number of nodes made since initSymTable (references run from 1 to this).
uint32_t qelNodeCount();

// Scopes.
inline constexpr int32_t maxScopeLevel = 2;
extern _SymTableNode* SymTableDisplay[maxScopeLevel + 1];
extern int32_t level;

// Libraries referred to by the module being compiled.
inline constexpr int32_t maxLibrariesUsed = 25;
extern QelModule* LibrariesUsed[maxLibrariesUsed];
extern int32_t NumLibrariesUsed;
// The library instance being compiled, null while a module is compiled.
extern QelModule* CurLibrary;

// Binary search of one tree: the node or null.
_SymTableNode* searchSymTable(const char* name, _SymTableNode* root);
// New leaf node with a copy of the name and the current level, every other field zero.
// Fatal " Qel: Unable to QelSymTableHeap->malloc symbol " (or " ... symbol name ") when the
// heap is exhausted; null only when that report returns.
_SymTableNode* enterSymTable(const char* name, _SymTableNode** rootSlot);

// Search or enter wordString in the tree of the current level. The result is also stored in
// *out when out is given.
_SymTableNode* searchLocalSymTable(_SymTableNode** out = nullptr);
_SymTableNode* enterLocalSymTable(_SymTableNode** out = nullptr);
// Enters wordString at the current level; syntax error 14 "Redefined identifier" when it is
// there already (the existing node is the result should the report return).
_SymTableNode* searchAndEnterLocalSymTable(_SymTableNode** out = nullptr);
// The same for a given tree (eternal variables go into the global tree).
_SymTableNode* searchAndEnterThisTable(_SymTableNode** out, _SymTableNode** rootSlot);

// Finds a name: a qualified name "library.name" in that library only; else from the current
// level down to 0; else in every library module's tree, in a pre-order walk of the global tree.
// A hit in a library is recorded in LibrariesUsed.
_SymTableNode* searchSymTableDisplay(const char* name);
// searchSymTableDisplay(wordString).
_SymTableNode* searchAllSymTables(_SymTableNode** out = nullptr);
// The same; syntax error 13 "Undefined identifier" when it is not found. Should the report
// return, wordString is entered at the current level as an undefined name of DummyTypePtr, so
// the result is never null.
_SymTableNode* searchAndFindAllSymTables(_SymTableNode** out = nullptr);
// Searches the local trees of all library modules (step 3 above).
_SymTableNode* searchLibrarySymTableDisplay(const char* name);
// Searches the local trees of the library modules in the tree `root` and below.
_SymTableNode* searchLibrarySymTable(const char* name, _SymTableNode* root);

// Adds the node's library to LibrariesUsed once and returns its index. A 26th distinct library
// is Fatal " Qel: Too many libraries referenced from module " (-1 should that return); a node
// without a library is -1.
int32_t recordLibraryUsed(const _SymTableNode* node);

// Pushes a level with the given tree (null: empty). Beyond level 2: syntax error 17 "Nesting
// too deep" and nothing is pushed. Entering level 1 starts a new module: its literal tables
// are emptied.
void enterScope(_SymTableNode* root);
// Pops the current level and returns its tree; null at level 0.
_SymTableNode* exitScope();

// Enters a standard routine node in the current scope: definition `definition`, key `key`, no
// parameters, no result type, no table, no library. `flag` is not kept.
_SymTableNode* enterStandardRoutine(const char* name, int32_t key, DefinitionType definition,
                                    int32_t flag);

// Installed by the routine table: enters every standard routine (through enterStandardRoutine).
extern void (*standardRoutinesEnterer)();

// Engine start: empties the node table, the display and the libraries used, makes the standard
// types, enters integer, real, char, boolean, false and true into the global tree, then calls
// standardRoutinesEnterer when one is installed. Needs QelSymTableHeap.
void initSymTable();
// Engine end: forgets every node (their memory goes with the heaps).
void closeSymTable();

// Literals of the module being compiled, kept apart from its identifiers: one node per
// distinct literal text and kind, at level 1, in trees of their own. A number's node is a
// constant of type integer or real with its value; a string's node holds its text in `info`
// (and defnData.constant.text) with its string type, or for one character a char constant.
// Uses curToken (tkNumber or tkString), tokenString and curLiteral as the scanner left them.
_SymTableNode* searchAndEnterLiteral();
