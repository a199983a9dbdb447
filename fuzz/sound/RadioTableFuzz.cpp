// Arbitrary bytes as the pilots' message table "radio.csv": every row read keeps a variant
// count the three chances cover.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/RadioTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RadioMessageInfo rows[numRadioMessages];
  const int32_t read = readRadioTable(data, size, rows);
  if (read < 0 || read > numRadioMessages)
    std::abort();
  for (int32_t i = 0; i < read; ++i)
    if (rows[i].variants < 1 || rows[i].variants > 3)
      std::abort();
  return 0;
}
