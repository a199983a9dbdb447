/*
 * Refuses a start with too little memory; the string table must be loaded first, as the refusal
 * text comes from it.
 */
#include "app/MemoryCheck.h"

#include <string>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "platform/SystemInfo.h"

bool CheckTotalMemory(uint64_t totalBytes) {
  if (totalBytes >= minimumTotalMemory)
    return true;
  char pattern[354];
  cLoadString(memoryTooSmallString + languageOffset, pattern, sizeof pattern);
  // The shift rounds down: 100,000,000 bytes show as 95.
  std::string message = formatTableText(pattern, {std::to_string(totalBytes >> 20)});
  GeneralMsg(message.c_str());
  return false;
}
