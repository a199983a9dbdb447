/*
 * Holds the last logistics failure as one code and one text in file-level state; a new failure
 * overwrites both, and reading them does not clear them.
 */
#include "campaign/LogisticsError.h"

#include <cstdio>

namespace {

int32_t lastCode = 0;
char lastText[256] = {};

} // namespace

int32_t logisticsFail(int32_t code, const char* text, const char* extra) {
  lastCode = code;
  // A text longer than 255 characters is cut and still terminated; a null part counts as empty.
  std::snprintf(lastText, sizeof lastText, "%s%s", text != nullptr ? text : "",
                extra != nullptr ? extra : "");
  return code;
}

int32_t logisticsErrorCode() { return lastCode; }
const char* logisticsErrorText() { return lastText; }

void clearLogisticsError() {
  lastCode = 0;
  lastText[0] = '\0';
}
