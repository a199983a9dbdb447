#include "app/CheckedTableText.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/Strings.h"

namespace {

// Longest table text looked at, and the widest field a conversion may ask for: a damaged
// table must not be able to make a text of megabytes.
constexpr int32_t tableTextRoom = 1024;
constexpr int32_t widestField = 255;

struct Conversion {
  size_t begin = 0; // the '%'
  size_t end = 0;   // one past the conversion letter
  bool isText = false;
};

// Reads a run of digits at `at` (moving it); false when its value is above widestField.
bool readNumber(std::string_view text, size_t& at) {
  int32_t value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    if (value > widestField)
      return false;
    ++at;
  }
  return true;
}

// The conversions of `text` in order; false when one is not %d, %i or %s with flags, width
// and precision, or a '%' ends the text. "%%" is no conversion.
bool parseConversions(std::string_view text, std::vector<Conversion>& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%')
      continue;
    Conversion c;
    c.begin = i;
    size_t at = i + 1;
    if (at < text.size() && text[at] == '%') {
      i = at;
      continue;
    }
    while (at < text.size() && std::string_view("-+ 0#").find(text[at]) != std::string_view::npos)
      ++at;
    if (!readNumber(text, at))
      return false;
    if (at < text.size() && text[at] == '.') {
      ++at;
      if (!readNumber(text, at))
        return false;
    }
    if (at >= text.size())
      return false;
    const char kind = text[at];
    if (kind != 'd' && kind != 'i' && kind != 's')
      return false;
    c.isText = kind == 's';
    c.end = at + 1;
    out.push_back(c);
    i = at;
  }
  return true;
}

bool matches(const std::vector<Conversion>& conversions,
             std::initializer_list<TableFormatArg> args) {
  if (conversions.size() != args.size())
    return false;
  const TableFormatArg* arg = args.begin();
  for (const Conversion& c : conversions)
    if (c.isText != (arg++)->isText)
      return false;
  return true;
}

// Only called with conversions that matched the arguments.
std::string fill(std::string_view text, const std::vector<Conversion>& conversions,
                 std::initializer_list<TableFormatArg> args) {
  std::string out;
  size_t copied = 0;
  const TableFormatArg* arg = args.begin();
  auto copyPlain = [&out, text](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      out += text[i];
      if (text[i] == '%') // only "%%" is left between conversions
        ++i;
    }
  };
  for (const Conversion& c : conversions) {
    copyPlain(copied, c.begin);
    const std::string conversion(text.substr(c.begin, c.end - c.begin));
    char field[2 * widestField + 16];
    if (arg->isText)
      std::snprintf(field, sizeof field, conversion.c_str(), arg->text != nullptr ? arg->text : "");
    else
      std::snprintf(field, sizeof field, conversion.c_str(), static_cast<int>(arg->number));
    out += field;
    ++arg;
    copied = c.end;
  }
  copyPlain(copied, text.size());
  return out;
}

} // namespace

std::string formatCheckedTableText(int32_t number, const char* fallback,
                                   std::initializer_list<TableFormatArg> args) {
  char loaded[tableTextRoom];
  const bool found = cLoadString(number, loaded, sizeof loaded) > 0;
  std::vector<Conversion> conversions;
  if (found && parseConversions(loaded, conversions) && matches(conversions, args))
    return fill(loaded, conversions, args);
  if (found)
    std::fprintf(stderr, "Table text %d \"%s\" does not fit its %zu arguments; using \"%s\"\n",
                 number, loaded, args.size(), fallback != nullptr ? fallback : "");
  else
    std::fprintf(stderr, "Table text %d is missing; using \"%s\"\n", number,
                 fallback != nullptr ? fallback : "");
  if (fallback == nullptr)
    return {};
  conversions.clear();
  if (parseConversions(fallback, conversions) && matches(conversions, args))
    return fill(fallback, conversions, args);
  return fallback;
}
