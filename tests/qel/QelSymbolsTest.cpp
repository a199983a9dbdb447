/*
 * Checks the Qel symbol table: binary trees of names for each scope, the search through scopes and
 * libraries, constants made from literals, and type records. A test builds scopes with enterScope
 * and enters names either directly or through the global wordString, which it fills as the scanner
 * would. Lookups go from the innermost scope outward and then to the libraries, whose use is
 * recorded in LibrariesUsed. Nodes and types live in two engine heaps that must exist before
 * initSymTable runs and stay alive until closeSymTable has finished.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/UserHeap.h"
#include "qel/QelError.h"
#include "qel/QelScanner.h"
#include "qel/QelSymbols.h"
#include "support/FailureCapture.h"

namespace {

// Two engine heaps and a fresh global scope for every test; script errors throw.
class QelSymbolsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Both heaps are installed before initSymTable, which allocates the standard types and names
    // from them.
    ASSERT_EQ(symbolHeap.init(8u << 20), 0);
    ASSERT_EQ(stackHeap.init(1u << 20), 0);
    QelSymTableHeap = &symbolHeap;
    QelStackHeap = &stackHeap;
    previousHook = setQelErrorHook(throwQelScriptError);
    initScanner();
    // An engine started by an earlier test leaves its standard routines' enterer behind.
    standardRoutinesEnterer = nullptr;
    initSymTable();
    errorCount = 0;
  }
  void TearDown() override {
    // The table is closed while its heaps still exist; the global heap pointers are cleared before
    // the memory behind them goes.
    closeSymTable();
    setQelErrorHook(previousHook);
    standardRoutinesEnterer = nullptr;
    CurLibrary = nullptr;
    QelSymTableHeap = nullptr;
    QelStackHeap = nullptr;
    symbolHeap.destroy();
    stackHeap.destroy();
  }

  // Stands in for the scanner: the functions that take no name read it from wordString.
  static void word(const char* name) { std::snprintf(wordString, sizeof wordString, "%s", name); }

  // The syntax error number `action` stops with, -1 when it completes.
  template <typename Action> static int errorOf(Action action) {
    try {
      action();
    } catch (const QelScriptError& error) {
      return error.number;
    }
    return -1;
  }

  // A compiled library module: its node in the global tree, with a local tree of `names`.
  _SymTableNode* library(const char* name, QelModule* instance,
                         const std::vector<const char*>& names) {
    // The module's node sits in the global tree, while its own names form a separate tree hanging
    // from that node. Each local name carries the instance too, which is how the tests tell from
    // which library a found symbol came.
    _SymTableNode* node = enterSymTable(name, &SymTableDisplay[0]);
    node->defnKey = dfnModule;
    node->library = instance;
    for (const char* local : names) {
      _SymTableNode* symbol = enterSymTable(local, &node->defnData.routine.symTable);
      symbol->library = instance;
      symbol->defnKey = dfnVariable;
    }
    return node;
  }

  // Distinct library instances; the table never looks inside them.
  static QelModule* instance(int i) {
    // Each index gives a different address inside the array, so it must stay below 64. Nothing is
    // constructed there, and the pointers serve only for comparison.
    static char storage[64];
    return reinterpret_cast<QelModule*>(&storage[i]);
  }

  UserHeap symbolHeap;
  UserHeap stackHeap;
  QelErrorHook previousHook = nullptr;
};

TEST_F(QelSymbolsTest, GlobalScopeHoldsTheStandardTypesAndConstants) {
  struct Case {
    const char* name;
    _Type* type;
    TypeFormType form;
    int size;
  } const types[] = {
      {"integer", IntegerTypePtr, formScalar, 4},
      {"real", RealTypePtr, formScalar, 4},
      {"char", CharTypePtr, formScalar, 1},
      {"boolean", BooleanTypePtr, formEnumeration, 4},
  };
  for (const Case& c : types) {
    SCOPED_TRACE(c.name);
    _SymTableNode* node = searchSymTable(c.name, SymTableDisplay[0]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->defnKey, dfnType);
    ASSERT_EQ(node->typePtr, c.type);
    EXPECT_EQ(c.type->form, c.form);
    EXPECT_EQ(c.type->size, c.size);
    // The links run both ways: the name's node points to the type and the type points back to the
    // node.
    EXPECT_EQ(c.type->typeIdPtr, node);
  }
  _SymTableNode* falseNode = searchSymTable("false", SymTableDisplay[0]);
  _SymTableNode* trueNode = searchSymTable("true", SymTableDisplay[0]);
  ASSERT_NE(falseNode, nullptr);
  ASSERT_NE(trueNode, nullptr);
  EXPECT_EQ(falseNode->defnKey, dfnConstant);
  EXPECT_EQ(falseNode->defnData.constant.integer, 0);
  EXPECT_EQ(trueNode->defnData.constant.integer, 1);
  EXPECT_EQ(trueNode->typePtr, BooleanTypePtr);
  // An enumeration reaches its constants through a chain: constIdPtr gives false, whose `next` is
  // true, and maxValue is the number of the last one.
  EXPECT_EQ(BooleanTypePtr->constIdPtr, falseNode);
  EXPECT_EQ(falseNode->next, trueNode);
  EXPECT_EQ(BooleanTypePtr->maxValue, 1);
  EXPECT_EQ(searchSymTable("Integer", SymTableDisplay[0]), nullptr) << "names are lower-case";
}

TEST_F(QelSymbolsTest, NodeReferencesNameEachNodeUntilTheTableRestarts) {
  // Four types and two constants make six nodes; no routines are added because SetUp leaves the
  // enterer empty.
  EXPECT_EQ(qelNodeCount(), 6u);
  for (QelNodeRef ref = 1; ref <= qelNodeCount(); ++ref)
    EXPECT_EQ(qelNodeAt(ref)->ref, ref);
  _SymTableNode* node = enterSymTable("later", &SymTableDisplay[0]);
  EXPECT_EQ(qelNodeAt(node->ref), node);
  // References start at 1, and noNodeRef or a number past the last node gives null, up to the
  // largest 32-bit value.
  EXPECT_EQ(qelNodeAt(noNodeRef), nullptr);
  EXPECT_EQ(qelNodeAt(qelNodeCount() + 1), nullptr);
  EXPECT_EQ(qelNodeAt(0xFFFFFFFFu), nullptr);

  // Starting the table again also restarts the numbering, so a reference must not be kept across
  // initSymTable.
  initSymTable();
  EXPECT_EQ(qelNodeCount(), 6u);
  EXPECT_EQ(searchSymTable("later", SymTableDisplay[0]), nullptr);
}

TEST_F(QelSymbolsTest, StandardRoutinesAreEnteredByTheInstalledEnterer) {
  // initSymTable calls the enterer itself, so the routines become part of the global scope when
  // the table is built, not when the enterer is installed.
  standardRoutinesEnterer = [] {
    enterStandardRoutine("return", 2, dfnFunction, 1);
    enterStandardRoutine("getid", 57, dfnFunction, 0);
  };
  initSymTable();
  _SymTableNode* node = searchSymTable("getid", SymTableDisplay[0]);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->defnKey, dfnFunction);
  EXPECT_EQ(node->defnData.routine.key, 57);
  EXPECT_EQ(node->defnData.routine.paramCount, 0);
  // A standard routine has no return type, local tree or library here; its key and parameter count
  // are what describe it.
  EXPECT_EQ(node->typePtr, nullptr);
  EXPECT_EQ(node->defnData.routine.symTable, nullptr);
  EXPECT_EQ(node->library, nullptr);
  EXPECT_EQ(node->level, 0);
  EXPECT_NE(searchSymTable("return", SymTableDisplay[0]), nullptr);
}

TEST_F(QelSymbolsTest, InnerScopesHideOuterNames) {
  // The same name is placed at level 0, in a library, in a module and in a function, so each
  // exitScope uncovers the next one out.
  enterSymTable("speed", &SymTableDisplay[0])->defnKey = dfnConstant;
  library("lib", instance(1), {"speed", "onlyinlib"});

  enterScope(nullptr);
  word("speed");
  _SymTableNode* moduleSpeed = searchAndEnterLocalSymTable();
  EXPECT_EQ(moduleSpeed->level, 1);
  enterScope(nullptr);
  _SymTableNode* localSpeed = enterLocalSymTable();
  EXPECT_EQ(localSpeed->level, 2);

  EXPECT_EQ(searchSymTableDisplay("speed"), localSpeed);
  exitScope();
  EXPECT_EQ(level, 1);
  EXPECT_EQ(searchSymTableDisplay("speed"), moduleSpeed);
  // exitScope hands back the root of the scope it leaves. `speed` is the only name there, so it is
  // the root itself.
  EXPECT_EQ(exitScope(), moduleSpeed) << "the module keeps its tree";
  // The global constant is found before the library's symbol of the same name, which is why no
  // library has been recorded yet.
  EXPECT_EQ(searchSymTableDisplay("speed")->level, 0);
  EXPECT_EQ(NumLibrariesUsed, 0) << "a name found in a scope uses no library";

  // A library's symbol is found only when no scope has the name.
  word("onlyinlib");
  _SymTableNode* fromLibrary = searchAndFindAllSymTables();
  EXPECT_EQ(fromLibrary->library, instance(1));
  EXPECT_EQ(NumLibrariesUsed, 1);
  EXPECT_EQ(LibrariesUsed[0], instance(1));
  EXPECT_EQ(exitScope(), nullptr) << "level 0 is never popped";
}

TEST_F(QelSymbolsTest, ScopeAndDefinitionErrors) {
  word("twice");
  enterScope(nullptr);
  searchAndEnterLocalSymTable();
  EXPECT_EQ(errorOf([] { searchAndEnterLocalSymTable(); }), seRedefinedIdentifier);
  enterScope(nullptr);
  EXPECT_EQ(errorOf([] { searchAndEnterLocalSymTable(); }), -1)
      << "a function may reuse a module name";
  // Levels 0, 1 and 2 are all there are, and the refused call leaves the level as it was.
  EXPECT_EQ(errorOf([] { enterScope(nullptr); }), seNestingTooDeep);
  EXPECT_EQ(level, 2);

  // Eternal variables go to the global tree, where every global name counts.
  word("integer");
  EXPECT_EQ(errorOf([] { searchAndEnterThisTable(nullptr, &SymTableDisplay[0]); }),
            seRedefinedIdentifier);
  word("nowhere");
  EXPECT_EQ(errorOf([] { searchAndFindAllSymTables(); }), seUndefinedIdentifier);
}

TEST_F(QelSymbolsTest, AReturnedUndefinedReportLeavesAnUndefinedName) {
  // This hook returns where the usual one throws, so the search carries on after the report.
  setQelErrorHook([](const QelErrorReport&) {});
  enterScope(nullptr);
  word("ghost");
  _SymTableNode* out = nullptr;
  _SymTableNode* node = searchAndFindAllSymTables(&out);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(out, node);
  // The unknown name is entered in the local scope as undefined with the dummy type, so a later
  // lookup finds the same node.
  EXPECT_EQ(node->defnKey, dfnUndefined);
  EXPECT_EQ(node->typePtr, DummyTypePtr);
  EXPECT_EQ(searchLocalSymTable(), node);
  EXPECT_EQ(errorCount, 1);
}

TEST_F(QelSymbolsTest, LibrariesAreSearchedInPreOrderAndByQualifiedName) {
  // "mlib" lies above "klib" in the global tree: a pre-order walk meets it first, an in-order
  // walk would not.
  library("mlib", instance(1), {"shared", "m_only"});
  // "klib" sorts before "mlib" and is entered second, so it becomes the left child of the root.
  library("klib", instance(2), {"shared"});
  ASSERT_EQ(searchSymTable("klib", SymTableDisplay[0])->parent,
            searchSymTable("mlib", SymTableDisplay[0]));
  enterSymTable("plain", &SymTableDisplay[0])->defnKey = dfnVariable;
  enterScope(nullptr);

  EXPECT_EQ(searchSymTableDisplay("shared")->library, instance(1));
  EXPECT_EQ(searchSymTableDisplay("klib.shared")->library, instance(2));
  EXPECT_EQ(searchSymTableDisplay("mlib.shared")->library, instance(1));
  // Three lookups used two libraries. They are listed in the order of first use, and the repeated
  // use of mlib adds no entry.
  EXPECT_EQ(NumLibrariesUsed, 2);
  EXPECT_EQ(LibrariesUsed[0], instance(1));
  EXPECT_EQ(LibrariesUsed[1], instance(2));

  // A qualified name is looked up in the named library only, although mlib does have m_only. An
  // empty part on either side of the period finds nothing.
  EXPECT_EQ(searchSymTableDisplay("klib.m_only"), nullptr);
  EXPECT_EQ(searchSymTableDisplay("plain.x"), nullptr) << "not a library";
  EXPECT_EQ(searchSymTableDisplay("nolib.shared"), nullptr);
  EXPECT_EQ(searchSymTableDisplay("mlib."), nullptr);
  EXPECT_EQ(searchSymTableDisplay(".shared"), nullptr);
}

TEST_F(QelSymbolsTest, TwentyFiveLibrariesMayBeUsedAndTheTwentySixthEndsTheProgram) {
  std::vector<_SymTableNode*> symbols;
  for (int i = 0; i < maxLibrariesUsed + 1; ++i) {
    std::string name = "lib" + std::to_string(i);
    // Each library has one local name, so the root of its tree is that symbol.
    symbols.push_back(library(name.c_str(), instance(i), {"x"})->defnData.routine.symTable);
  }
  for (int i = 0; i < maxLibrariesUsed; ++i) {
    // The result is the library's index in the list, and recording it again returns the same
    // index.
    EXPECT_EQ(recordLibraryUsed(symbols[i]), i);
    EXPECT_EQ(recordLibraryUsed(symbols[i]), i) << "a library is recorded once";
  }
  try {
    recordLibraryUsed(symbols[maxLibrariesUsed]);
    FAIL() << "a 26th library was recorded";
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(failure.code, 0u);
    EXPECT_STREQ(failure.what(), "00000000 -  Qel: Too many libraries referenced from module ");
  }
  // The refused library leaves the count at its maximum. A symbol that belongs to no library gives
  // -1 even with the list full.
  EXPECT_EQ(NumLibrariesUsed, maxLibrariesUsed);
  EXPECT_EQ(recordLibraryUsed(searchSymTable("integer", SymTableDisplay[0])), -1);
}

// Names entered in order make a tree as deep as it is long; nothing walks it recursively.
TEST_F(QelSymbolsTest, DegenerateTreesAreWalkedWithoutRecursion) {
  UserHeap big;
  ASSERT_EQ(big.init(64u << 20), 0);
  QelSymTableHeap = &big;
  constexpr int depth = 100000;
  _SymTableNode* root = nullptr;
  _SymTableNode** slot = &root;
  _SymTableNode* last = nullptr;
  char name[16];
  for (int i = 0; i < depth; ++i) {
    // Zero padding makes alphabetical order equal to numeric order, so each name belongs to the
    // right of the one before.
    std::snprintf(name, sizeof name, "n%06d", i);
    // Entering below the last node directly keeps the set-up linear.
    _SymTableNode* node = enterSymTable(name, slot);
    // enterSymTable was given the empty slot as if it were a whole tree, so the link back to the
    // parent has to be set here.
    node->parent = last;
    last = node;
    slot = &node->right;
  }
  // The only library sits at the very bottom, so the search has to walk all 100000 nodes to find
  // its symbol. `name` still holds the last name entered, which the first lookup uses.
  last->defnKey = dfnModule;
  last->library = instance(3);
  enterSymTable("deepest", &last->defnData.routine.symTable);

  EXPECT_EQ(searchSymTable(name, root), last);
  EXPECT_NE(searchLibrarySymTable("deepest", root), nullptr);
  EXPECT_EQ(searchLibrarySymTable("absent", root), nullptr);
  closeSymTable();
  QelSymTableHeap = &symbolHeap;
}

TEST_F(QelSymbolsTest, LiteralsAreKeptApartFromNamesAndShared) {
  auto literal = [](TokenCodeType token, const char* text, LiteralType type, int integer,
                    float real) {
    // Sets the globals as the scanner leaves them after a literal. A number's node is named by its
    // text as written, so 2.5e3 keeps that spelling.
    curToken = token;
    std::snprintf(tokenString, sizeof tokenString, "%s", text);
    curLiteral.type = type;
    curLiteral.integer = integer;
    curLiteral.real = real;
    return searchAndEnterLiteral();
  };
  enterScope(nullptr);
  word("count");
  _SymTableNode* variable = enterLocalSymTable();
  variable->defnKey = dfnVariable;

  _SymTableNode* text = literal(tkString, "count", literalString, 0, 0);
  EXPECT_NE(text, variable);
  EXPECT_EQ(variable->defnKey, dfnVariable) << "the variable stays untouched";
  EXPECT_EQ(searchLocalSymTable(), variable);
  EXPECT_EQ(text->defnKey, dfnConstant);
  EXPECT_STREQ(static_cast<const char*>(text->info), "count");
  EXPECT_STREQ(text->defnData.constant.text, "count");
  ASSERT_TRUE(isCharArray(text->typePtr));
  // The type's size leaves out the terminator and its element count includes it: 5 and 6 for
  // "count". The empty string below therefore has one element.
  EXPECT_EQ(text->typePtr->size, 5);
  EXPECT_EQ(text->typePtr->elementCount, 6);
  EXPECT_EQ(text->typePtr->indexTypePtr, IntegerTypePtr);
  EXPECT_EQ(text->level, 1);

  enterScope(nullptr); // literals of a function belong to the module too
  // Asked for from level 2, the literal is still found at level 1, so the same node is returned
  // and no second one is made.
  EXPECT_EQ(literal(tkString, "count", literalString, 0, 0), text);
  _SymTableNode* ten = literal(tkNumber, "10", literalInteger, 10, 10.0f);
  _SymTableNode* tenText = literal(tkString, "10", literalString, 0, 0);
  // The number 10 and the string "10" have the same text but must stay two constants, as their
  // types differ.
  EXPECT_NE(ten, tenText);
  EXPECT_EQ(ten->typePtr, IntegerTypePtr);
  EXPECT_EQ(ten->defnData.constant.integer, 10);
  EXPECT_EQ(ten->level, 1);
  EXPECT_EQ(literal(tkNumber, "10", literalInteger, 10, 10.0f), ten);

  _SymTableNode* real = literal(tkNumber, "2.5e3", literalReal, 0, 2500.0f);
  EXPECT_EQ(real->typePtr, RealTypePtr);
  EXPECT_EQ(real->defnData.constant.real, 2500.0f);
  EXPECT_STREQ(real->name, "2.5e3");

  _SymTableNode* letter = literal(tkString, "A", literalString, 0, 0);
  // A string of one character becomes a char constant with the character code in `integer`, not an
  // array.
  EXPECT_EQ(letter->typePtr, CharTypePtr);
  EXPECT_EQ(letter->defnData.constant.integer, 'A');
  _SymTableNode* empty = literal(tkString, "", literalString, 0, 0);
  EXPECT_EQ(empty->typePtr->elementCount, 1);

  // The next module has literals of its own.
  exitScope();
  exitScope();
  enterScope(nullptr);
  // Leaving both scopes and opening a new one starts another module, where the same number gets a
  // new node.
  EXPECT_NE(literal(tkNumber, "10", literalInteger, 10, 10.0f), ten);
}

TEST_F(QelSymbolsTest, TypesCountTheirUsers) {
  _Type* type = createType();
  // The creator counts as the first user. setType returns the type it is given and adds one user.
  EXPECT_EQ(type->refCount, 1);
  EXPECT_EQ(type->form, formNone);
  EXPECT_EQ(type->size, 0);
  EXPECT_EQ(type->typeIdPtr, nullptr);
  EXPECT_EQ(setType(type), type);
  EXPECT_EQ(type->refCount, 2);
  EXPECT_TRUE(stackHeap.owns(type));
  EXPECT_FALSE(isCharArray(IntegerTypePtr));
  EXPECT_FALSE(isCharArray(nullptr));
}

TEST_F(QelSymbolsTest, ExhaustedHeapsEndTheProgramWithTheirTexts) {
  auto failureOf = [](auto action) -> std::string {
    try {
      action();
    } catch (const FailureRaised& failure) {
      return failure.what();
    }
    return "<no failure>";
  };
  // A symbol table heap that runs out part way.
  UserHeap small;
  ASSERT_EQ(small.init(4096), 0);
  QelSymTableHeap = &small;
  // enterSymTable accepts the same name again and again, unlike the searchAndEnter functions, so
  // the loop fills the 4096 bytes until an allocation fails.
  EXPECT_EQ(failureOf([] {
              for (int i = 0; i < 1000; ++i)
                enterSymTable("filler", &SymTableDisplay[0]);
            }),
            "00000000 -  Qel: Unable to QelSymTableHeap->malloc symbol ");
  // The small heap is still used up, so the first allocation of a new table, for the integer type,
  // fails with its own text.
  EXPECT_EQ(failureOf([] { initSymTable(); }),
            "00000000 -  Qel: Unable to QelSymTableHeap->malloc Integer Type ");
  // The normal heap is put back before the small one is destroyed, so TearDown does not meet a
  // pointer to a dead heap.
  QelSymTableHeap = &symbolHeap;
  small.destroy();

  // A missing heap ends in the same kind of failure as a full one.
  QelStackHeap = nullptr;
  EXPECT_EQ(failureOf([] { createType(); }),
            "00000000 -  Qel: Unable to QelStackHeap->malloc newType ");
}

} // namespace
