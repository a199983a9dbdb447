// The sample skirmish's brains call the game routines with the battle's own ids and positions;
// each family's calls, arguments and results are compared with a recorded trace, so a change
// in what a routine answers shows up as a line that differs. IRONVALE_UPDATE_GOLDEN=1 rewrites
// the traces.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "../support/GoldenText.h"
#include "SampleBattle.h"
#include "qel/QelRoutines.h"
#include "qel/QelRun.h"

namespace {

// The family of each game routine key, as the routines are grouped.
const char* familyOf(int32_t key) {
  static const std::map<int32_t, const char*> families = [] {
    std::map<int32_t, const char*> table;
    for (int32_t key : {23,  25,  47,  106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                        132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 147,
                        150, 160, 161, 162, 164, 165, 169, 170, 173, 174, 175, 176, 177, 178})
      table[key] = "objects";
    for (int32_t key :
         {19, 22, 24, 26, 27, 28, 29, 30, 31, 32, 40, 41, 42, 43, 44, 45, 46, 48,  49, 50,
          51, 52, 53, 54, 55, 56, 57, 62, 63, 64, 72, 73, 74, 77, 78, 79, 80, 102, 130})
      table[key] = "pilots";
    for (int32_t key : {20,  21,  104, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
                        128, 129, 131, 155, 156, 157, 163, 166, 167, 168, 179, 182, 183, 184,
                        185, 186, 187, 188, 193, 194, 195, 196, 197, 198, 199, 200})
      table[key] = "mission";
    for (int32_t key : {101, 145, 146, 148, 149, 151, 152, 153, 154, 189, 190, 192})
      table[key] = "damage";
    for (int32_t key : {81, 83, 84, 85, 86, 89, 90, 91, 92, 97, 103, 171, 172, 180, 181, 191})
      table[key] = "orders";
    return table;
  }();
  auto found = families.find(key);
  return found != families.end() ? found->second : "other";
}

std::map<std::string, std::ostringstream>& traces() {
  static std::map<std::string, std::ostringstream> byFamily;
  return byFamily;
}

int32_t traceFrame = 0;

// One line per call: frame, routine name, the scalar arguments (arrays as their first
// lengths) and the result.
void record(int32_t key, const QelRunArgs& args, const StackItem& result) {
  const QelRoutineSignature* signature = findRoutineSignature(key);
  std::ostringstream& out = traces()[familyOf(key)];
  out << traceFrame << ' ' << (signature ? signature->name : "?") << '(';
  for (int32_t i = 0; i < args.count; ++i) {
    if (i > 0)
      out << ',';
    if (args.data[i] != nullptr) {
      out << '[' << args.length[i] << ']';
      continue;
    }
    char text[32];
    if (args.isReal[i])
      std::snprintf(text, sizeof text, "%.3f", static_cast<double>(args.real(i)));
    else
      std::snprintf(text, sizeof text, "%d", args.integer(i));
    out << text;
  }
  out << ')';
  if (signature != nullptr && signature->result != qelNone) {
    char text[32];
    if (signature->result == qelReal)
      std::snprintf(text, sizeof text, "%.3f", static_cast<double>(result.real));
    else
      std::snprintf(text, sizeof text, "%d", result.integer);
    out << " = " << text;
  }
  out << '\n';
}

TEST(QelBattleTrace, EachFamilyAnswersTheSkirmishAsRecorded) {
  traces().clear();
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle, 5), 0);
  QelRoutineObserver previous = setQelRoutineObserver(record);
  for (traceFrame = 0; traceFrame < 600 && battle.outcome() == battleGoesOn; ++traceFrame)
    battle.step();
  setQelRoutineObserver(previous);
  battle.end();
  for (const char* family : {"objects", "pilots", "mission", "damage", "orders"})
    EXPECT_TRUE(testsupport::matchesGoldenText("ai/golden", std::string("qel-") + family,
                                               traces()[family].str()));
  EXPECT_EQ(traces()["other"].str(), "");
}

} // namespace
