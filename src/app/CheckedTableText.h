#pragma once
// Table texts used as printf-style formats. A text from the table is checked against the
// arguments the caller has (their number and kinds) before it is used; a text whose
// conversions do not match falls back to the built-in English text, and the mismatch is
// logged, so a damaged or translated table can never make a format read what is not there.

#include <cstdint>
#include <initializer_list>
#include <string>

// One argument: an integer (for %d, %i and their widths, e.g. %03i) or a text (for %s).
struct TableFormatArg {
  TableFormatArg(int32_t value) : isText(false), number(value) {}
  TableFormatArg(const char* value) : isText(true), text(value) {}
  bool isText;
  int32_t number = 0;
  const char* text = nullptr;
};

// Table text `number` (loaded by its plain number: add languageOffset first where the text
// follows the language) formatted with `args`; `fallback` (the built-in English text, which
// must match) when the table's text is missing or does not match.
std::string formatCheckedTableText(int32_t number, const char* fallback,
                                   std::initializer_list<TableFormatArg> args);
