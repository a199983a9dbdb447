/*
 * Checks the table of built-in routines from two sides: keys, names and run entries by direct
 * lookup, and argument signatures by generating small modules and compiling them. A signature
 * letter is turned into a fitting or an unfitting variable, the variables are joined to an
 * argument list, and the call is wrapped in a module that declares them. The table tests loop over
 * qelRoutineTable, so a new row is covered without a new case, though the expected count of 195
 * has to change with it. Compile checks compare one error code per source, with -1 meaning that it
 * compiled.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "QelCompileFixture.h"
#include "qel/QelRoutineFamilies.h"
#include "qel/QelRoutines.h"
#include "qel/QelRun.h"

namespace {

// rightArgument and wrongArgument answer with these names, so a renamed or retyped variable here
// changes what the generated calls test.
const char* const declarations = "var integer i; real r; boolean b; char c; char[20] s;\n"
                                 "integer[10] ia; real[10] ra;\n";

// An argument of the kind the signature letter asks for.
std::string rightArgument(char kind) {
  switch (kind) {
  case qelArg::integer:
  case qelArg::integerVariable:
    return "i";
  case qelArg::real:
  case qelArg::realVariable:
    return "r";
  case qelArg::boolean:
    // A number parameter takes integers as well as reals, as trunc(3) and trunc(2.5) show further
    // down, so the integer variable is enough here.
    return "b";
  case qelArg::number:
    return "i";
  case qelArg::string:
    return "\"ab\"";
  case qelArg::text:
    return "c";
  case qelArg::stringVariable:
    return "s";
  case qelArg::integerArray:
    return "ia";
  case qelArg::realArray:
    return "ra";
  default:
    return "?";
  }
}

// A variable of a type the letter refuses.
std::string wrongArgument(char kind) {
  switch (kind) {
  case qelArg::integer:
  case qelArg::integerVariable:
  case qelArg::realArray:
    // The three letters share this branch, yet an integer array has to be offered where a real
    // array is wanted, and a plain real where an integer is.
    return kind == qelArg::realArray ? "ia" : "r";
  case qelArg::real:
  case qelArg::realVariable:
  case qelArg::boolean:
  case qelArg::string:
    return "i";
  case qelArg::number:
  case qelArg::text:
    // Integers and reals both fit a number parameter, and print takes a char or a string as well,
    // so a boolean is what remains to be refused.
    return "b";
  case qelArg::stringVariable:
  case qelArg::integerArray:
    return "ra";
  default:
    return "?";
  }
}

std::string call(const QelRoutineSignature& routine, const std::string& arguments) {
  return std::string(routine.name) + arguments;
}

// With replace left at -1 no position matches and the whole list fits. For an integer and a real
// the result is "(i, r)"; replacing position 1 with "i" gives "(i, i)". Empty kinds give "()".
std::string argumentList(const char* kinds, int replace = -1, const std::string& with = "") {
  std::string list = "(";
  for (size_t i = 0; kinds[i]; ++i) {
    if (i)
      list += ", ";
    list += static_cast<int>(i) == replace ? with : rightArgument(kinds[i]);
  }
  return list + ")";
}

std::string module(const std::string& statements) {
  return std::string("module m;\n") + declarations + "code\n" + statements + "\nendmodule.\n";
}

class QelRoutinesTest : public QelCompileFixture {
protected:
  // Closing and restarting the compiler keeps symbols and error state of one source from reaching
  // the next, which matters in loops where nearly every source fails.
  int32_t freshError(const std::string& text, std::string* report = nullptr) {
    QELi_close();
    start();
    return errorOf(text, report);
  }
};

TEST_F(QelRoutinesTest, TableHoldsEveryKeyOnce) {
  EXPECT_EQ(qelRoutineCount, 195);
  std::set<int32_t> keys;
  std::set<std::string> names;
  for (int32_t i = 0; i < qelRoutineCount; ++i) {
    keys.insert(qelRoutineTable[i].key);
    names.insert(qelRoutineTable[i].name);
    // Comparing addresses also catches a doubled key, since the lookup could return just one of
    // the two rows.
    EXPECT_EQ(findRoutineSignature(qelRoutineTable[i].key), &qelRoutineTable[i]);
  }
  EXPECT_EQ(keys.size(), 195u);
  EXPECT_EQ(names.size(), 195u);
  for (int32_t key : {0, 1, 65, 66, 82, 96, 201, -1})
    EXPECT_EQ(findRoutineSignature(key), nullptr) << key;
}

// Every named game routine runs through its family, reserved ones have no run entry, and a test
// double put in a key's place gives way to the family's routine again.
TEST_F(QelRoutinesTest, EveryGameRoutineRunsThroughItsFamily) {
  for (int32_t i = 0; i < qelRoutineCount; ++i) {
    const QelRoutineSignature& routine = qelRoutineTable[i];
    if (routine.key < 16)
      continue;
    const bool reserved = (routine.flags & routineReserved) != 0;
    EXPECT_EQ(qelFamilyRoutine(routine.key) != nullptr, !reserved) << routine.name;
    EXPECT_EQ(qelRunFunction(routine.key), qelFamilyRoutine(routine.key)) << routine.name;
  }
  QelRunFunction stand = [](const QelRunArgs&, StackItem& result) { result.integer = 7; };
  QelRunFunction family = qelRunFunction(111);
  // Setting a run function answers the one that was in effect before. Passing null takes the
  // double out, and the family's routine shows through again.
  EXPECT_EQ(setQelRunFunction(111, stand), family);
  EXPECT_EQ(setQelRunFunction(111, nullptr), stand);
  EXPECT_EQ(qelRunFunction(111), family);
  EXPECT_EQ(setQelRunFunction(58, stand), nullptr) << "setmode is reserved";
  EXPECT_EQ(qelRunFunction(58), nullptr);
}

TEST_F(QelRoutinesTest, EveryNameEntersTheGlobalScopeWithItsKey) {
  for (int32_t i = 0; i < qelRoutineCount; ++i) {
    const QelRoutineSignature& routine = qelRoutineTable[i];
    _SymTableNode* node = searchSymTable(routine.name, SymTableDisplay[0]);
    // An assertion that ends the test is needed here because the following lines read through
    // node.
    ASSERT_NE(node, nullptr) << routine.name;
    EXPECT_EQ(node->defnKey, dfnFunction) << routine.name;
    EXPECT_EQ(node->defnData.routine.key, routine.key) << routine.name;
    // The node carries neither result type nor parameter count, even for routines whose table row
    // has both; the key is the link to that row.
    EXPECT_EQ(node->typePtr, nullptr) << routine.name;
    EXPECT_EQ(node->defnData.routine.paramCount, 0) << routine.name;
  }
}

// One module calls every routine with a fitting argument list, as a statement and, for the
// functions, inside an expression of the result's type.
TEST_F(QelRoutinesTest, EveryRoutineCompilesWithFittingArguments) {
  std::string statements;
  for (int32_t i = 0; i < qelRoutineCount; ++i) {
    const QelRoutineSignature& routine = qelRoutineTable[i];
    // What return accepts depends on the routine being compiled, so it has a test of its own.
    if (routine.key == rkReturn)
      continue;
    // A routine without arguments is written as its bare name, because an empty pair of
    // parentheses is an error. This covers both a null and an empty signature.
    std::string use = routine.arguments && *routine.arguments
                          ? call(routine, argumentList(routine.arguments))
                          : routine.name;
    statements += use + ";\n";
    const char* target = routine.result == qelInteger   ? "i"
                         : routine.result == qelReal    ? "r"
                         : routine.result == qelBoolean ? "b"
                                                        : nullptr;
    if (target)
      statements += std::string(target) + " = " + use + ";\n";
  }
  // print and concat as statements generate nothing by default; switched on they are code.
  statements +=
      "#print_on\n#stringfuncs_on\n#assert_on\nprint(s); concat(s, 1.5); assert(b, 1, s);\n";
  try {
    EXPECT_GE(compileText(module(statements)), 0);
  } catch (const QelScriptError& error) {
    FAIL() << error.what();
  }
}

TEST_F(QelRoutinesTest, ArgumentOfAnotherTypeIsIncompatible) {
  for (int32_t i = 0; i < qelRoutineCount; ++i) {
    const QelRoutineSignature& routine = qelRoutineTable[i];
    // A null signature is not the same as an empty one: null rows are left out here, while an
    // empty string means that the routine takes no arguments and gives the loop below nothing to
    // do.
    if (!routine.arguments || routine.key == rkReturn)
      continue;
    // One position at a time is spoiled while the others fit, so the error must come from that
    // argument.
    for (int position = 0; routine.arguments[position]; ++position) {
      char kind = routine.arguments[position];
      std::string source = module(
          call(routine, argumentList(routine.arguments, position, wrongArgument(kind))) + ";");
      std::string report;
      EXPECT_EQ(freshError(source, &report), seIncompatibleTypes)
          << routine.name << " argument " << position << ": " << report;
    }
  }
}

TEST_F(QelRoutinesTest, WrongArgumentCountShowsInThePunctuation) {
  for (int32_t i = 0; i < qelRoutineCount; ++i) {
    const QelRoutineSignature& routine = qelRoutineTable[i];
    if (!routine.arguments || routine.key == rkReturn)
      continue;
    std::string kinds = routine.arguments;
    if (kinds.empty()) {
      EXPECT_EQ(freshError(module(call(routine, "();"))), seWrongNumberOfParameters)
          << routine.name;
      continue;
    }
    EXPECT_EQ(freshError(module(std::string(routine.name) + ";")), seWrongNumberOfParameters)
        << routine.name;
    std::string more = argumentList(kinds.c_str());
    // The extra argument goes in just before the closing parenthesis, turning "(i)" into "(i, 1)".
    // The compiler has read its last parameter by then and wants the parenthesis, so the surplus
    // shows up as a missing one.
    more.insert(more.size() - 1, ", 1");
    EXPECT_EQ(freshError(module(call(routine, more) + ";")), seMissingRightParen) << routine.name;
    // With one parameter, dropping it would leave "()" and no place for a comma. With two, "(i)"
    // ends where the comma should follow.
    if (kinds.size() > 1) {
      kinds.pop_back();
      EXPECT_EQ(freshError(module(call(routine, argumentList(kinds.c_str())) + ";")),
                seMissingComma)
          << routine.name;
    }
  }
}

struct SnippetCase {
  const char* statements;
  int32_t error; // -1: compiles
};

// Parameters that are written to need something assignable: ia[2] will do for getcontactstatus,
// the literal 3 will not. An array parameter wants the whole array, so ia[1] is refused by
// getcontacts. Results are checked too: getpilotwounds gives a real, which cannot go into i.
TEST_F(QelRoutinesTest, ArgumentRulesOfSingleRoutines) {
  const SnippetCase cases[] = {
      {"i = getmodulehandle;", -1},
      {"i = getmodulehandle();", seWrongNumberOfParameters},
      {"r = abs(3);", seIncompatibleTypes},
      {"r = abs(3.0) + sqrt(3) + sqrt(2.0); i = trunc(3) + trunc(2.5);", -1},
      {"print(\"text\"); print(i); print(r); print(c); print(s);", -1},
      {"print(b);", seIncompatibleTypes},
      {"setmode(1); getmodulename; setmodulename(\"xy\");", -1},
      // A one-character literal is a char, not a string.
      {"setmodulename(\"x\");", seIncompatibleTypes},
      {"retreat; ordertraversepath; setmoverbehavior;", -1},
      {"retreat(1);", seUnexpectedToken},
      {"i = GetTarget(1); PRINT(i); i = getPilotWounds(1);", seIncompatibleAssignment},
      {"r = getpilotwounds(1); setpilotwounds(1, 2);", -1},
      {"settimer(7, 10); settimer(7, 10.0); i = settimer(6, r);", -1},
      {"i = getcontactstatus(3);", seInvalidReferenceParameter},
      {"i = getcontactstatus(ia[2]); i = getcontactrelativeposition(r, ra[1]);", -1},
      {"i = getcontacts(ia[1], 1, 2);", seIncompatibleTypes},
      {"concat(\"ab\", 1);", seInvalidReferenceParameter},
      {"concat(s, \"more\"); concat(s, c); i = concat(s, 12);", -1},
      {"i = abs(1.0;", seMissingRightParen},
      {"i = abs 1.0;", seWrongNumberOfParameters},
  };
  for (const SnippetCase& c : cases) {
    std::string report;
    EXPECT_EQ(freshError(module(c.statements), &report), c.error) << c.statements << "\n" << report;
  }
}

TEST_F(QelRoutinesTest, ReturnMatchesTheRoutineBeingCompiled) {
  const SnippetCase cases[] = {
      {"function p; code return; endfunction;", -1},
      {"function p; code return(1); endfunction;", seIncompatibleTypes},
      {"function f : integer; code return(1); endfunction;", -1},
      {"function f : integer; code return; endfunction;", seWrongNumberOfParameters},
      {"function f : integer; code return(1.5); endfunction;", seIncompatibleTypes},
      {"function f : real; code return(1.5); return(r); endfunction;", -1},
      {"function f : boolean; code return(b == true); endfunction;", -1},
  };
  for (const SnippetCase& c : cases) {
    // The function stands between the declarations and an empty module body, so its return
    // statements can use the module's r and b.
    std::string source =
        std::string("module m;\n") + declarations + c.statements + "\ncode endmodule.";
    std::string report;
    EXPECT_EQ(freshError(source, &report), c.error) << c.statements << "\n" << report;
  }
  // At module level `return` follows the module's own result type.
  EXPECT_EQ(freshError("module m : integer; code return(3); endmodule."), -1);
  EXPECT_EQ(freshError("module m; code return(3); endmodule."), seIncompatibleTypes);
}

} // namespace
