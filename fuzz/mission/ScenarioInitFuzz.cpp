// Scenario texts started by the mission's scenario over the sample world (the generator's data
// folder named by IRONVALE_SAMPLE_DATA): the input is the scenario file, put in the folder's
// temporary folder as the hand-over copy would be. Fatal answers are expected and thrown back
// here; whatever was started is destroyed each time. Crashes, leaks and use of freed objects
// are findings.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "core/Failure.h"
#include "mission/Scenario.h"

namespace {

struct FailureThrown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwFailure(uint32_t, const char* line) { throw FailureThrown(line); }

// A name of this process's own, so that fuzzers sharing the folder do not meet.
std::string inputName() { return "fuzzscenario" + std::to_string(getpid()); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* folder = std::getenv("IRONVALE_SAMPLE_DATA");
  if (folder == nullptr) {
    std::fprintf(stderr, "IRONVALE_SAMPLE_DATA names no sample data folder\n");
    std::abort();
  }
  setFailureSink(throwFailure);
  const std::filesystem::path temp = std::filesystem::path(folder) / "data" / "save" / "temp";
  std::filesystem::create_directories(temp);
  const std::filesystem::path file = temp / (inputName() + ".ovt");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Scenario scenario;
  ScenarioOptions options;
  options.folder = folder;
  options.fixedFrameLength = 1.0f / 15.0f;
  options.seed = 5;
  try {
    if (scenario.init(inputName().c_str(), nullptr, options) == 0)
      for (int32_t frame = 0; frame < 3; ++frame)
        scenario.run();
  } catch (const FailureThrown&) {
  }
  try {
    scenario.destroy();
  } catch (const FailureThrown&) {
  }
  std::filesystem::remove(file);
  return 0;
}
