/*
 * Feeds Qel source text to the scanner and compares the tokens, the error number or the scanner's
 * global state with expected values. A test registers named sources in an in-memory provider,
 * opens the first one and calls getToken until tkEndOfFile, turning each token into text from
 * curToken, wordString and curLiteral. That state is global, so a test that scans several sources
 * calls resetScanner between them. Script errors arrive as QelScriptError and fatal ends as
 * FailureRaised, which unwind straight out of the scan into the test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "qel/QelError.h"
#include "qel/QelScanner.h"
#include "qel/QelSymbols.h"
#include "support/FailureCapture.h"

namespace {

// Scans sources held in memory; script errors throw QelScriptError.
class QelScannerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The provider and hook are process-wide, so the earlier ones are kept for TearDown to put
    // back.
    previousProvider = setQelSourceProvider(&sources);
    previousHook = setQelErrorHook(throwQelScriptError);
    initScanner();
    errorCount = 0;
  }
  void TearDown() override {
    // The scanner is reset while this test's provider is still installed, and the provider is
    // swapped back before the `sources` member is destroyed. CurLibrary is cleared because one
    // test points it at something that is no module.
    resetScanner();
    setQelSourceProvider(previousProvider);
    setQelErrorHook(previousHook);
    CurLibrary = nullptr;
  }

  // The tokens of `main.qel` up to the end of the source, one word each: identifiers as
  // id(word), numbers as int(n) or real(x), strings as str(text), other tokens by their text.
  std::string scan(const std::string& text) {
    // Every call reuses the name main.qel, so the tables of cases rely on the newest text
    // replacing the one added before.
    sources.add("main.qel", text);
    return scanFile("main.qel");
  }

  std::string scanFile(const char* path) {
    // Any non-zero result becomes a text that no expected token list contains, so a failed open
    // shows up as a plain mismatch.
    if (openSourceFile(path) != 0)
      return "<cannot open>";
    std::string out;
    // The limit of 10000 tokens turns a scanner that keeps producing tokens without reaching the
    // end into a "<no end>" result instead of a hanging test.
    for (int guard = 0; guard < 10000; ++guard) {
      getToken();
      if (curToken == tkEndOfFile)
        return out;
      if (!out.empty())
        out += ' ';
      // The token must be rendered before the next getToken, which overwrites the globals that
      // render reads.
      out += render();
    }
    return out + " <no end>";
  }

  // The syntax error number a source stops with, or -1 when it scans to its end.
  int errorOf(const std::string& text) {
    // Only script errors are turned into a number; a FailureRaised passes through to the calling
    // test.
    try {
      scan(text);
    } catch (const QelScriptError& error) {
      return error.number;
    }
    return -1;
  }

  static std::string render() {
    char number[64];
    switch (curToken) {
    case tkIdentifier:
      return "id(" + std::string(wordString) + ")";
    case tkNumber:
      // A number's value is in `integer` or `real` depending on the literal type. %g drops
      // trailing zeros, so 2.5e3 renders as real(2500).
      if (curLiteral.type == literalInteger)
        std::snprintf(number, sizeof number, "int(%d)", curLiteral.integer);
      else
        std::snprintf(number, sizeof number, "real(%g)", curLiteral.real);
      return number;
    case tkString:
      return "str(" + std::string(curLiteral.string) + ")";
    default:
      // Reserved words and symbols are looked up by token code, which is why a row can expect
      // table spellings such as {TYPE} and {ERROR}.
      return TokenStrings[curToken];
    }
  }

  QelMemorySources sources;
  QelSourceProvider* previousProvider = nullptr;
  QelErrorHook previousHook = nullptr;
};

struct ScanCase {
  const char* source;
  const char* tokens;
};

// Each row pairs a source with its rendering. In the row "a//b" followed by c, the comment also
// swallows the closing quote, so the string runs on: the line end becomes a blank, c is added and
// the end of the source closes it, giving str(a c). A line end also splits a two-character symbol,
// so < and > on two lines stay separate tokens.
TEST_F(QelScannerTest, SourceTextBecomesTokens) {
  const ScanCase cases[] = {
      // Words: case-insensitive, reserved by length only, "_" and digits after the first letter.
      {"Integer INTEGER integer", "id(integer) id(integer) id(integer)"},
      {"IF Then endIF while EndWhile", "if then endif while endwhile"},
      {"type Endfunction endlibrary eternal static",
       "{TYPE} endfunction endlibrary eternal static"},
      // Coded but never produced by the scanner.
      {"div return elsif of orders endvar endcode",
       "id(div) id(return) id(elsif) id(of) id(orders) "
       "id(endvar) id(endcode)"},
      {"my_var2 x_", "id(my_var2) id(x_)"},
      // Qualified names: one level only; "endmodule." stays the end of a module.
      {"Lib.Name", "id(lib.name)"},
      {"a.b.c", "id(a.b) . id(c)"},
      {"endmodule.", "endmodule ."},
      {"endlibrary.", "id(endlibrary.)"},
      // Numbers.
      {"0 12 2147483647", "int(0) int(12) int(2147483647)"},
      {"16777217", "int(16777217)"},
      {"2.5e3 1e-2 0.5E+1 3.25", "real(2500) real(0.01) real(5) real(3.25)"},
      {"1e19", "real(1e+19)"},
      // Strings: no escapes, line ends and tabs become blanks, "#" and "//" keep their meaning.
      {"\"Hello, World\"", "str(Hello, World)"},
      {"\"a\nb\"", "str(a b)"},
      {"\"a\tb\"", "str(a b)"},
      {"\"x #print_on y\"", "str(x  y)"},
      {"\"a//b\"\nc", "str(a c)"},
      {"\"\" x", "str() id(x)"},
      {"\"open to the end", "str(open to the end)"},
      // Comments.
      {"a // b c\nd", "id(a) id(d)"},
      {"a /* b \n c */ d", "id(a) id(d)"},
      {"a/**/b", "id(a) id(b)"},
      {"/* x **/ y", "id(y)"},
      {"/* /* */ z", "id(z)"},
      // Special tokens.
      {"<= >= <> == = < > ( ) [ ] , ; : @ + - * / .",
       "<= >= <> == = < > ( ) [ ] , ; : @ + - * / ."},
      {"a<b", "id(a) < id(b)"},
      {"a<\n>b", "id(a) < > id(b)"},
      {"$ \x01 \xC0", "{ERROR} {ERROR} {ERROR}"},
      // Directives.
      {"#assert_on x #print_off y", "id(x) id(y)"},
      {"x\n#stringfuncs_off\ny", "id(x) id(y)"},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.source);
    // Some rows contain directives or leave a string open to the end, so each row starts from a
    // reset scanner.
    resetScanner();
    EXPECT_EQ(scan(c.source), c.tokens);
  }

  // While a library compiles, its end word is the one that may be followed by the period.
  static int library;
  // The address of a static int gives a non-null CurLibrary with no module behind it, so it must
  // not be dereferenced. With it set the two end words swap roles: endlibrary becomes a reserved
  // word followed by a period, while "endmodule." is read as one identifier.
  CurLibrary = reinterpret_cast<QelModule*>(&library);
  resetScanner();
  EXPECT_EQ(scan("endlibrary. endmodule."), "endlibrary . id(endmodule.)");
}

