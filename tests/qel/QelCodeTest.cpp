#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelCompileFixture.h"
#include "qel/QelCode.h"
#include "qel/QelScanner.h"
#include "qel/QelToken.h"

namespace {

class QelCodeTest : public QelCompileFixture {
protected:
  // Reads a segment element by element with the interpreter's reading operations.
  struct Reader {
    explicit Reader(const std::vector<uint8_t>& code) : start(code.data()) {
      codeSegmentPtr = start;
    }
    TokenCodeType next() {
      getCodeToken();
      return codeToken;
    }
    size_t at(const uint8_t* p) const { return static_cast<size_t>(p - start); }
    size_t here() const { return at(codeSegmentPtr); }
    const uint8_t* start;
  };

  // The segment as readable elements, node references replaced by the nodes' names.
  static std::vector<std::string> elements(const std::vector<uint8_t>& code) {
    std::vector<std::string> out;
    for (size_t at : tokenPositions(code, false)) {
      std::string element = tokenText(code[at]);
      if (code[at] == tkIdentifier || code[at] == tkNumber || code[at] == tkString)
        element += std::string(" ") +
                   qelNodeAt(static_cast<QelNodeRef>(readCodeLong(&code[at + 1])))->name;
      else if (code[at] == tkAddressMarker)
        element += " " + std::to_string(readCodeLong(&code[at + 1]));
      out.push_back(element);
    }
    return out;
  }

  // Index of the first occurrence of `token` read as a token (not inside a field).
  static std::vector<size_t> tokenPositions(const std::vector<uint8_t>& code, bool debugInfo) {
    std::vector<size_t> positions;
    size_t at = 0;
    while (at < code.size()) {
      positions.push_back(at);
      uint8_t token = code[at];
      if (token == tkStatementMarker)
        at += debugInfo ? 6 : 1;
      else if (token == tkAddressMarker || token == tkIdentifier || token == tkNumber ||
               token == tkString)
        at += 5;
      else if (token == tkEndswitch)
        at += 1 + 4 + 8 * static_cast<size_t>(readCodeLong(&code[at + 1]));
      else
        at += 1;
    }
    return positions;
  }
};

// x = 1; if x == 1 then x = 2; endif; as the bytes of a module body, byte for byte.
class QelCodeWorkedExample : public QelCodeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QelCodeWorkedExample, BodyIsByteExact) {
  bool debugInfo = GetParam();
  QELi_close();
  QelEngineLimits limits;
  limits.debugInfo = debugInfo;
  start(limits);
  int32_t handle = compileText("module m;\n"
                               "var integer x;\n"
                               "code\n"
                               "x = 1;\n"
                               "if x == 1 then\n"
                               "  x = 2;\n"
                               "endif;\n"
                               "endmodule.\n");
  QelNodeRef x = refOf("x"), one = refOf("1"), two = refOf("2");

  CodeBytes expected;
  expected.token(tkCode);
  expected.statement(debugInfo, 4).node(tkIdentifier, x).token(tkEqual).node(tkNumber, one);
  expected.token(tkSemicolon);
  expected.statement(debugInfo, 5).token(tkIf).token(tkAddressMarker);
  size_t field = expected.size();
  expected.longValue(0); // fixed below
  expected.node(tkIdentifier, x).token(tkEqualEqual).node(tkNumber, one).token(tkThen);
  expected.statement(debugInfo, 6).node(tkIdentifier, x).token(tkEqual).node(tkNumber, two);
  expected.token(tkSemicolon);
  size_t endif = expected.size();
  expected.token(tkEndif).token(tkSemicolon).token(tkEndmodule).token(tkPeriod);
  // The target is the field's address plus the offset minus 1: the "endif" token.
  int32_t offset = static_cast<int32_t>(endif - field + 1);
  for (int i = 0; i < 4; ++i)
    expected.bytes[field + i] = static_cast<uint8_t>(offset >> (8 * i));

  EXPECT_EQ(bodyOf(handle), expected.bytes);
  if (!debugInfo) {
    EXPECT_EQ(offset, 30); // the distance the example's byte list implies
  }
}

INSTANTIATE_TEST_SUITE_P(QelCode, QelCodeWorkedExample, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "With" : "Without"; });

TEST_F(QelCodeTest, MarkersReadBackLineAndIncludedFileNumber) {
  QELi_close();
  QelEngineLimits limits;
  limits.debugInfo = true;
  start(limits);
  add("part.qel", "x = 2;\n");
  int32_t handle = compileText("module m;\nvar integer x;\ncode\nx = 1;\n#include \"part.qel\"\n"
                               "x = 3;\nendmodule.\n");
  std::vector<uint8_t> code = bodyOf(handle);
  Reader reader(code);
  std::vector<std::pair<int32_t, int32_t>> markers; // (file, line)
  for (TokenCodeType token = reader.next(); reader.here() <= code.size() && token != tkEndmodule;
       token = reader.next()) {
    if (token == tkStatementMarker) {
      int32_t line = getCodeStatementMarker();
      markers.emplace_back(FileNumber, line);
    } else if (token == tkIdentifier || token == tkNumber) {
      getCodeSymTableNodePtr();
    }
  }
  std::vector<std::pair<int32_t, int32_t>> expected = {{0, 4}, {1, 1}, {0, 6}};
  EXPECT_EQ(markers, expected);
  EXPECT_STREQ(ModuleRegistry[handle].sourceFiles[1], "part.qel");
}

