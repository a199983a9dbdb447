// Arbitrary bytes as objsort.rsp: exactly 256 numbered lines, or a refusal that leaves the
// table as it was.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CampaignFuzzInput.h"
#include "campaign/LogisticsFiles.h"
#include "core/File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = writeFuzzInput("objsortrsp", ".rsp", data, size);
  if (path.empty())
    return 0;
  {
    File file;
    if (file.open(path.c_str()) == 0) {
      int32_t sort[componentSortEntries];
      int32_t before[componentSortEntries];
      for (int32_t n = 0; n < componentSortEntries; ++n)
        sort[n] = before[n] = -7 - n;
      if (readComponentSort(file, sort) != 0 && std::memcmp(sort, before, sizeof sort) != 0)
        std::abort();
    }
  }
  std::remove(path.c_str());
  return 0;
}
