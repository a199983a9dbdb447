// The sample data's pilot brains compile, each with the alarm handlers it is meant to have.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelSource.h"
#include "qel/QelSymbols.h"
#include "support/SampleData.h"

namespace {

class SampleBrainsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The error hook and the source provider go in before QELi_init and come out after QELi_close,
    // so both cover the engine's whole life. The previous ones are kept and put back for later
    // tests.
    previousHook_ = setQelErrorHook(throwQelScriptError);
    previousSources_ = setQelSourceProvider(&files_);
    QELi_init(qelDefaultSymbolTableHeapSize, qelDefaultStackHeapSize, qelDefaultCodeHeapSize,
              qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize,
              qelDefaultMaxRegisteredModules, qelDefaultMaxStaticVariables, nullptr, false, false);
  }
  void TearDown() override {
    QELi_close();
    setQelSourceProvider(previousSources_);
    setQelErrorHook(previousHook_);
  }

  // Registered by address, so it has to live until TearDown has put the previous provider back.
  QelFileSources files_;
  QelErrorHook previousHook_ = nullptr;
  QelSourceProvider* previousSources_ = nullptr;
};

TEST_F(SampleBrainsTest, TheLanceLeaderAndTheWingmanCompileWithTheirHandlers) {
  struct Brain {
    const char* file;
    std::vector<const char*> handlers;
  };
  const Brain brains[] = {
      {"lanceleader.qel", {"handlehitbyweaponfire", "handlenomovepath"}},
      {"wingman.qel", {}},
  };
  for (const Brain& brain : brains) {
    std::string path =
        (testsupport::sampleDataFolder() / "data/missions/warriors" / brain.file).string();
    // Starts at -1, so the check for 0 also proves that the compile wrote its count.
    int32_t errors = -1;
    const int32_t handle = QELi_preProcess(path.data(), &errors, nullptr, nullptr, 0);
    ASSERT_GE(handle, 0) << brain.file;
    EXPECT_EQ(errors, 0) << brain.file;
    auto* instance = new QelModule;
    ASSERT_EQ(instance->init(handle), 0);
    // An empty list, as for the wingman, runs no check here: such a brain only has to compile and
    // initialise, and a handler it did have would go unnoticed.
    for (const char* handler : brain.handlers)
      EXPECT_NE(instance->findFunction(handler, true), nullptr) << brain.file << " " << handler;
    instance->destroy();
    delete instance;
  }
}

} // namespace
