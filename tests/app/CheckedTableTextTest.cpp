// Table texts used as formats: a text is used only when its conversions fit the call's
// arguments; anything else falls back to the built-in text.

#include <gtest/gtest.h>

#include <string>

#include "AppTestFolder.h"
#include "app/CheckedTableText.h"
#include "app/Strings.h"

namespace {

struct Case {
  const char* entry; // the table's text for number 890; null: no such entry
  const char* expected;
};

class CheckedTableText : public ::testing::Test {
protected:
  void TearDown() override { UnloadStringTable(); }
  void useEntry(const char* entry) {
    std::string table = "1\tunrelated\n";
    if (entry != nullptr)
      table += std::string("890\t") + entry + "\n";
    ASSERT_EQ(LoadStringTable(folder.write("strings.txt", table).c_str()), 0);
  }
  AppTestFolder folder;
};

TEST_F(CheckedTableText, TwoNumbersForAnAutomaticSaveName) {
  const Case cases[] = {
      {"After_Op%i_Mis%i", "After_Op3_Mis7"},
      {"Nach_%d_%d", "Nach_3_7"},              // a translation with %d
      {"Op%03i-%-3d|100%%", "Op003-7  |100%"}, // flags, widths and a literal percent
      {nullptr, "After_Op3_Mis7"},             // missing text
      {"", "After_Op3_Mis7"},                  // empty text counts as missing
      {"After_Op%i", "After_Op3_Mis7"},        // too few conversions
      {"A%i%i%i", "After_Op3_Mis7"},           // too many: would read past the arguments
      {"After_Op%s_Mis%i", "After_Op3_Mis7"},  // a text conversion on a number
      {"After_Op%i_Mis%n", "After_Op3_Mis7"},  // a conversion that writes memory
      {"After_Op%i_Mis%f", "After_Op3_Mis7"},  // a kind not supported
      {"After_Op%ld_Mis%i", "After_Op3_Mis7"}, // length modifiers are not taken
      {"After_Op%*d_Mis%i", "After_Op3_Mis7"}, // a width from the arguments
      {"After_Op%i_Mis%i%", "After_Op3_Mis7"}, // a '%' ending the text
      {"Op%99999i_Mis%i", "After_Op3_Mis7"},   // a width that would make a huge text
  };
  for (const Case& c : cases) {
    useEntry(c.entry);
    EXPECT_EQ(formatCheckedTableText(890, "After_Op%i_Mis%i", {3, 7}), c.expected)
        << (c.entry != nullptr ? c.entry : "(missing)");
  }
}

TEST_F(CheckedTableText, TextAndNumberInTheirOrder) {
  const Case cases[] = {
      {"%s has %d", "Kell has 5"},
      {"[%-6s][%.2s]", "Kell has 5"}, // two texts for a text and a number
      {"%d of %s", "Kell has 5"},     // the kinds swapped
      {"%10s=%+i", "      Kell=+5"},
  };
  for (const Case& c : cases) {
    useEntry(c.entry);
    EXPECT_EQ(formatCheckedTableText(890, "%s has %d", {"Kell", 5}), c.expected) << c.entry;
  }
}

TEST_F(CheckedTableText, ABadFallbackIsReturnedUnformatted) {
  useEntry(nullptr);
  EXPECT_EQ(formatCheckedTableText(890, "Before_Op%i_Mis%i", {1}), "Before_Op%i_Mis%i");
  EXPECT_EQ(formatCheckedTableText(890, nullptr, {1}), "");
}

} // namespace
