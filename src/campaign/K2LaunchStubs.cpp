// Placeholder: the campaign launch helper replaces this file.
#include <cstring>

#include "campaign/Logistics.h"
#include "campaign/SaveName.h"

int32_t Logistics::prepareMultiplayerScenario(const char*, const char*) { return -1; }

bool sanitizeSaveName(const char* name, char* out, size_t outSize) {
  if (name == nullptr || outSize == 0)
    return false;
  std::strncpy(out, name, outSize - 1);
  out[outSize - 1] = 0;
  return out[0] != 0;
}