TEST_F(QelCodeTest, WithoutDebugInfoMarkersAreOneByteAndReadNoLine) {
  int32_t handle = compileText("module m; var integer x; code x = 1; endmodule.");
  std::vector<uint8_t> code = bodyOf(handle);
  Reader reader(code);
  ASSERT_EQ(reader.next(), tkCode);
  ASSERT_EQ(reader.next(), tkStatementMarker);
  EXPECT_EQ(getCodeStatementMarker(), -1);
  EXPECT_EQ(reader.next(), tkIdentifier); // nothing of the marker was skipped
  EXPECT_EQ(getCodeSymTableNodePtr(), qelNodeAt(refOf("x")));
}

// Every address marker points at the token where execution goes on.
TEST_F(QelCodeTest, JumpTargetsLandOnTheirTokens) {
  struct Case {
    const char* statement;
    TokenCodeType keyword;      // the statement whose marker is checked
    TokenCodeType target;       // the token found at the target
    TokenCodeType beforeTarget; // the byte in front of it (0: not checked)
  };
  const Case cases[] = {
      {"if b then x = 1; endif;", tkIf, tkEndif, tkSemicolon},
      {"if b then x = 1; else x = 2; endif;", tkIf, tkElse, tkSemicolon},
      {"while b do x = 1; endwhile;", tkWhile, tkSemicolon, tkEndwhile},
      {"for x = 1 to 3 do b = false; endfor;", tkFor, tkSemicolon, tkEndfor},
      {"switch x case 1: b = true; endcase; endswitch;", tkSwitch, tkEndswitch, tkBadToken},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    std::string name = "m" + std::to_string(n++);
    int32_t handle = compileText("module " + name + "; var integer x; boolean b; code " +
                                     c.statement + " endmodule.",
                                 name + ".qel");
    std::vector<uint8_t> code = bodyOf(handle);
    Reader reader(code);
    const uint8_t* target = nullptr;
    while (reader.here() < code.size()) {
      TokenCodeType token = reader.next();
      if (token == c.keyword) {
        reader.next();
        target = getCodeAddressMarker();
        break;
      }
      if (token == tkIdentifier || token == tkNumber)
        getCodeSymTableNodePtr();
    }
    ASSERT_NE(target, nullptr);
    size_t at = reader.at(target);
    ASSERT_LT(at, code.size());
    EXPECT_EQ(code[at], c.target);
    if (c.beforeTarget != tkBadToken) {
      EXPECT_EQ(code[at - 1], c.beforeTarget);
    }
  }
}

TEST_F(QelCodeTest, ElseMarkerPointsAtEndif) {
  int32_t handle =
      compileText("module m; var boolean b; code if b then b = false; else b = true; endif; "
                  "endmodule.");
  std::vector<uint8_t> code = bodyOf(handle);
  std::vector<size_t> positions = tokenPositions(code, false);
  for (size_t at : positions) {
    if (code[at] != tkElse)
      continue;
    ASSERT_EQ(code[at + 1], tkAddressMarker);
    size_t target = at + 2 + static_cast<size_t>(readCodeLong(&code[at + 2])) - 1;
    ASSERT_LT(target, code.size());
    EXPECT_EQ(code[target], tkEndif);
    return;
  }
  FAIL() << "no else in the code";
}

