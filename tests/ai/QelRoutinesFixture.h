#pragma once
// The game routines on the sides' small battlefield: the script engine started with the
// battlefield's interfaces installed, tiny brains compiled from memory and run for a chosen script
// context, and their `print` lines collected.

#include <string>
#include <vector>

#include "ai/QelWorldFacets.h"
#include "qel/QelContext.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelInterpreter.h"
#include "qel/QelRun.h"
#include "qel/QelSource.h"
#include "qel/QelSymbols.h"
#include "world/SidesFixture.h"

// Compiles a probe module of these declarations and statements (printing on) from the
// in-memory folder, which stands in for the source provider during the compile: the module's
// handle, or a negative code. Module names are global symbols: each probe needs its own.
inline int32_t compileQelProbe(QelMemorySources& sources, const std::string& module,
                               const std::string& declarations, const std::string& body) {
  const std::string name = module + ".qel";
  sources.add(name, "#print_on\nmodule " + module + "; " + declarations + " code " + body +
                        " endmodule.");
  QelSourceProvider* previous = setQelSourceProvider(&sources);
  std::string buffer = name;
  const int32_t handle = QELi_preProcess(buffer.data(), nullptr, nullptr, nullptr, 0);
  setQelSourceProvider(previous);
  return handle;
}

class QelRoutinesTest : public worldtest::SidesTest {
protected:
  void SetUp() override {
    SidesTest::SetUp();
    previousHook_ = setQelErrorHook(throwQelScriptError);
    previousSources_ = setQelSourceProvider(&sources_);
    previousSink_ = setQelPrintSink([](const char* text) { lines().push_back(text); });
    QELi_init(qelDefaultSymbolTableHeapSize, qelDefaultStackHeapSize, qelDefaultCodeHeapSize,
              qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize,
              qelDefaultMaxRegisteredModules, qelDefaultMaxStaticVariables, nullptr, false, false);
    setQelBattlefield(worldQelBattlefield());
  }

  void TearDown() override {
    for (QelModule* module : modules_) {
      module->destroy();
      delete module;
    }
    modules_.clear();
    setQelBattlefield(QelBattlefield{});
    QELi_close();
    for (int32_t key = 16; key <= lastStandardRoutineKey; ++key)
      setQelRunFunction(key, nullptr);
    resetQelContext();
    CurAlarm = 0;
    setQelPrintSink(previousSink_);
    setQelSourceProvider(previousSources_);
    setQelErrorHook(previousHook_);
    SidesTest::TearDown();
  }

  // Compiles a module of these declarations and statements, runs it once and returns what it
  // printed.
  std::vector<std::string> run(const std::string& declarations, const std::string& body) {
    lines().clear();
    const int32_t handle =
        compileQelProbe(sources_, "brain" + std::to_string(modules_.size()), declarations, body);
    EXPECT_GE(handle, 0);
    auto* instance = new QelModule;
    modules_.push_back(instance);
    EXPECT_EQ(instance->init(handle), 0);
    instance->setName("test");
    instance->execute(nullptr);
    return lines();
  }

  // One printed value of an expression.
  std::string value(const std::string& expression, const std::string& declarations = "") {
    std::vector<std::string> printed = run(declarations, "print(" + expression + ");");
    return printed.empty() ? "(nothing)" : printed.front();
  }

  static std::vector<std::string>& lines() {
    static std::vector<std::string> collected;
    return collected;
  }

private:
  QelMemorySources sources_;
  std::vector<QelModule*> modules_;
  QelErrorHook previousHook_ = nullptr;
  QelSourceProvider* previousSources_ = nullptr;
  QelPrintSink previousSink_ = nullptr;
};