// The digit limit counts both sides of the decimal point: twenty nines stay within it and fail the
// integer range instead, while 10 digits before the point and 11 after it are too many. Directive
// names are case-sensitive, and #include accepts just one blank before the quote.
TEST_F(QelScannerTest, MalformedSourceStopsWithItsSyntaxError) {
  struct ErrorCase {
    const char* source;
    int error;
  } const cases[] = {
      {"12e", seInvalidExponent},
      {"12e+ 4", seInvalidExponent},
      {"1. ", seInvalidFraction},
      {"1.e5", seInvalidFraction},
      {"123456789012345678901", seTooManyDigits},
      {"1234567890.12345678901", seTooManyDigits},
      {"2147483648", seIntegerOutOfRange},
      {"99999999999999999999", seIntegerOutOfRange},
      {"1e20", seRealOutOfRange},
      {"1e-22", seRealOutOfRange},
      {"1e99999999999999999999", seTooManyDigits},
      {"a /* never closed", seUnexpectedEndOfFile},
      {"#Assert_on", seUnknownDirective},
      {"#bogus x", seUnknownDirective},
      {"#", seUnknownDirective},
      {"#assert_on_and_a_name_that_is_far_too_long", seUnknownDirective},
      {"#include x", seBadDirectiveParameter},
      {"#include  \"x\"", seBadDirectiveParameter},
      {"#include \"unterminated", seBadDirectiveParameter},
      {"#include \"missing.qel\"", seCannotOpenSourceFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    resetScanner();
    // The count is cleared for each row so that no row depends on how many errors came before it.
    errorCount = 0;
    EXPECT_EQ(errorOf(c.source), c.error);
  }
  // Together with the rows above this brackets the range of reals: 1e19 passes and 1e20 does not,
  // 5e-21 passes and 1e-22 does not.
  resetScanner();
  EXPECT_EQ(errorOf("1e-20 5e-21 1e19"), -1) << "the exponent limits are inclusive";
}

TEST_F(QelScannerTest, DirectivesSetTheirSwitches) {
  scan("#assert_on #print_on #stringfuncs_off x");
  EXPECT_EQ(AssertEnabled, 1);
  EXPECT_EQ(PrintEnabled, 1);
  EXPECT_EQ(StringFunctionsEnabled, 0);
  // A reset restores the defaults: assert and print off, string functions on. That is why
  // QelRunFixture::load puts #print_on and #assert_on in front of the module text.
  resetScanner();
  EXPECT_EQ(AssertEnabled, 0);
  EXPECT_EQ(PrintEnabled, 0);
  EXPECT_EQ(StringFunctionsEnabled, 1);
}

TEST_F(QelScannerTest, TokensLongerThanTheBuffersEndTheProgram) {
  // The buffer size includes the terminator, so the longest word that fits is one character
  // shorter than maxTokenStringSize.
  std::string word(maxTokenStringSize - 1, 'w');
  EXPECT_EQ(scan(word), "id(" + word + ")");

  resetScanner();
  try {
    scan(std::string(maxTokenStringSize, 'w'));
    FAIL() << "a word of 2048 characters was accepted";
  } catch (const FailureRaised& failure) {
    // The message starts with the same code as eight hexadecimal digits.
    EXPECT_EQ(failure.code, 0xFFFFFFFFu);
    EXPECT_STREQ(failure.what(), "FFFFFFFF -  Boy did Morrin screw the pooch here!! ");
  }

  resetScanner();
  EXPECT_THROW(scan("\"" + std::string(3000, 's') + "\""), FailureRaised);

  // Leading zeros are digits too: the literal is refused without overrunning the token.
  resetScanner();
  // 5000 digits would not fit the token buffer either, so getting a syntax error and not
  // FailureRaised shows that the digit limit is met first.
  EXPECT_EQ(errorOf(std::string(5000, '0')), seTooManyDigits);
}

TEST_F(QelScannerTest, IncludesNestSixDeepAndRefuseTheSeventh) {
  // f0 includes f1 ... each file's own word follows its include line.
  for (int i = 0; i <= 6; ++i) {
    // Files f0 to f5 each include the next one; f6 has no include and ends the chain.
    std::string text;
    if (i < 6)
      text = "#include \"f" + std::to_string(i + 1) + ".qel\"\n";
    text += "w" + std::to_string(i) + "\n";
    sources.add("f" + std::to_string(i) + ".qel", text);
  }
  try {
    scanFile("f0.qel");
    FAIL() << "a seventh nested file was opened";
  } catch (const QelScriptError& error) {
    EXPECT_EQ(error.number, seCannotOpenSourceFile);
    EXPECT_EQ(error.file, "f5.qel");
    EXPECT_EQ(error.line, 1);
    EXPECT_EQ(NumOpenFiles, maxOpenSourceFiles);
  }

  resetScanner();
  // Without its include, f5 is the sixth and last file. The words come out in reverse order
  // because each include is read to its end before the word on the line below it.
  sources.add("f5.qel", "w5\n");
  EXPECT_EQ(scanFile("f0.qel"), "id(w5) id(w4) id(w3) id(w2) id(w1) id(w0)");
  EXPECT_EQ(NumSourceFiles, 6);
  EXPECT_STREQ(SourceFiles[3], "f3.qel");
}

TEST_F(QelScannerTest, IncludedFilesResumeTheIncluderAtItsNextLine) {
  sources.add("lib.qlx", "a\nb\n");
  sources.add("nolf.qlx", "c"); // no line feed after its last word
  // Text after the closing quote of an include is skipped. The file is found although its name is
  // written in another case, and SourceFiles keeps the spelling used in the include.
  sources.add("main.qel", "x\n#include \"LIB.QLX\" junk after it\ny\n#include \"nolf.qlx\"\nz");
  std::vector<std::pair<int, int>> places;
  ASSERT_EQ(openSourceFile("main.qel"), 0);
  std::string words;
  for (getToken(); curToken != tkEndOfFile; getToken()) {
    words += wordString;
    words += ' ';
    places.emplace_back(FileNumber, lineNumber);
  }
  // A file ended without a line feed still ends its last word.
  EXPECT_EQ(words, "x a b y c z ");
  // The word c is placed at {0, 4}, the include line of main.qel, because it ends only when its
  // file does and the scanner is by then back in the includer. The word b has a line feed after it
  // and is still placed in its own file.
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 1}, {1, 2},
                                                     {0, 3}, {0, 4}, {0, 5}};
  EXPECT_EQ(places, expected);
  EXPECT_EQ(NumSourceFiles, 3);
  EXPECT_STREQ(SourceFiles[1], "LIB.QLX");
}

