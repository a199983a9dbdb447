// Scenario texts started by the mission's scenario over the sample world (the start only; the
// frames are the battle's own targets'): the input is the
// scenario file, put in the temporary folder as the hand-over copy would be, of a private copy
// of the generator's data folder named by IRONVALE_SAMPLE_DATA (without one the target does
// nothing). Fatal answers are expected and thrown back here; whatever was started is destroyed
// each time and the copy goes with the process. Crashes, leaks and use of freed objects are
// findings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

#include "core/Failure.h"
#include "mission/Scenario.h"
#include "support/FuzzSampleData.h"

namespace {

namespace fs = std::filesystem;

struct FailureThrown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwFailure(uint32_t, const char* line) { throw FailureThrown(line); }

// The copy of the sample data, made at the first input; empty without sample data.
const std::string& dataFolder() { return fuzzSampleDataCopy("scenario-fuzz"); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (dataFolder().empty())
    return 0;
  setFailureSink(throwFailure);
  std::ofstream(fs::path(dataFolder()) / "data" / "save" / "temp" / "fuzzinput.ovt",
                std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Scenario scenario;
  ScenarioOptions options;
  options.folder = dataFolder();
  options.fixedFrameLength = 1.0f / 15.0f;
  options.seed = 5;
  try {
    scenario.init("fuzzinput", nullptr, options);
  } catch (const FailureThrown&) {
  }
  try {
    scenario.destroy();
  } catch (const FailureThrown&) {
  }
  return 0;
}
