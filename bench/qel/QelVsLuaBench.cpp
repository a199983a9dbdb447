// One computation as a Qel module and as a Lua 5.4 script: nested loops with integer arithmetic,
// an array filled and summed, real maths and a recursive function. BM_QelModule reports its
// time against the Lua script's as the counter "qel_over_lua" (below 1: Qel is faster).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "qel/QelEngine.h"
#include "qel/QelInterpreter.h"
#include "qel/QelSource.h"

namespace {

// Both runtimes do the same work here and must return the same integer. QelBench and LuaBench each
// hold one loaded program behind a run() method, so secondsPerRun can time either. The sum is
// traceable: the cells modulo 7 add up to 2998, times 20 passes is 59960; fibo(18) adds 2584 and
// the truncated real sum 11, giving 62555.
const char* const qelSource = R"(module bench : integer;
var integer i, j, total, fib; real x, acc; integer[1000] cells;
function fibo(integer n) : integer;
code
  if n < 2 then
    return(n);
  endif;
  return(fibo(n - 1) + fibo(n - 2));
endfunction;
code
  total = 0;
  for i = 0 to 999 do
    cells[i] = i * 3 + 1;
  endfor;
  for j = 1 to 20 do
    for i = 0 to 999 do
      total = total + cells[i] mod 7;
    endfor;
  endfor;
  acc = 0.0;
  x = 0.5;
  for i = 1 to 5000 do
    acc = acc + x * x / (x + 1.0);
    x = x + 0.001;
  endfor;
  fib = fibo(18);
  // Reals differ in width between the two, so the sum of reals is compared coarsely.
  return(total + fib + trunc(acc / 1000.0));
endmodule.
)";

// Lua arrays start at 1, so (i - 1) * 3 + 1 stores the same thousand values as the Qel loop from
// 0. Any change to one script's arithmetic has to be made in the other too.
const char* const luaSource = R"(
local function fibo(n)
  if n < 2 then return n end
  return fibo(n - 1) + fibo(n - 2)
end
function run()
  local cells = {}
  local total = 0
  for i = 1, 1000 do cells[i] = (i - 1) * 3 + 1 end
  for j = 1, 20 do
    for i = 1, 1000 do total = total + cells[i] % 7 end
  end
  local acc, x = 0.0, 0.5
  for i = 1, 5000 do
    acc = acc + x * x / (x + 1.0)
    x = x + 0.001
  end
  local fib = fibo(18)
  return total + fib + math.floor(acc / 1000.0)
end
)";

class QelBench {
public:
  QelBench() {
    sources_.add("bench.qel", qelSource);
    // The provider must be in place before QELi_preProcess asks for "bench.qel"; the old one is
    // kept so that the destructor can put it back.
    previous_ = setQelSourceProvider(&sources_);
    // The module's array needs more of the stack heap than the default leaves free.
    QELi_init(qelDefaultSymbolTableHeapSize, 4 * qelDefaultStackHeapSize, qelDefaultCodeHeapSize,
              qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize,
              qelDefaultMaxRegisteredModules, qelDefaultMaxStaticVariables, nullptr, false, false);
    char name[] = "bench.qel";
    int32_t handle = QELi_preProcess(name, nullptr, nullptr, nullptr, 0);
    module_ = new QelModule;
    module_->init(handle);
    module_->setName("bench");
  }
  // Teardown runs backwards: the module goes while the engine is still open, and the provider is
  // swapped out before sources_, which it points to, is destroyed.
  ~QelBench() {
    module_->destroy();
    delete module_;
    QELi_close();
    setQelSourceProvider(previous_);
  }
  QelBench(const QelBench&) = delete;
  QelBench& operator=(const QelBench&) = delete;

  int32_t run() {
    module_->execute(nullptr);
    return module_->returnVal;
  }

private:
  QelMemorySources sources_;
  QelSourceProvider* previous_ = nullptr;
  QelModule* module_ = nullptr;
};

class LuaBench {
public:
  LuaBench() : state_(luaL_newstate()) {
    luaL_openlibs(state_);
    // Running the chunk only defines the global run; fibo stays local and lives on as a value
    // captured by it.
    if (luaL_dostring(state_, luaSource) != LUA_OK) {
      std::fprintf(stderr, "lua: %s\n", lua_tostring(state_, -1));
      std::abort();
    }
  }
  ~LuaBench() { lua_close(state_); }
  LuaBench(const LuaBench&) = delete;
  LuaBench& operator=(const LuaBench&) = delete;

  int64_t run() {
    lua_getglobal(state_, "run");
    lua_call(state_, 0, 1);
    int64_t result = lua_tointeger(state_, -1);
    // Popping the result keeps the Lua stack level, however many times run() is called.
    lua_pop(state_, 1);
    return result;
  }

private:
  lua_State* state_;
};

template <class Runner> double secondsPerRun(Runner& runner, int runs) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i)
    benchmark::DoNotOptimize(runner.run());
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / runs;
}

// Qel's time over Lua's, each the best of batches run in turn, so a busy machine slows both.
double qelOverLua(QelBench& qel, LuaBench& lua) {
  double bestQel = 1e9;
  double bestLua = 1e9;
  for (int batch = 0; batch < 9; ++batch) {
    // The minimum of nine batches drops those slowed by other work; each batch averages 10 runs.
    bestQel = std::min(bestQel, secondsPerRun(qel, 10));
    bestLua = std::min(bestLua, secondsPerRun(lua, 10));
  }
  return bestQel / bestLua;
}

void BM_QelModule(benchmark::State& state) {
  QelBench qel;
  LuaBench lua;
  // A ratio means nothing unless both did the same work, so a mismatch ends the benchmark before
  // any timing.
  if (qel.run() != lua.run()) {
    state.SkipWithError("Qel and Lua disagree on the result");
    return;
  }
  // Measured ahead of the state loop, so these 180 runs stay out of the module's reported time.
  double ratio = qelOverLua(qel, lua);
  for (auto _ : state)
    benchmark::DoNotOptimize(qel.run());
  state.counters["qel_over_lua"] = ratio;
}
BENCHMARK(BM_QelModule)->Unit(benchmark::kMicrosecond);

void BM_LuaScript(benchmark::State& state) {
  LuaBench lua;
  for (auto _ : state)
    benchmark::DoNotOptimize(lua.run());
}
BENCHMARK(BM_LuaScript)->Unit(benchmark::kMicrosecond);

} // namespace