TEST_F(QelScannerTest, IncludeNamesStayInsideTheScriptFolders) {
  // Two files share the name lib.qlx with different words, so the word that is scanned tells which
  // folder was searched.
  sources.add("scripts/lib.qlx", "inlib\n");
  sources.add("lib.qlx", "outside\n");
  for (const char* main : {"scripts/main.qel", "scripts\\main.qel"}) {
    SCOPED_TRACE(main);
    resetScanner();
    sources.add(main, "#include_ \"lib.qlx\"\nx\n");
    EXPECT_EQ(scanFile(main), "id(inlib) id(x)");
    // The first 8 characters are the folder with its separator, so the recorded name must keep the
    // slash or backslash of the main file.
    EXPECT_STREQ(SourceFiles[1], (std::string(main).substr(0, 8) + "lib.qlx").c_str());
  }
  resetScanner();
  EXPECT_EQ(scan("#include_ \"lib.qlx\"\n"), "id(outside)") << "a main file without a folder";

  // Absolute paths, drive letters and ".." steps are refused with either separator. The error is
  // the one for a bad parameter, not the one a missing file gives.
  for (const char* name : {"/etc/passwd", "\\x.qel", "../lib.qlx", "a/../../lib.qlx",
                           "a\\..\\lib.qlx", "c:lib.qlx", "C:\\lib.qlx", ".."}) {
    SCOPED_TRACE(name);
    resetScanner();
    errorCount = 0;
    EXPECT_EQ(errorOf(std::string("#include \"") + name + "\"\n"), seBadDirectiveParameter);
  }
}

