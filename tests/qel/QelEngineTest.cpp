/*
 * Checks what compiling, loading libraries and making instances leave behind in the engine's
 * global registries, and that failures leave them as they were. Sources are added to the fixture
 * by file name, compiled into a numbered module entry, and the entries and counters are then read
 * directly. A library takes a module entry too, but loading it also makes an instance, which later
 * modules call into. Limits are fixed when the engine starts, so a test that needs others closes
 * the engine and starts it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QelCompileFixture.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelScanner.h"

namespace {

class QelEngineTest : public QelCompileFixture {
protected:
  // Wraps declarations in a library with an empty code section; an empty string gives the smallest
  // library that compiles.
  std::string library(const std::string& name, const std::string& declarations) {
    return "library " + name + "; " + declarations + " code endlibrary.";
  }
};

TEST_F(QelEngineTest, SameFileNameInAnyCaseIsCompiledOnce) {
  int32_t first = compileText("module m; code endmodule.", "Main.qel");
  EXPECT_EQ(first, 0);
  // The name is stored in lower case, which is how "MAIN.QEL" finds the entry of "Main.qel" later.
  EXPECT_STREQ(ModuleRegistry[first].fileName, "main.qel");
  sources_.clear(); // a second read would fail to open
  EXPECT_EQ(compile("MAIN.QEL"), first);
  EXPECT_EQ(NumModulesRegistered, 1);
}

TEST_F(QelEngineTest, FilesThatCannotBeOpened) {
  EXPECT_EQ(compile("absent.qel"), sourceCannotOpen);
  EXPECT_EQ(QELi_preProcess(nullptr, nullptr, nullptr, nullptr, 0), sourceNullPath);
  // A library file that can't be opened gives -1 rather than an exception, and nothing is
  // registered.
  EXPECT_EQ(loadLibrary("absent.qlx"), -1);
  EXPECT_EQ(NumModulesRegistered, 0);
  EXPECT_EQ(numLibrariesLoaded, 0);
}

TEST_F(QelEngineTest, OutputsCountErrorsLinesAndFiles) {
  add("a.qel", "// one\n// two\n");
  add("main.qel", "module m;\n#include \"a.qel\"\ncode\nendmodule.\n");
  std::string name = "main.qel";
  // Starting at -1 shows that each output is really written, since 0 is a valid count.
  int32_t errors = -1, lines = -1, files = -1;
  EXPECT_EQ(QELi_preProcess(name.data(), &errors, &lines, &files, 0), 0);
  EXPECT_EQ(errors, 0);
  // Counts the 4 lines of main.qel only, without the 2 of a.qel. In the same way, files counts
  // just the included file, while numSourceFiles also includes the main one and is 2.
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(ModuleRegistry[0].numSourceFiles, 2);
}

TEST_F(QelEngineTest, LibraryIsUsedPlainAndQualified) {
  add("tools.qlx",
      library("tools", "var static integer count; function twice(integer x) : integer; code "
                       "return(x * 2); endfunction;"));
  ASSERT_EQ(loadLibrary("tools.qlx"), 0);
  ASSERT_EQ(numLibrariesLoaded, 1);
  QelModule* tools = LibraryInstanceRegistry[0];
  EXPECT_STREQ(tools->name, "tools.qlx");
  // The library was compiled first and so has module handle 0, separate from its place in the
  // library registry.
  EXPECT_EQ(tools->handle, 0);
  EXPECT_EQ(ModuleRegistry[0].numInstances, 1);
  ASSERT_NE(tools->staticData, nullptr);

  int32_t handle =
      compileText("module m; var integer i; code i = twice(1) + tools.twice(2); endmodule.");
  const ModuleEntry& entry = ModuleRegistry[handle];
  // The library is called both as twice and as tools.twice, yet it is listed once.
  ASSERT_EQ(entry.numLibrariesUsed, 1);
  EXPECT_EQ(entry.librariesUsed[0], tools);
  EXPECT_EQ(functionOf(0, "twice")->library, tools);
}

// Loading again returns 0 like a first load, so only the counters show that no second instance was
// made.
TEST_F(QelEngineTest, LibraryLoadedTwiceKeepsTheFirstInstance) {
  add("a.qlx", library("a", ""));
  EXPECT_EQ(loadLibrary("a.qlx"), 0);
  EXPECT_EQ(loadLibrary("A.QLX"), 0); // even while it is the newest module
  compileText("module m; code endmodule.");
  EXPECT_EQ(loadLibrary("a.qlx"), 0);
  EXPECT_EQ(numLibrariesLoaded, 1);
  EXPECT_EQ(NumModuleInstances, 1);
  EXPECT_EQ(loadLibrary("main.qel"), -1); // compiled before, as a module
}

TEST_F(QelEngineTest, LibraryFileMustBeALibrary) {
  add("m.qlx", "module m; code endmodule.");
  try {
    loadLibrary("m.qlx");
    FAIL() << "a module loaded as a library";
  } catch (const QelScriptError& error) {
    EXPECT_EQ(error.number, seMissingLibrary);
  }
  // The exception must not leave the library marked as the current one, nor an instance in the
  // registry.
  EXPECT_EQ(CurLibrary, nullptr);
  EXPECT_EQ(NumModuleInstances, 0);
}

TEST_F(QelEngineTest, EleventhLibraryIsASyntaxError) {
  // Fills the registry with l0 to l9, so the next one is the first beyond the limit.
  for (int i = 0; i < MaxLibraries; ++i) {
    std::string name = "l" + std::to_string(i);
    add(name + ".qlx", library(name, ""));
    ASSERT_EQ(loadLibrary(name + ".qlx"), 0) << i;
  }
  add("l10.qlx", library("l10", ""));
  try {
    loadLibrary("l10.qlx");
    FAIL() << "an eleventh library was loaded";
  } catch (const QelScriptError& error) {
    EXPECT_EQ(error.number, seSyntaxError);
    EXPECT_EQ(error.file, "l10.qlx");
  }
  EXPECT_EQ(numLibrariesLoaded, MaxLibraries);
  EXPECT_EQ(CurLibrary, nullptr);
}

TEST_F(QelEngineTest, FullModuleRegistryIsASyntaxError) {
  // The fixture's engine is already running with its own limits.
  QELi_close();
  QelEngineLimits limits;
  limits.maxModules = 2;
  start(limits);
  EXPECT_EQ(compileText("module a; code endmodule.", "a.qel"), 0);
  EXPECT_EQ(compileText("module b; code endmodule.", "b.qel"), 1);
  EXPECT_EQ(errorOf("module c; code endmodule."), seSyntaxError);
  EXPECT_EQ(NumModulesRegistered, 2);
}

TEST_F(QelEngineTest, EternalVariableIsDeclaredOncePerRun) {
  compileText("module a; var eternal integer shared; code shared = 1; endmodule.", "a.qel");
  QelNodeRef shared = refOf("shared");
  std::string report;
  EXPECT_EQ(errorOf("module b; var eternal integer shared; code endmodule.", &report),
            seRedefinedIdentifier)
      << report;
  // Module c uses the variable without declaring it; the name outlives the compilation of module
  // a.
  int32_t user = compileText("module c; code shared = 2; endmodule.", "c.qel");
  std::vector<uint8_t> code = bodyOf(user);
  // code, marker, identifier: the same node as module a's
  ASSERT_GE(code.size(), 7u);
  EXPECT_EQ(code[2], tkIdentifier);
  EXPECT_EQ(static_cast<QelNodeRef>(readCodeLong(&code[3])), shared);

  // A new run starts from nothing.
  QELi_close();
  start();
  EXPECT_EQ(compileText("module b; var eternal integer shared; code endmodule.", "b.qel"), 0);
}

TEST_F(QelEngineTest, EternalVariablesStopWhereFramesMustFit) {
  QELi_close();
  QelEngineLimits limits;
  // 43 / 4 leaves 10 whole cells and drops the 3 spare bytes.
  limits.runTimeStackSize = 43; // 10 cells: 5 for eternals, the rest for the first frame
  start(limits);
  EXPECT_EQ(StackCellCount, 10);
  EXPECT_EQ(compileText("module a; var eternal integer e0 e1 e2 e3 e4; code endmodule.", "a.qel"),
            0);
  EXPECT_EQ(errorOf("module b; var eternal integer e5; code endmodule."), seSyntaxError);
}

TEST_F(QelEngineTest, InstancesGetStaticDataOfTheirModule) {
  int32_t handle =
      compileText("module m; var static integer n; static char[12] text; code endmodule.");
  QelModule* first = new QelModule;
  QelModule* second = new QelModule;
  ASSERT_EQ(first->init(handle), 0);
  ASSERT_EQ(second->init(handle), 0);
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(second->id, 1);
  EXPECT_EQ(NumModuleInstances, 2);
  EXPECT_EQ(ModuleRegistry[handle].numInstances, 2);

  EXPECT_EQ(first->staticData[0].integer, 0);
  auto* text = static_cast<char*>(qelStackAddress(first->staticData[1].address));
  ASSERT_NE(text, nullptr);
  // Each instance has its own block for the array; the static cell holds only its address.
  EXPECT_NE(first->staticData[1].address, second->staticData[1].address);
  std::memset(text, 'x', 12); // the block holds the whole array

  int32_t count = 0, total = 0, sizes[2] = {-1, -1};
  first->getInfo(&count, &total, sizes);
  EXPECT_EQ(count, 2);
  // Two cells of 4 bytes plus the 12 characters of the array make 20.
  EXPECT_EQ(total, 4 * 2 + 12);
  EXPECT_EQ(sizes[1], 12);
  EXPECT_STREQ(first->getSourceFile(0), "main.qel");
  EXPECT_STREQ(first->getSourceFile(1), "");

  first->setName("a name of more than twenty-five characters");
  // Longer names are cut to 25 characters.
  EXPECT_EQ(std::strlen(first->name), 25u);

  first->destroy();
  EXPECT_EQ(NumModuleInstances, 1);
  // The registry closes the gap: the second instance moves to slot 0.
  EXPECT_EQ(ModuleInstanceRegistry[0], second);
  second->destroy();
  delete first;
  delete second;
  QelModule stray;
  EXPECT_EQ(stray.init(5), -1); // no such module
}

} // namespace
