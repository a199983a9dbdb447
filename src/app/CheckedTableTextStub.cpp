// Placeholder: the campaign launch helper replaces this file.
#include "app/CheckedTableText.h"

std::string formatCheckedTableText(int32_t, const char* fallback,
                                   std::initializer_list<TableFormatArg>) {
  return fallback;
}