TEST_F(QelScannerTest, OpenSourceFileReportsItsLimits) {
  sources.add("a.qel", "a\n");
  EXPECT_EQ(openSourceFile(nullptr), sourceNullPath);
  EXPECT_EQ(openSourceFile("none.qel"), sourceCannotOpen);
  EXPECT_EQ(openSourceFile(std::string(300, 'p').c_str()), sourceCannotOpen);
  for (int i = 0; i < maxOpenSourceFiles; ++i)
    ASSERT_EQ(openSourceFile("a.qel"), 0);
  EXPECT_EQ(openSourceFile("a.qel"), sourceTooDeep);
  // After all files are closed, one more close reports -1 and sourceFile is null.
  closeAllSourceFiles();
  EXPECT_EQ(closeSourceFile(), -1);
  EXPECT_EQ(sourceFile, nullptr);

  // File numbers are a byte in the code: a module reads at most 256 source files.
  while (NumSourceFiles < maxSourceFiles) {
    ASSERT_EQ(openSourceFile("a.qel"), 0);
    closeSourceFile();
  }
  EXPECT_EQ(openSourceFile("a.qel"), sourceCannotOpen);
}

TEST_F(QelScannerTest, SourcesAreReadThroughFilesWithTheirNamesResolved) {
  // With no provider installed the scanner reads real files. mkdtemp writes the chosen name into
  // the array, so it cannot be a string constant.
  setQelSourceProvider(nullptr);
  char folderTemplate[] = "/tmp/qelscanXXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  std::filesystem::path folder = folderTemplate;
  // Each temporary stream is closed at the end of its statement, so the text is on disk before the
  // scan.
  std::ofstream(folder / "Main.qel") << "first\n#include_ \"LIB.QLX\"\nlast\n";
  std::ofstream(folder / "lib.qlx") << "middle\n";

  // The path asks for main.QEL while the file is Main.qel, so the lookup must ignore case even on
  // a case-sensitive file system.
  std::string main = (folder / "main.QEL").string();
  EXPECT_EQ(scanFile(main.c_str()), "id(first) id(middle) id(last)");
  EXPECT_STREQ(SourceFiles[0], main.c_str()) << "the caller's name is kept as given";
  resetScanner();
  std::filesystem::remove_all(folder);
}

