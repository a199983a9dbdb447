// Arbitrary bytes as an input script: the reader either refuses them with a line and a code
// or gives steps whose numbers lie in their ranges.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InputScript script =
      parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (script.error != InputScriptError::none && !script.steps.empty())
    std::abort();
  for (const InputScriptStep& step : script.steps)
    if (step.x < 0 || step.y < 0 || step.frames < 0 || step.frames > inputScriptMaximumWait)
      std::abort();
  return 0;
}
