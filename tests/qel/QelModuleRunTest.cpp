/*
 * Compiles small scripts and runs them as module instances, checking what survives between runs
 * and who shares it. A compiled handle can be given to several instances; each runs init on its
 * first execute, and execute answers the number of statements run, 0 meaning the module was
 * refused. Parameter lists, calls of a single function, symbol lookup and the instance registry
 * are tested through the same path. Libraries have to be loaded before a script that uses their
 * names is compiled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelRunFixture.h"
#include "qel/QelInterpreter.h"

namespace {

using Lines = std::vector<std::string>;

class QelModuleRunTest : public QelRunFixture {};

TEST_F(QelModuleRunTest, InitRunsOncePerInstanceAndStaticsArePerInstance) {
  // The first run prints 100 from init, then 1, 1 and 6, since init left 5 in fresh. The second
  // run has no init and a new fresh, giving 2, 2, 1. The other instance starts its own runs at 1
  // but finds all already at 2 and prints 3.
  int32_t handle = compileText("#print_on\nmodule m; var static integer runs; eternal integer all;"
                               "integer fresh;"
                               "function init; code print(100 + runs); fresh = 5; endfunction;"
                               "code runs = runs + 1; all = all + 1; fresh = fresh + 1;"
                               "print(runs); print(all); print(fresh); endmodule.");
  QelModule* first = instanceOf(handle);
  QelModule* second = instanceOf(handle);
  first->execute(nullptr);
  first->execute(nullptr);
  second->execute(nullptr);
  // init sees the statics before the first run; frame variables are fresh every run
  EXPECT_EQ(printed(), (Lines{"100", "1", "1", "6", "2", "2", "1", "100", "1", "3", "6"}));
}

TEST_F(QelModuleRunTest, EternalsAreSharedByEveryModule) {
  // The writer is compiled first because the reader uses shared without declaring it. It must also
  // run first: 41 + 1 gives the 42.
  QelModule* writer = instanceOf(
      compileText("module w; var eternal integer shared; code shared = 41; endmodule.", "w.qel"));
  QelModule* reader = instanceOf(compileText(
      "#print_on\nmodule r; code shared = shared + 1; print(shared); endmodule.", "r.qel"));
  writer->execute(nullptr);
  reader->execute(nullptr);
  EXPECT_EQ(printed(), Lines{"42"});
}

TEST_F(QelModuleRunTest, LibraryKeepsItsStateWhoeverCallsIt) {
  add("tools.qlx", "#print_on\nlibrary tools; var static integer uses;"
                   "function init; code print(\"tools init\"); endfunction;"
                   "function count : integer; code uses = uses + 1; return(uses); endfunction;"
                   "code endlibrary.");
  // One instance of the library serves both modules, so uses climbs 1, 2, 3 across callers and b
  // prints 2 + 10 = 12. Its init runs once, before the first count.
  ASSERT_EQ(loadLibrary("tools.qlx"), 0);
  QelModule* a =
      instanceOf(compileText("#print_on\nmodule a; code print(count); endmodule.", "a.qel"));
  QelModule* b = instanceOf(
      compileText("#print_on\nmodule b; code print(tools.count + 10); endmodule.", "b.qel"));
  a->execute(nullptr);
  b->execute(nullptr);
  a->execute(nullptr);
  EXPECT_EQ(printed(), (Lines{"tools init", "1", "12", "3"}));
  EXPECT_EQ(CurModule, a); // the caller's instance is current again after each call
}

TEST_F(QelModuleRunTest, ExecuteReturnsTheStatementCountAndKeepsTheResult) {
  QelModule* module = load("module m : integer; code return(7); endmodule.");
  EXPECT_EQ(module->execute(nullptr), 1);
  EXPECT_EQ(module->returnVal, 7);
}

TEST_F(QelModuleRunTest, ParameterListsFillTheFormals) {
  QelModule* module =
      load("module m(real scale, integer count, @integer total, @real sum) : integer;"
           "code total = total + count; sum = sum * scale; return(trunc(scale * 10)); "
           "endmodule.");
  // scale receives 3, so trunc(3 * 10) is returned. The @ formals write back into the caller's
  // list: 100 + 4 = 104 and 1.5 * 3 = 4.5.
  QelParam* params = QELi_createParamList(4);
  QELi_setIntegerParam(params, 0, 3); // an integer entry for a real formal is converted
  QELi_setIntegerParam(params, 1, 4);
  QELi_setIntegerParam(params, 2, 100);
  QELi_setRealParam(params, 3, 1.5f);
  EXPECT_EQ(module->execute(params), 3);
  EXPECT_EQ(module->returnVal, 30);
  EXPECT_EQ(params[2].integerValue, 104);
  EXPECT_FLOAT_EQ(params[3].realValue, 4.5f);

  // A real entry for an integer formal, a missing entry or no list: the module does not run.
  QELi_setRealParam(params, 1, 4.0f);
  EXPECT_EQ(module->execute(params), 0);
  QELi_setIntegerParam(params, 1, 4);
  params[3].type = 0;
  EXPECT_EQ(module->execute(params), 0);
  EXPECT_EQ(module->execute(nullptr), 0);
  // Still 104, so a refused call has not touched the caller's list.
  EXPECT_EQ(params[2].integerValue, 104);
  QELi_deleteParamList(params);
  EXPECT_EQ(QELi_createParamList(0), nullptr);
}

TEST_F(QelModuleRunTest, ExecutingOneFunction) {
  int32_t handle = compileText("#print_on\nmodule m; var integer x;"
                               "function init; code print(\"init\"); endfunction;"
                               "function handler; code x = x + 1; print(x); endfunction;"
                               "function takes(integer v); code print(v); endfunction;"
                               "code print(\"body\"); endmodule.");
  QelModule* module = instanceOf(handle);
  _SymTableNode* handler = module->findFunction("handler", true);
  ASSERT_NE(handler, nullptr);
  // Three statements: one in init, which precedes the first call, and two in handler. The second
  // call counts 2, and x prints 1 again because it is a frame variable.
  EXPECT_EQ(module->execute(nullptr, handler, nullptr), 3);
  EXPECT_EQ(module->execute(nullptr, handler, nullptr), 2);
  EXPECT_EQ(printed(), (Lines{"init", "1", "1"}));

  QelModule* other = instanceOf(handle);
  EXPECT_EQ(other->execute(nullptr, other->findFunction("init", false), nullptr), 1);
  EXPECT_EQ(printed().back(), "init"); // init is not run a second time
  // A function with a formal is refused when no list is given.
  EXPECT_EQ(module->execute(nullptr, module->findFunction("takes", false), nullptr), 0);
  // x exists in the module but is a variable, and findFunction finds functions only.
  EXPECT_EQ(module->findFunction("x", false), nullptr);
}

TEST_F(QelModuleRunTest, FindingSymbolsAndSourceFolders) {
  add("lib.qlx", "library lib; var static integer shared; code endlibrary.");
  ASSERT_EQ(loadLibrary("lib.qlx"), 0);
  add("scripts/brain.qel", "module brain; var integer own; code own = shared; endmodule.");
  QelModule* module = instanceOf(compile("scripts/brain.qel"));
  // findSymbol lowercases the name in place, so the argument must be a writable array and not a
  // string literal.
  char name[] = "OWN";
  EXPECT_NE(module->findSymbol(name, nullptr, false), nullptr);
  EXPECT_STREQ(name, "own");
  char libraryName[] = "Shared";
  // The last argument decides whether the search goes on into the libraries; shared is declared in
  // lib.qlx and not in the module itself.
  EXPECT_EQ(module->findSymbol(libraryName, nullptr, false), nullptr);
  EXPECT_NE(module->findSymbol(libraryName, nullptr, true), nullptr);
  char folder[256];
  // The answer keeps the trailing slash. The library was added without a folder in its name and
  // answers null.
  EXPECT_STREQ(module->getSourceDirectory(0, folder), "scripts/");
  EXPECT_EQ(LibraryInstanceRegistry[0]->getSourceDirectory(0, folder), nullptr);
}

TEST_F(QelModuleRunTest, ModuleRegistryLookupStaysInsideTheLiveInstances) {
  int32_t handle = compileText("module m; code endmodule.");
  QelModule* first = instanceOf(handle);
  QelModule* second = instanceOf(handle);
  EXPECT_EQ(QELi_getModule(0), first);
  EXPECT_EQ(QELi_getModule(1), second);
  EXPECT_EQ(QELi_getModule(2), nullptr);
  EXPECT_EQ(QELi_getModule(-1), nullptr);
  // Destroying an instance closes the gap in the registry, so second moves from index 1 to 0 and
  // an index kept from before no longer names the same module.
  first->destroy();
  EXPECT_EQ(QELi_getModule(0), second);
  EXPECT_EQ(QELi_getModule(1), nullptr); // NumModules is still 2
}

TEST_F(QelModuleRunTest, FullInstanceRegistryIsAFailure) {
  // The engine is closed and started again because the limits are handed over at start. With room
  // for two instances the third init raises a failure and the count stays at 2.
  QELi_close();
  QelEngineLimits limits;
  limits.maxModules = 2;
  start(limits);
  int32_t handle = compileText("module m; code endmodule.");
  instanceOf(handle);
  instanceOf(handle);
  QelModule extra;
  EXPECT_THROW(extra.init(handle), FailureRaised);
  EXPECT_EQ(NumModuleInstances, 2);
}

} // namespace