TEST_F(QelScannerTest, TokensInACodeBlockGoToTheCodeWriter) {
  static std::vector<int> written;
  written.clear();
  // The lambda captures nothing, so the list it fills has to be static.
  crunchTokenHook = [] { written.push_back(curToken); };
  sources.add("main.qel", "a b c");
  ASSERT_EQ(openSourceFile("main.qel"), 0);
  getToken();
  // Of the four getToken calls only the middle two run with blockFlag set, so two tokens are
  // written.
  blockFlag = 1;
  getToken();
  getToken();
  blockFlag = 0;
  getToken();
  // The fixture does not restore this hook, so the test removes it itself.
  crunchTokenHook = nullptr;
  EXPECT_EQ(written, (std::vector<int>{tkIdentifier, tkIdentifier}));
}

TEST_F(QelScannerTest, ListingPrintsEachLineWithPageHeaders) {
  static std::string listing;
  listing.clear();
  QelListingSink previous = setQelListingSink([](const char* text) { listing += text; });
  initScanner();
  printFlag = 1;
  scan("alpha\n" + std::string(100, 'b') + "\n");
  setQelListingSink(previous);
  // The prefix takes 8 characters, so the line of 100 letters is cut to 72 to make 80 columns, and
  // its line feed is lost with the rest.
  EXPECT_EQ(listing, "Page 1      \n\n   1 0: alpha\n   2 0: " + std::string(72, 'b'));
}

// Arbitrary bytes end in a token stream or a coded error: never a crash, a read out of bounds
// or an endless loop.
TEST_F(QelScannerTest, ArbitraryBytesEndInTokensOrAnError) {
  // Characters that matter to the scanner, including the letters of "include" and an embedded zero
  // byte. Subtracting 1 from sizeof leaves out only the final terminator.
  const char alphabet[] = "ab1.eE+-\"#/*\n\r\t <=>_@[]$\x7f\x80\xff\0incldue_";
  // The fixed seed makes every run use the same texts, so a failing round can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      text += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                : alphabet[random() % (sizeof alphabet - 1)];
    }
    // Every seventh text includes itself, which must stop at the limit on nested files.
    if (round % 7 == 0)
      text = "#include \"main.qel\"\n" + text;
    resetScanner();
    errorCount = 0;
    try {
      std::string tokens = scan(text);
      // Both kinds of exception are accepted outcomes; a scan that runs out of its token allowance
      // is not.
      EXPECT_EQ(tokens.find("<no end>"), std::string::npos) << text;
    } catch (const QelScriptError&) {
    } catch (const FailureRaised&) {
    }
  }
}

} // namespace
