// Scripts that call the game routines with arbitrary ids, counts, reals and array lengths, run
// as a brain of a unit of the sample skirmish (the generator's data folder named by
// IRONVALE_SAMPLE_DATA), with frames of the battle between them so that what the calls changed
// is updated. Fatal answers and script errors are expected; crashes, reads or writes outside a
// script's arrays and use of removed objects are findings. The battle starts afresh every few
// inputs, since the compiled modules stay with the script engine until it closes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "ai/VornRider.h"
#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelInterpreter.h"
#include "qel/QelRoutines.h"
#include "qel/QelSource.h"
#include "world/GameObject.h"

namespace {

struct FailureThrown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwFailure(uint32_t, const char* line) { throw FailureThrown(line); }

// Reads the input a byte at a time; zeros once it runs out.
class Bytes {
public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  bool done() const { return at_ >= size_; }
  int32_t next32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value = value << 8 | next();
    return static_cast<int32_t>(value);
  }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

constexpr int32_t arraysPerKind = 4;

// Left running at exit: the world's statics go before any destructor here could run.
Battle* battle = nullptr;
int32_t runsOnThisBattle = 0;
int32_t moduleNumber = 0;

bool startBattle() {
  const char* folder = std::getenv("IRONVALE_SAMPLE_DATA");
  if (folder == nullptr)
    return false;
  battle = new Battle;
  BattleOptions options;
  options.folder = folder;
  options.file = "skirmish";
  options.seed = 5;
  std::string failure;
  try {
    if (battle->start(options, failure) == 0)
      return true;
  } catch (const FailureThrown&) {
  }
  std::fprintf(stderr, "the sample skirmish does not start: %s\n", failure.c_str());
  std::abort();
}

// An id worth trying: the current object, nothing, lances and sides at their edges, the
// battle's part ids and beyond, or any 32-bit number.
std::string anId(Bytes& in) {
  static const int32_t fixed[] = {-1,  0,   1,   5,   32,  33,  164, 165, 196,  329,       360,
                                  361, 499, 500, 501, 502, 503, 511, 512, 4096, 2147483647};
  const uint8_t pick = in.next();
  if (pick < 96)
    return std::to_string(fixed[pick % (sizeof fixed / sizeof fixed[0])]);
  if (pick < 224 && battle->partIds.size() > 1) {
    const size_t part = 1 + pick % (battle->partIds.size() - 1);
    return std::to_string(battle->partIds[part]);
  }
  const int32_t any = in.next32();
  return any == INT32_MIN ? "-2147483647" : std::to_string(any);
}

std::string aReal(Bytes& in) {
  static const char* const fixed[] = {"0.0",  "2.5",    "-2.5",         "0.5",   "100.0",
                                      "-1.0", "1.0e30", "-1.0e30",      "360.0", "1000000.0",
                                      "6.0",  "255.0",  "3000000000.0", "-0.0"};
  return fixed[in.next() % (sizeof fixed / sizeof fixed[0])];
}

// One argument of the routine's signature.
std::string anArgument(char kind, Bytes& in) {
  switch (kind) {
  case qelArg::integer:
    return anId(in);
  case qelArg::real:
    return aReal(in);
  case qelArg::boolean:
    return in.next() % 2 ? "true" : "false";
  case qelArg::number:
    return in.next() % 2 ? anId(in) : aReal(in);
  case qelArg::string:
  case qelArg::text:
    return "\"fuzz\"";
  case qelArg::stringVariable:
    return "sv";
  case qelArg::integerArray:
    return "ia" + std::to_string(in.next() % arraysPerKind);
  case qelArg::realArray:
    return "ra" + std::to_string(in.next() % arraysPerKind);
  case qelArg::integerVariable:
    return "iv";
  case qelArg::realVariable:
    return "rv";
  default:
    return "0";
  }
}

// The routines a script may run: named, not reserved, the game's own.
std::vector<const QelRoutineSignature*> gameRoutines() {
  std::vector<const QelRoutineSignature*> routines;
  for (int32_t i = 0; i < qelRoutineCount; ++i) {
    const QelRoutineSignature& routine = qelRoutineTable[i];
    if (routine.key >= 16 && (routine.flags & routineReserved) == 0)
      routines.push_back(&routine);
  }
  return routines;
}

std::string script(const std::string& name, Bytes& in) {
  static const std::vector<const QelRoutineSignature*> routines = gameRoutines();
  std::string text = "module " + name + ";\nvar integer iv; real rv; char[12] sv;";
  for (int32_t i = 0; i < arraysPerKind; ++i) {
    // Arrays of 1 to 16 elements: shorter than many routines would like to write.
    text += " integer[" + std::to_string(1 + in.next() % 16) + "] ia" + std::to_string(i) + ";";
    text += " real[" + std::to_string(1 + in.next() % 16) + "] ra" + std::to_string(i) + ";";
  }
  text += "\ncode\n";
  for (int32_t call = 0; call < 24 && !in.done(); ++call) {
    const QelRoutineSignature& routine = *routines[in.next() % routines.size()];
    text += routine.name;
    const std::string arguments = routine.arguments != nullptr ? routine.arguments : "";
    if ((routine.flags & routineWithoutArgumentList) == 0 && !arguments.empty()) {
      text += "(";
      for (size_t a = 0; a < arguments.size(); ++a)
        text += (a ? ", " : "") + anArgument(arguments[a], in);
      text += ")";
    }
    text += ";\n";
  }
  return text + "endmodule.\n";
}

// The unit whose brain the script plays, with its pilot; none when the byte says so.
void chooseContext(Bytes& in) {
  resetQelContext();
  const uint8_t pick = in.next();
  IsUnitOrder = pick & 1;
  if (battle->partIds.size() <= 1 || pick >= 224)
    return;
  GameObject* unit =
      battle->part(1 + (pick >> 1) % static_cast<int32_t>(battle->partIds.size() - 1));
  if (unit == nullptr)
    return;
  CurObject = unit;
  CurObjectClass = unit->objectClass;
  CurWarrior = dynamic_cast<VornRider*>(unit->getPilot());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool installed = false;
  if (!installed) {
    setFailureSink(throwFailure);
    setQelErrorHook(throwQelScriptError);
    installed = true;
  }
  if (battle == nullptr || runsOnThisBattle >= 64) {
    delete battle;
    battle = nullptr;
    runsOnThisBattle = 0;
    if (!startBattle())
      return 0;
  }
  ++runsOnThisBattle;
  Bytes in(data, size);
  const std::string name = "fz" + std::to_string(moduleNumber++);
  QelMemorySources folder;
  folder.add(name + ".qel", script(name, in));
  chooseContext(in);
  QelSourceProvider* previous = setQelSourceProvider(&folder);
  std::string file = name + ".qel";
  QelModule instance;
  bool made = false;
  try {
    const int32_t handle = QELi_preProcess(file.data(), nullptr, nullptr, nullptr, 0);
    if (handle >= 0 && instance.init(handle) == 0) {
      made = true;
      MaxLoopIterations = 200;
      instance.execute(nullptr);
    }
  } catch (const QelScriptError&) {
  } catch (const FailureThrown&) {
  }
  setQelSourceProvider(previous);
  if (made)
    instance.destroy();
  resetQelContext();
  // A frame costs more than a script: every fourth input lets the battle catch up with what the
  // scripts changed (removals, orders, hits).
  if (runsOnThisBattle % 4 != 0)
    return 0;
  try {
    battle->step();
  } catch (const FailureThrown&) {
    // A Fatal inside the frame leaves the battle half-updated: start afresh.
    delete battle;
    battle = nullptr;
  }
  return 0;
}