// Three branches of two labels each: a table of six labels in source order, each branch offset
// at its branch's first statement, each branch's closing marker after the whole switch.
TEST_F(QelCodeTest, SwitchTableKeepsSourceOrder) {
  int32_t handle = compileText("module m;\n"
                               "var integer x, y;\n"
                               "code\n"
                               "switch x\n"
                               "case 7, 3: y = 1; endcase;\n"
                               "case -2, 9: y = 2; endcase;\n"
                               "case 5, 0: y = 3; endcase;\n"
                               "endswitch;\n"
                               "y = 4;\n"
                               "endmodule.\n");
  std::vector<uint8_t> code = bodyOf(handle);
  std::vector<size_t> positions = tokenPositions(code, false);

  size_t endswitch = 0, afterSwitch = 0;
  std::vector<size_t> branchEnds; // the address markers after "endcase" ";"
  for (size_t i = 0; i < positions.size(); ++i) {
    size_t at = positions[i];
    if (code[at] == tkEndswitch) {
      endswitch = at;
      afterSwitch = positions[i + 1];
    }
    if (code[at] == tkAddressMarker && i >= 2 && code[positions[i - 1]] == tkSemicolon &&
        code[positions[i - 2]] == tkEndcase)
      branchEnds.push_back(at);
  }
  ASSERT_NE(endswitch, 0u);
  ASSERT_EQ(branchEnds.size(), 3u);

  // The switch's own marker targets "endswitch".
  ASSERT_EQ(code[positions[1]], tkStatementMarker);
  size_t switchMarker = positions[3];
  ASSERT_EQ(code[switchMarker], tkAddressMarker);
  EXPECT_EQ(switchMarker + 1 + readCodeLong(&code[switchMarker + 1]) - 1, endswitch);

  // Branch closings all go to the token after the table.
  for (size_t marker : branchEnds)
    EXPECT_EQ(marker + 1 + readCodeLong(&code[marker + 1]) - 1, afterSwitch);
  EXPECT_EQ(code[afterSwitch], tkSemicolon);

  // The table: values in source order, each branch at a statement that assigns 1, 2 or 3.
  size_t table = endswitch + 1;
  ASSERT_EQ(readCodeLong(&code[table]), 6);
  const int32_t values[] = {7, 3, -2, 9, 5, 0};
  const char* branchValue[] = {"1", "1", "2", "2", "3", "3"};
  for (int i = 0; i < 6; ++i) {
    size_t entry = table + 4 + 8 * static_cast<size_t>(i);
    EXPECT_EQ(readCodeLong(&code[entry]), values[i]);
    size_t field = entry + 4;
    size_t branch = field + static_cast<size_t>(readCodeLong(&code[field])) - 1;
    ASSERT_LT(branch + 12, code.size());
    EXPECT_EQ(code[branch], tkStatementMarker) << "label " << values[i];
    // marker, y, node, "=", number and its node: the literal assigned in that branch
    EXPECT_EQ(code[branch + 7], tkNumber);
    EXPECT_EQ(static_cast<QelNodeRef>(readCodeLong(&code[branch + 8])), refOf(branchValue[i]));
  }
}

TEST_F(QelCodeTest, BodyReachingTheBufferReserveOverflows) {
  QELi_close();
  QelEngineLimits limits;
  limits.codeBlockSize = 160; // 60 bytes usable
  start(limits);
  // Each "x = 1;" is 13 bytes: four fit, the fifth reaches the reserve.
  std::string fits = "module a; var integer x; code x = 1; x = 1; x = 1; x = 1; endmodule.";
  EXPECT_GE(compileText(fits, "a.qel"), 0);
  std::string report;
  EXPECT_EQ(errorOf("module b; var integer x; code x = 1; x = 1; x = 1; x = 1; x = 1; endmodule.",
                    &report),
            seCodeSegmentOverflow);
  EXPECT_NE(report.find("Code segment overflow"), std::string::npos);
}

// A print switched off generates nothing, even as the last statement of a then-part written
// without ";".
TEST_F(QelCodeTest, DisabledCallLeavesNoTrace) {
  int32_t with = compileText("module a; var integer x; code\n"
                             "if x == 1 then x = 2; print(x) endif;\n"
                             "print(\"first\"); x = 3;\nendmodule.",
                             "a.qel");
  int32_t without = compileText("module b; var integer x; code\n"
                                "if x == 1 then x = 2; endif;\n"
                                "; x = 3;\nendmodule.", // the ";" that ended the print call
                                "b.qel");
  // Each module has nodes of its own: compare the elements with nodes by name.
  EXPECT_EQ(elements(bodyOf(with)), elements(bodyOf(without)));
}

TEST_F(QelCodeTest, DumpDescribesEveryElementAndStopsAtTheEnd) {
  int32_t handle = compileText("module m; var integer x; code switch x case 1: x = 2; endcase; "
                               "endswitch; endmodule.");
  std::vector<uint8_t> code = bodyOf(handle);
  std::string text;
  auto sink = [](const char* line, void* context) {
    *static_cast<std::string*>(context) += std::string(line) + "\n";
  };
  dumpCodeSegment(code.data(), static_cast<uint32_t>(code.size()), false, sink, &text);
  for (const char* part : {"code", "statement", "jump ->", "{IDENTIFIER} x", "{NUMBER} 1",
                           "case table, 1 labels", "case 1 ->", "endmodule"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

  // Cut anywhere, the dump neither reads past the end nor loops.
  for (size_t cut = 0; cut < code.size(); ++cut) {
    std::vector<uint8_t> part(code.begin(), code.begin() + static_cast<long>(cut));
    std::string ignored;
    dumpCodeSegment(part.data(), static_cast<uint32_t>(part.size()), true, sink, &ignored);
  }
}

} // namespace
