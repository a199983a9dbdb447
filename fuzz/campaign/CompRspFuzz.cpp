// Arbitrary bytes as comp.rsp: a table of one number per whole line, on the logistics heap.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "CampaignFuzzInput.h"
#include "campaign/LogisticsFiles.h"
#include "campaign/LogisticsHeap.h"
#include "core/File.h"

// The input goes to a temporary file, is parsed into a table on a heap made once per process, and
// the table is walked and freed before the file is deleted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool heap = createLogisticsHeap(1u << 24);
  if (!heap)
    std::abort();
  const std::string path = writeFuzzInput("comprsp", ".rsp", data, size);
  if (path.empty())
    return 0;
  {
    File file;
    if (file.open(path.c_str()) == 0) {
      int32_t* numbers = nullptr;
      int32_t count = 0;
      if (readComponentNumbers(file, numbers, count) == 0) {
        // An accepted file without numbers must give count 0 and a null table; a count of 3 needs
        // a table.
        if (count < 0 || (count == 0) != (numbers == nullptr))
          std::abort();
        // Reading each entry exercises the whole claimed length; 64 bits hold the sum of any
        // int32_t count of entries.
        int64_t sum = 0;
        for (int32_t n = 0; n < count; ++n)
          sum += numbers[n];
        (void)sum;
        logFree(numbers);
      }
    }
  }
  std::remove(path.c_str());
  return 0;
}
