/*
 * Feeds small source texts to the compiler and checks the result: the number and text of the
 * syntax error for bad input, or the symbol tables and module entry for good input. Short
 * statement lists are wrapped by body into a module with ready variables, while cases about
 * declarations bring a whole module of their own. Tests that go through a table of cases restart
 * the engine before each source. One table of bad sources serves two tests, first with errors that
 * throw and then with a hook that returns, which has to be replaced again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelCompileFixture.h"
#include "qel/QelParser.h"

namespace {

class QelParserTest : public QelCompileFixture {
protected:
  // Compiles on a fresh engine, so every case may reuse names.
  int32_t freshError(const std::string& text, std::string* report = nullptr) {
    // An engine is already running when a test begins, so it is closed before the new one starts.
    // A test with a single source can call errorOf directly.
    QELi_close();
    start();
    return errorOf(text, report);
  }
};

const std::string head = "module m;\n"
                         "var integer i; real r; char c; boolean b;\n"
                         "char[10] s; char[10] t; integer[3] a;\n"
                         "code\n";
const std::string tail = "\nendmodule.\n";

// Adds no semicolon, so each case decides for itself how its last statement ends.
std::string body(const std::string& statements) { return head + statements + tail; }

// Repeats open and close around the middle: "(", "1" and ")" at depth 2 give ((1)). An empty close
// leaves a plain prefix chain, as used for the repeated not.
std::string nested(const std::string& open, const std::string& middle, const std::string& close,
                   int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += open;
  text += middle;
  for (int i = 0; i < depth; ++i)
    text += close;
  return text;
}

std::string manyStatics(int count) {
  std::string text = "module m; var ";
  for (int i = 0; i < count; ++i)
    text += "static integer v" + std::to_string(i) + "; ";
  return text + "code endmodule.";
}

// The source is a std::string because many rows build theirs at run time. Number and text must
// both match, so a message under the wrong number fails too.
struct ErrorCase {
  const char* what;
  std::string source;
  int32_t number;
  const char* text;
};

// Some rows sit just past a limit that ValidSourcesCompile stays within: a char[10] refuses ten
// characters but takes nine, and 3.0 / 2 cannot go into an integer while 3 / 2 can. Dimensions of
// 65536 by 65536 make 2^32 elements, one more than the largest unsigned 32-bit number. The
// end-of-file row uses head without tail. The texts are compared letter for letter, so their
// spelling must follow the compiler's messages.
std::vector<ErrorCase> errorCases() {
  return {
      // Functions.
      {"forward definition repeats its parameters",
       "module m; function f(integer x) : integer; forward; function f(integer x); code "
       "endfunction; code endmodule.",
       40, "Already forwarded"},
      {"forward definition repeats its result type",
       "module m; function f(integer x) : integer; forward; function f : integer; code "
       "endfunction; code endmodule.",
       40, "Already forwarded"},
      {"function inside a function",
       "module m; function f; function g; code endfunction; code endfunction; code endmodule.", 45,
       "No function nesting"},
      {"function defined twice",
       "module m; function f; code endfunction; function f; code endfunction; code endmodule.", 14,
       "Redefined identifier"},
      {"procedure used as a value",
       "module m; var integer i; function p; code endfunction; code i = p; endmodule.", 28,
       "Invalid identifier usage"},
      {"standard procedure used as a value", body("i = retreat;"), 28, "Invalid identifier usage"},
      {"reference argument not a variable",
       "module m; function f(@integer x); code endfunction; code f(1); endmodule.", 41,
       "Invalid reference parameter"},
      {"reference argument of another type",
       "module m; var real r; function f(@integer x); code endfunction; code f(r); endmodule.", 16,
       "Incompatible types"},
      {"too many arguments",
       "module m; function f(integer x); code endfunction; code f(1, 2); endmodule.", 42,
       "Wrong number of parameters"},
      {"too few arguments",
       "module m; function f(integer x integer y); code endfunction; code f(1); endmodule.", 42,
       "Wrong number of parameters"},
      {"parameters left out",
       "module m; function f(integer x); code endfunction; code f; endmodule.", 42,
       "Wrong number of parameters"},
      {"parameter type not a type",
       "module m; function f(true x); code endfunction; code endmodule.", 26, "Invalid type"},
      // Expressions and type rules.
      {"two relational operators in a condition", body("if i < 2 < 3 then endif;"), 33,
       "Missing then"},
      {"two relational operators in an assignment", body("b = i < 2 < 3;"), 15, "Unexpected token"},
      {"real quotient into an integer", body("i = 3.0 / 2;"), 31, "Incompatible assignment"},
      {"ten characters into char[10]", body("s = \"0123456789\";"), 31, "Incompatible assignment"},
      {"char[10] compared with a 3-character literal", body("b = s == \"abc\";"), 16,
       "Incompatible types"},
      {"integer condition", body("if i then endif;"), 16, "Incompatible types"},
      {"sign on a boolean", body("b = -b;"), 16, "Incompatible types"},
      {"and on integers", body("i = i and i;"), 16, "Incompatible types"},
      {"mod with a real", body("i = i mod 2.5;"), 16, "Incompatible types"},
      {"real for control", body("for r = 1 to 2 do endfor;"), 16, "Incompatible types"},
      {"constant for control", body("for true = 1 to 2 do endfor;"), 34, "Invalid for control"},
      {"real switch", body("switch r case 1: endcase; endswitch;"), 16, "Incompatible types"},
      {"label of another type", body("switch i case \"x\": endcase; endswitch;"), 16,
       "Incompatible types"},
      {"real label", body("switch i case 1.5: endcase; endswitch;"), 21, "Invalid constant"},
      {"undefined identifier", body("i = zz;"), 13, "Undefined identifier"},
      {"missing operand", body("i = ;"), 12, "Invalid expression"},
      {"unclosed parenthesis", body("i = (1 + 2;"), 11, "MIssing right parenthesis"},
      {"subscript on a scalar", body("i[1] = 2;"), 29, "Too many subscripts"},
      {"unclosed subscript", body("a[1 = 2;"), 30, "Missing right bracket"},
      {"real subscript", body("i = a[1.5];"), 16, "Incompatible types"},
      {"field selector", body("i . = 1;"), 23, "No record types"},
      {"call of a variable", body("i(1);"), 15, "Unexpected token"},
      {"assignment to a type", body("integer = 1;"), 28, "Invalid identifier usage"},
      {"assignment without =", body("i 1;"), 19, "Missing equal"},
      // Statements.
      {"statement before endcase without ;", body("switch i case 1: i = 2 endcase; endswitch;"), 15,
       "Unexpected token"},
      {"case label without colon", body("switch i case 1; i = 2; endcase; endswitch;"), 24,
       "Missing colon (ouch)"},
      {"comma without a label", body("switch i case 1, : endcase; endswitch;"), 59,
       "Missing constant"},
      {"switch without endswitch", body("switch i case 1: endcase; i = 2;"), 58,
       "Missing endswitch"},
      {"while without do", body("while b endwhile;"), 53, "Missing do"},
      {"for without to", body("for i = 1 do endfor;"), 36, "Missing to"},
      {"end of file inside the body", head + "i = 1;", 4, "Unexpected end-of-file"},
      // Declarations and the module.
      {"missing module", "modul m; code endmodule.", 38, "Missing module"},
      {"missing module name", "module ; code endmodule.", 35, "Missing identifier"},
      {"missing ; after the header", "module m var integer i; code endmodule.", 20,
       "Missing semi-colon"},
      {"missing code", "module m;", 46, "Missing code"},
      {"missing period", "module m; code endmodule", 37, "Missing period"},
      {"text after the period", "module m; code endmodule. i", 15, "Unexpected token"},
      {"variable declared twice", "module m; var integer i, i; code endmodule.", 14,
       "Redefined identifier"},
      {"variable of a non-type", "module m; var true x; code endmodule.", 25,
       "Not a type identifier"},
      {"constant from a type", "module m; const k = integer; code endmodule.", 22,
       "Not a constant identifier"},
      {"negated character constant", "module m; const k = -\"a\"; code endmodule.", 21,
       "Invalid constant"},
      {"subrange type", "module m; type t = 1; code endmodule.", 26, "Invalid type"},
      {"char array of 0", "module m; var char[0] z; code endmodule.", 54, "Invalid index type"},
      {"dimension from a negative constant",
       "module m; const n = -1; var char[n] z; code endmodule.", 54, "Invalid index type"},
      {"real dimension", "module m; var integer[1.5] z; code endmodule.", 54, "Invalid index type"},
      {"array larger than 32 bits", "module m; var integer[65536, 65536] z; code endmodule.", 54,
       "Invalid index type"},
      {"too many static variables", manyStatics(101), 56, "Too many static variables"},
      {"deep parentheses", body("i = " + nested("(", "1", ")", 150) + ";"), 17, "Nesting too deep"},
      {"deep statements", body(nested("if b then ", "i = 1;", " endif;", 150)), 17,
       "Nesting too deep"},
      {"deep not", body("b = " + nested("not ", "b", "", 500) + ";"), 17, "Nesting too deep"},
  };
}

// Each source runs on a fresh engine, so one case's error cannot affect the next. The EXPECT
// checks let the loop go on after a mismatch and name the case.
TEST_F(QelParserTest, SourcesRaiseTheirSyntaxError) {
  for (const ErrorCase& c : errorCases()) {
    std::string report;
    EXPECT_EQ(freshError(c.source, &report), c.number) << c.what << "\n" << report;
    // For the row with i = zz; this is "(type 13) Undefined identifier" and a line break. The file
    // and line before it are left open here; ErrorReportNamesFileAndLine compares a whole report.
    std::string ending = "(type " + std::to_string(c.number) + ") " + c.text + "\n";
    EXPECT_NE(report.find(ending), std::string::npos) << c.what << ": " << report;
  }
}

// Global because the error hook is a plain function and has no other place to keep its count.
int reportsSeen = 0;
void countReport(const QelErrorReport&) { ++reportsSeen; }

// Should an error report return (a developer resumed after it), the compilation still ends,
// without hanging and without reading or writing out of bounds.
TEST_F(QelParserTest, CompilationEndsWhenReportsReturn) {
  // From here on a syntax error no longer throws, so the parser has to find its own way out of
  // each bad source, the deeply nested ones included.
  setQelErrorHook(countReport);
  for (const ErrorCase& c : errorCases()) {
    QELi_close();
    start();
    reportsSeen = 0;
    std::string name = "main.qel";
    add(name, c.source);
    int32_t errors = 0;
    // Called directly, because the test needs the error count that this call writes through its
    // second argument. The name must be the one the source was added under.
    QELi_preProcess(name.data(), &errors, nullptr, nullptr, 0);
    // One mistake may lead to further reports once parsing goes on, so only a minimum is fixed;
    // the next check ties the compiler's own count to the number of hook calls.
    EXPECT_GE(reportsSeen, 1) << c.what;
    EXPECT_EQ(errors, reportsSeen) << c.what;
  }
  // The hook outlasts the engine restarts in the loop, so the throwing one must be set again for
  // later tests. The loop uses only EXPECT checks, so a failed check still gets here.
  setQelErrorHook(throwQelScriptError);
}

TEST_F(QelParserTest, ErrorReportNamesFileAndLine) {
  add("inc.qel", "i = 1;\ni = zz;\n");
  std::string report;
  EXPECT_EQ(errorOf("module m; var integer i;\ncode\n#include \"inc.qel\"\nendmodule.", &report),
            seUndefinedIdentifier);
  EXPECT_EQ(report, "SYNTAX ERROR inc.qel [line 2] - (type 13) Undefined identifier\n");
}

TEST_F(QelParserTest, ValidSourcesCompile) {
  // These rows fix what the language tolerates. Commas may be left out between variables,
  // parameters and enumeration names. A forward function may be called before its body, or never
  // get one. Integer division stays an integer, so 3 / 2 fits both i and r. Array elements can be
  // reached as g[1, 1] or g[0][1], and a whole row can be assigned at once. Keywords and names
  // ignore case.
  const std::pair<const char*, std::string> cases[] = {
      {"forward declaration defined by name only",
       "module m; var integer i; function f(integer x) : integer; forward;\n"
       "function g : integer; code return(f(2)); endfunction;\n"
       "function f; code return(x + 1); endfunction;\n"
       "code i = f(1) + g; endmodule."},
      {"forward declaration never defined", "module m; function f; forward; code f; endmodule."},
      {"commas left out", "module m; var integer i j k; function f(integer x integer y); code "
                          "endfunction; code f(i, j); endmodule."},
      {"integer quotient", body("i = 3 / 2; r = 3.0 / 2; r = 3 / 2;")},
      {"mixed arithmetic", body("r = i * 2.5 - 1; r = -r; i = -i + 7 mod 3;")},
      {"char arrays", body("b = s == t; s = \"012345678\"; s = t; b = c == \"x\"; c = \"y\";")},
      {"not on an integer", body("i = not i; b = not b and ((i <> 2) or (r >= 1));")},
      {"empty statements and blocks",
       body("; ; if b then endif; if b then else endif; while b do endwhile; repeat until b;")},
      {"loops", body("for i = 1 to 3 do a[i - 1] = i; endfor; while i > 0 do i = i - 1 endwhile;"
                     " repeat i = i + 1; until i == 3;")},
      {"switch on enumeration and char",
       "module m; type colour = (red green, blue); var colour k; char c; code\n"
       "switch k case red, blue: k = green; endcase; case green: endcase; endswitch;\n"
       "switch c case \"a\", \"b\": endcase; endswitch;\n"
       "for k = red to blue do endfor; endmodule."},
      {"constants",
       "module m; const n = 5; k = -n; x = 2.5; y = -x; s = \"text\"; z = s; q = \"q\";"
       " var char[n] w; integer[n, 2] g; code g[1, 1] = k; g[0][1] = n;"
       " switch k case -5, n, +3: endcase; endswitch; endmodule."},
      {"named array types",
       "module m; type row = integer[4]; grid = row[3]; var grid g; row r; code g[2] = r;"
       " g[1][3] = r[0]; endmodule."},
      {"reference and value parameters",
       "module m; type str = char[8]; var integer i; str s; function f(@integer x str y) : "
       "boolean;"
       " var integer k; code x = k; return(y == y); endfunction; code if f(i, s) then endif;"
       " endmodule."},
      {"module with parameters and result",
       "module m(integer p @real q) : integer; code q = p; return(p * 2); endmodule."},
      {"case-insensitive names", "MODULE M; VAR Integer I; CODE i = 1; I = Trunc(Abs(1.0)); "
                                 "ENDMODULE."},
  };
  for (const auto& [what, source] : cases) {
    QELi_close();
    start();
    // Catching the error inside the loop turns it into a failure that names the case, and the
    // remaining sources are still compiled.
    try {
      EXPECT_GE(compileText(source), 0) << what;
    } catch (const QelScriptError& error) {
      ADD_FAILURE() << what << ": " << error.what();
    }
  }
}

// Three names get the values 0, 1 and 2, so the last constant equals the type's maxValue. The
// constant and the type name must share one type object, not two equal ones.
TEST_F(QelParserTest, EnumerationConstantsCountFromZero) {
  int32_t handle = compileText("module m; type t = (one, two, three); code endmodule.");
  _SymTableNode* table = moduleNode(handle)->defnData.routine.symTable;
  _SymTableNode* third = searchSymTable("three", table);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->defnData.constant.integer, 2);
  EXPECT_EQ(third->typePtr->maxValue, 2);
  EXPECT_EQ(searchSymTable("t", table)->typePtr, third->typePtr);
}

// The definition gives only the name, so parameters and result type have to come from the forward
// declaration, while the locals and the code come from the definition.
TEST_F(QelParserTest, ForwardDefinitionKeepsDeclaredSignature) {
  int32_t handle = compileText("module m; function f(integer x @real y) : integer; forward;\n"
                               "function f; var integer k; code return(x); endfunction;\n"
                               "code endmodule.");
  _SymTableNode* f = functionOf(handle, "f");
  ASSERT_NE(f, nullptr);
  const auto& routine = f->defnData.routine;
  EXPECT_EQ(routine.key, routineDeclared);
  EXPECT_EQ(routine.paramCount, 2);
  EXPECT_EQ(f->typePtr, IntegerTypePtr);
  // The lines below dereference params, so the test stops here if the list is missing.
  ASSERT_NE(routine.params, nullptr);
  EXPECT_EQ(routine.params->next->defnKey, dfnReferenceParameter);
  // Frame: 4 header cells, then the parameters, then the locals.
  EXPECT_EQ(routine.params->defnData.data.slot, 4);
  // A reference parameter takes one cell like a value parameter, so with x in 4 and y in 5 the
  // first local, k, lands in 6.
  EXPECT_EQ(routine.params->next->defnData.data.slot, 5);
  ASSERT_NE(routine.locals, nullptr);
  EXPECT_EQ(routine.locals->defnData.data.slot, 6);
  EXPECT_NE(routine.code, nullptr);
}

// A call to a function that never gets a body still compiles; the key keeps the forward state and
// does not become routineDeclared.
TEST_F(QelParserTest, ForwardWithoutDefinitionKeepsForwardKey) {
  int32_t handle = compileText("module m; function f; forward; code f; endmodule.");
  EXPECT_EQ(functionOf(handle, "f")->defnData.routine.key, routineForward);
}

// Three kinds of storage are numbered apart. Ordinary variables start at 4, after the frame
// header; static ones count from 0 in the module's own list; eternal ones count from 0 at the
// bottom of the stack. Declaring a static between i and w therefore leaves no gap.
TEST_F(QelParserTest, StorageSlotsAndFrameSize) {
  int32_t handle =
      compileText("module m; var integer i; static integer s; char[6] w; static real[3] v;\n"
                  "eternal char[5] e; eternal integer n; code endmodule.");
  _SymTableNode* module = moduleNode(handle);
  _SymTableNode* table = module->defnData.routine.symTable;
  EXPECT_EQ(searchSymTable("i", table)->defnData.data.slot, 4);
  EXPECT_EQ(searchSymTable("w", table)->defnData.data.slot, 5);
  EXPECT_EQ(searchSymTable("s", table)->defnData.data.slot, 0);
  EXPECT_EQ(searchSymTable("v", table)->defnData.data.slot, 1);
  // The result is 10: four header cells plus six, which equals the number of variables declared
  // above, i, s, w, v, e and n, although only i and w are checked for frame slots.
  EXPECT_EQ(module->defnData.routine.frameSize, 4 + 6);
  // Eternal names live in the global tree and take the lowest stack cells.
  _SymTableNode* e = searchSymTable("e", SymTableDisplay[0]);
  _SymTableNode* n = searchSymTable("n", SymTableDisplay[0]);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(searchSymTable("e", table), nullptr);
  EXPECT_EQ(e->level, 0);
  EXPECT_EQ(e->defnData.data.slot, 0);
  EXPECT_EQ(n->defnData.data.slot, 1);
  EXPECT_EQ(stack[1].integer, 0);
  // An eternal array keeps an address in its cell and its contents elsewhere, so the address is
  // resolved first. The length is passed to std::string because the five bytes are expected to be
  // zero.
  auto* block = static_cast<const char*>(qelStackAddress(stack[0].address));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::string(block, 5), std::string(5, '\0'));

  const ModuleEntry& entry = ModuleRegistry[handle];
  ASSERT_EQ(entry.numStaticVars, 2);
  // A static scalar has size 0 in this list because its value fits in its cell; only arrays need
  // extra bytes.
  EXPECT_EQ(entry.sizeStaticVars[0], 0);
  EXPECT_EQ(entry.sizeStaticVars[1], 12);
  // Two cells of 4 bytes plus 12 bytes for the three reals of v give 20.
  EXPECT_EQ(entry.totalSizeStaticVars, 4 * 2 + 12);
}

} // namespace
