// The mission routines' logic against a fake mission, sound system and multiplayer game: time
// limits, the script timers and their seconds, objectives, the global values, which sound calls
// reach a sound system, and the script messages a server logs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "QelRoutineCall.h"
#include "QelRunFixture.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelMissionState.h"
#include "qel/QelRoutineFamilies.h"
#include "support/TestFiles.h"

namespace {

using Lines = std::vector<std::string>;

// Expected answer of the objective setters when no mission is installed. The hex value does not
// fit a positive int32_t, so the cast makes it negative and the printed form is a negative
// decimal.
constexpr int32_t badObjective = static_cast<int32_t>(0xFAAF000Cu);

// Both fields are in ticks, one per millisecond: a timer has run out once the tick count reaches
// start + length.
struct FakeTimer {
  int64_t start;
  int64_t length;
};

// Stands in for the running mission. Setters write what they were asked into calls as text, so one
// comparison checks the order, the index and the converted values together; getters answer from
// plain fields the test sets.
class FakeMission : public QelMission {
public:
  float actualTime() override { return now; }
  int32_t timeLimit() override { return limit; }
  int32_t homeTeam() override { return home; }
  // Stamps the timer with the current tick count. Emplacing into a multimap never replaces, so
  // starting an id twice leaves two entries, and a test that restarts an id has to clear timers
  // first.
  bool addTimer(int32_t id, int32_t milliseconds) override {
    timers.emplace(id, FakeTimer{ticks, milliseconds});
    return true;
  }
  // Leaves start and length untouched when the id is unknown, so a caller may read them only after
  // a true answer.
  bool findTimer(int32_t id, int64_t& start, int64_t& length) override {
    const auto found = timers.find(id);
    if (found == timers.end())
      return false;
    start = found->second.start;
    length = found->second.length;
    return true;
  }
  void removeTimer(int32_t id) override { timers.erase(id); }
  int64_t tickCount() override { return ticks; }
  int32_t setObjectiveTimer(int32_t index, int32_t milliseconds) override {
    calls.push_back("timer " + std::to_string(index) + " " + std::to_string(milliseconds));
    return 0;
  }
  // The answer depends on the index, so a script that prints it also proves which index arrived:
  // index 4 gives 6.0.
  float checkObjectiveTimer(int32_t index) override { return 1.5f * static_cast<float>(index); }
  int32_t setObjectiveStatus(int32_t index, int32_t status) override {
    calls.push_back("status " + std::to_string(index) + " " + std::to_string(status));
    return 0;
  }
  // Status answers start at 100 and type answers at 200, so a routine that asked for the wrong one
  // of the two would show in the printed number.
  int32_t checkObjectiveStatus(int32_t index) override { return index + 100; }
  int32_t setObjectiveType(int32_t index, int32_t type) override {
    calls.push_back("type " + std::to_string(index) + " " + std::to_string(type));
    return 0;
  }
  int32_t checkObjectiveType(int32_t index) override { return index + 200; }
  // std::to_string writes a float with six decimals, so 2.5 is recorded as "2.500000" and expected
  // strings must be spelled that way.
  void setObjectivePos(int32_t index, const vector_3d& p) override {
    calls.push_back("pos " + std::to_string(index) + " " + std::to_string(p.x) + " " +
                    std::to_string(p.y) + " " + std::to_string(p.z));
  }

  float now = 0.0f;
  int32_t limit = -1;
  int32_t home = 0;
  int64_t ticks = 0;
  std::multimap<int32_t, FakeTimer> timers;
  std::vector<std::string> calls;
};

class FakeSound : public QelSound {
public:
  bool exists() override { return on; }
  void playQelDigitalMusic(int32_t tune) override {
    calls.push_back("music " + std::to_string(tune));
  }
  void stopQelMusic() override { calls.push_back("stop"); }
  void playQelSFX(int32_t bite) override { calls.push_back("sfx " + std::to_string(bite)); }
  void playQelVideo(int32_t video) override { calls.push_back("video " + std::to_string(video)); }
  // Answers 14, which differs from both the 0 of a silent call and the -1 of a refused bite, so a
  // test can see that this answer is passed back to the script.
  int32_t playRerovSample(int32_t bite) override {
    calls.push_back("betty " + std::to_string(bite));
    return 14;
  }

  bool on = true;
  std::vector<std::string> calls;
};

class FakeMultiplayer : public QelMultiplayer {
public:
  bool isGame() override { return game; }
  bool isServer() override { return server; }
  void addMissionScriptMessageChunk(int32_t code, int32_t param) override {
    chunks.push_back(std::to_string(code) + "," + std::to_string(param));
  }

  bool game = true;
  bool server = true;
  std::vector<std::string> chunks;
};

// Points the user's state folder elsewhere for one test, and back however the test ends.
class StateFolderOverride {
public:
  explicit StateFolderOverride(const std::string& folder) {
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid afterwards. hadOne_ keeps an unset variable apart from one set to an
    // empty value, so that the destructor restores exactly what was there.
    const char* saved = std::getenv("XDG_STATE_HOME");
    hadOne_ = saved != nullptr;
    saved_ = saved ? saved : "";
    ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
  }
  ~StateFolderOverride() {
    if (hadOne_)
      ::setenv("XDG_STATE_HOME", saved_.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }

private:
  bool hadOne_ = false;
  std::string saved_;
};

class QelMissionFamilyTest : public QelRunFixture {
protected:
  // The fakes are members of the fixture and die with it, so the global pointers to them are
  // cleared first. Each test installs only the fakes it needs; the others stay null, which several
  // tests rely on.
  void TearDown() override {
    setQelMission(nullptr);
    setQelSound(nullptr);
    setQelMultiplayer(nullptr);
    QelRunFixture::TearDown();
  }

  // Runs the statements in a module of their own (module names are global symbols) and
  // returns what they printed.
  Lines run(const std::string& body) {
    // Clearing first means the returned lines belong to this run alone, even when a test calls run
    // several times.
    lines().clear();
    const std::string name = "probe" + std::to_string(++probes_);
    load("module " + name + "; var integer n; real r; code " + body + " endmodule.", name + ".qel")
        ->execute(nullptr);
    return printed();
  }

  // Calls a routine's run function directly, for argument values a script cannot easily make.
  static StackItem call(int32_t key, std::initializer_list<StackItem> values) {
    // Unused argument slots stay zeroed. Nothing checks the number of values against the size of
    // args.value, so callers must stay within it.
    QelRunArgs args{};
    args.count = static_cast<int32_t>(values.size());
    int32_t i = 0;
    for (const StackItem& v : values)
      args.value[i++] = v;
    StackItem result{};
    QelRunFunction function = qelMissionRoutine(key);
    // An unknown key fails the test but does not call through a null pointer; the caller then gets
    // the zeroed item back.
    EXPECT_NE(function, nullptr) << key;
    if (function != nullptr)
      function(args, result);
    return result;
  }

  static StackItem integer(int32_t v) { return integerItem(v); }
  static StackItem real(float v) { return realItem(v); }

  FakeMission mission;
  FakeSound sound;
  FakeMultiplayer multiplayer;

private:
  int32_t probes_ = 0;
};

// Time left is the limit minus the elapsed time, 60 - 12.5 = 47.5, held at 0 when the limit has
// passed. A limit of -1 is answered with -1 whatever the time is, so that branch has to come
// before the subtraction.
TEST_F(QelMissionFamilyTest, TimeLeftFollowsTheLimit) {
  struct Case {
    int32_t limit;
    float now;
    const char* time;
    const char* left;
  };
  const Case cases[] = {
      {-1, 12.5f, "12.5000", "-1.0000"}, // no limit
      {60, 12.5f, "12.5000", "47.5000"},
      {10, 12.5f, "12.5000", "0.0000"}, // past the limit: never below 0
      {0, 0.0f, "0.0000", "0.0000"},
  };
  setQelMission(&mission);
  for (const Case& c : cases) {
    mission.limit = c.limit;
    mission.now = c.now;
    EXPECT_EQ(run("print(gettime); print(gettimeleft);"), (Lines{c.time, c.left})) << c.limit;
  }
}

TEST_F(QelMissionFamilyTest, ScriptTimersAreIdsSevenToFourteenInMilliseconds) {
  setQelMission(&mission);
  // Ids 6 and 15 lie just outside the allowed range and answer 0 without starting anything; a
  // started timer answers its own id. The seconds may be given as an integer or a real.
  EXPECT_EQ(run("print(settimer(6, 10.0)); print(settimer(15, 1)); print(settimer(7, 10));"
                " print(settimer(14, 2.5));"),
            (Lines{"0", "0", "7", "14"}));
  ASSERT_EQ(mission.timers.size(), 2u);
  EXPECT_EQ(mission.timers.find(7)->second.length, 10000);
  EXPECT_EQ(mission.timers.find(14)->second.length, 2500);

  // Seconds left on the tick count; a timer that has run out reads 0 until it is removed.
  struct Case {
    int64_t ticks;
    const char* printed;
  };
  // Timer 7 started at tick 0 with 10000 milliseconds, so at tick 4000 there are 6000 left,
  // printed as 6.0000. At tick 12000 the difference is -2000 and must be held at 0.
  for (const Case& c :
       {Case{0, "10.0000"}, Case{4000, "6.0000"}, Case{10000, "0.0000"}, Case{12000, "0.0000"}}) {
    mission.ticks = c.ticks;
    EXPECT_EQ(run("print(checktimer(7));"), Lines{c.printed}) << c.ticks;
  }
  EXPECT_EQ(run("print(checktimer(9));"), Lines{"0.0000"});
  // Only the script's ids are ended.
  mission.timers.emplace(3, FakeTimer{0, 100});
  // Timer 3 was put into the mission directly, since settimer refuses that id. The script's
  // endtimer must leave it alone while ending its own timer 7.
  run("endtimer(3); endtimer(7);");
  EXPECT_EQ(mission.timers.count(3), 1u);
  EXPECT_EQ(mission.timers.count(7), 0u);
}

// Converting a NaN or a float beyond the int32_t range to an integer is undefined in C++, so the
// routines must pin these values first: too large or too small goes to the nearest limit and NaN
// becomes 0. For 1.2345 seconds the product 1234.5 ends as 1234.
TEST_F(QelMissionFamilyTest, SecondsBecomeMillisecondsThatSaturate) {
  struct Case {
    float seconds;
    int32_t milliseconds;
  };
  const Case cases[] = {
      {1.2345f, 1234},
      {1e10f, INT32_MAX},
      {-1e10f, INT32_MIN},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), INT32_MAX},
  };
  setQelMission(&mission);
  for (const Case& c : cases) {
    // Without this clear the multimap would hold timer 8 twice from the second case on, and the
    // count check would fail.
    mission.timers.clear();
    mission.calls.clear();
    EXPECT_EQ(call(117, {integer(8), real(c.seconds)}).integer, 8);
    ASSERT_EQ(mission.timers.count(8), 1u);
    EXPECT_EQ(mission.timers.find(8)->second.length, c.milliseconds) << c.seconds;
    // Key 117 starts a script timer and key 120 an objective timer; both must convert seconds the
    // same way.
    call(120, {integer(2), real(c.seconds)});
    EXPECT_EQ(mission.calls, Lines{"timer 2 " + std::to_string(c.milliseconds)}) << c.seconds;
  }
}

TEST_F(QelMissionFamilyTest, WithoutAMissionNoTimerStartsAndObjectivesAreBadIndexes) {
  // With no mission the setters answer badObjective, status and type checks 9999 and timer reads
  // 0.0. The home team falls back to 500, the id of side 0. setobjectivepos prints nothing and
  // only has to return, hence ten lines for eleven statements.
  EXPECT_EQ(
      run("print(settimer(7, 10)); print(checktimer(7)); print(gettimeleft);"
          " print(setobjectivetimer(0, 5)); print(checkobjectivetimer(0));"
          " print(setobjectivestatus(0, 1)); print(checkobjectivestatus(0));"
          " print(setobjectivetype(0, 1)); print(checkobjectivetype(0));"
          " setobjectivepos(0, 1, 2, 3); print(gethometeam);"),
      (Lines{"0", "0.0000", "-1.0000", std::to_string(badObjective), "0.0000",
             std::to_string(badObjective), "9999", std::to_string(badObjective), "9999", "500"}));
}

TEST_F(QelMissionFamilyTest, ObjectivesPassTheScenariosIndexAndAnswers) {
  setQelMission(&mission);
  // Setters answer the mission's 0. The timer takes seconds, so 2 reaches the mission as 2000
  // milliseconds in the calls checked below.
  EXPECT_EQ(run("print(setobjectivestatus(2, 1)); print(checkobjectivestatus(2));"
                " print(setobjectivetype(1, 3)); print(checkobjectivetype(1));"
                " print(setobjectivetimer(4, 2)); print(checkobjectivetimer(4));"
                " setobjectivepos(3, 1, 2.5, -4);"),
            (Lines{"0", "102", "0", "201", "0", "6.0000"}));
  EXPECT_EQ(mission.calls,
            (Lines{"status 2 1", "type 1 3", "timer 4 2000", "pos 3 1.000000 2.500000 -4.000000"}));
}

TEST_F(QelMissionFamilyTest, GlobalValuesHoldFiftyRealsForTheMission) {
  setQelMission(&mission);
  // Slots 0 to 49 exist. Writes to 50 and -1 are dropped and reads of them give 0, so the two
  // refused values must not turn up anywhere.
  EXPECT_EQ(run("setglobalvalue(0, 1.5); setglobalvalue(49, 7); setglobalvalue(50, 9.0);"
                " setglobalvalue(-1, 3.0); print(getglobalvalue(0)); print(getglobalvalue(49));"
                " print(getglobalvalue(50)); print(getglobalvalue(-1));"),
            (Lines{"1.5000", "7.0000", "0.0000", "0.0000"}));
  // Shared by every script of the mission, and gone with it.
  EXPECT_EQ(run("print(getglobalvalue(49));"), Lines{"7.0000"});
  // Installing another mission is what empties the slots: 49 held 7.0 a moment ago and now reads
  // 0.
  FakeMission next;
  setQelMission(&next);
  EXPECT_EQ(run("print(getglobalvalue(49));"), Lines{"0.0000"});
}

TEST_F(QelMissionFamilyTest, SoundCallsReachOnlyASoundSystem) {
  // Nine of the ten statements print; playwavefile gives no answer. playsmacker answers 0 and,
  // like playwavefile, never shows in the sound system's calls.
  const char* body = "print(playdigitalmusic(3)); print(stopmusic); print(playsoundeffect(17));"
                     " print(playvideo(2)); print(playsmacker(4)); playwavefile(1, 0.5);"
                     " print(playbetty(0)); print(playbetty(37)); print(playbetty(38));"
                     " print(playbetty(-1));";
  // No sound system is installed at all here. The refused bites 38 and -1 answer 0 as well, so the
  // check for a sound system comes before the check of the bite's range.
  EXPECT_EQ(run(body), (Lines{"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  sound.on = false; // installed but switched off: still nothing
  setQelSound(&sound);
  EXPECT_EQ(run(body), (Lines{"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(sound.calls, Lines{});
  sound.on = true;
  // The announcer has bites 0 to 37: others play nothing and answer -1.
  EXPECT_EQ(run(body), (Lines{"0", "0", "0", "0", "0", "14", "14", "-1", "-1"}));
  EXPECT_EQ(sound.calls, (Lines{"music 3", "stop", "sfx 17", "video 2", "betty 0", "betty 37"}));
}

// The home team is reported as 500 plus the side, so side 2 gives 502. isserver needs both a
// running game and the server role; either one alone gives 0.
TEST_F(QelMissionFamilyTest, HomeTeamAndServerQuestion) {
  setQelMission(&mission);
  setQelMultiplayer(&multiplayer);
  struct Case {
    int32_t home;
    bool game;
    bool server;
    const char* team;
    const char* serves;
  };
  const Case cases[] = {
      {0, false, false, "500", "0"},
      {1, false, true, "501", "0"}, // no game runs: nobody serves
      {2, true, false, "502", "0"},
      {0, true, true, "500", "1"},
  };
  for (const Case& c : cases) {
    mission.home = c.home;
    multiplayer.game = c.game;
    multiplayer.server = c.server;
    EXPECT_EQ(run("n = 0; if isserver then n = 1; endif; print(gethometeam); print(n);"),
              (Lines{c.team, c.serves}));
  }
}

TEST_F(QelMissionFamilyTest, MessagesReachTheClientsAndTheLogOnlyOnAServer) {
  setQelMultiplayer(&multiplayer);
  multiplayer.server = false;
  // getmessage answers the code and writes the parameter into n, so n is printed after it. The
  // script can read its own message back even on a client, where nothing is sent or logged.
  EXPECT_EQ(run("sendmessage(4, -9); print(getmessage(n)); print(n);"), (Lines{"4", "-9"}));
  EXPECT_EQ(multiplayer.chunks, Lines{});
  EXPECT_EQ(missionScriptMessageCount(), 0);
  multiplayer.server = true;
  EXPECT_EQ(run("sendmessage(200, 70000); print(getmessage(n)); print(n);"),
            (Lines{"200", "70000"}));
  // The clients receive the full 70000; only the log narrows it.
  EXPECT_EQ(multiplayer.chunks, Lines{"200,70000"});
  ASSERT_EQ(missionScriptMessageCount(), 1);
  // Each logged number is cut to 16 bits.
  EXPECT_EQ(missionScriptMessage(0).code, 200);
  // 70000 does not fit 16 bits and wraps to 70000 - 65536 = 4464.
  EXPECT_EQ(missionScriptMessage(0).param, static_cast<int16_t>(70000));
}

TEST_F(QelMissionFamilyTest, TheLogKeepsTheLastThousandAndDumpsOnceToTheStateFolder) {
  // The folder is declared before the override, so it is destroyed after it: the environment is
  // restored before the folder it names goes away.
  testsupport::TempFolder folder;
  StateFolderOverride state(folder.path.string());
  const std::filesystem::path dump = folder.path / "ironvale" / missionScriptMessagesFile;
  setQelMultiplayer(&multiplayer);
  // Fills the log exactly to its limit, which must not write a file yet. The code is m % 256, so
  // message 1000 has code 232, the value searched for in the dump.
  for (int32_t m = 1; m <= maxMissionScriptMessages; ++m)
    call(194, {integer(m % 256), integer(m)});
  EXPECT_FALSE(std::filesystem::exists(dump));
  // One message too many: the full log is written first, then the oldest entry makes room. The
  // file therefore holds 1 to 1000 and not 1001, while the log in memory holds 2 to 1001.
  call(194, {integer(1), integer(1001)});
  ASSERT_TRUE(std::filesystem::exists(dump));
  const std::string text = testsupport::readFile(dump);
  // rfind with position 0 is a "starts with" test. These direct calls are written with line -1.
  EXPECT_EQ(text.rfind("\n1000 Mission Script Messages\n\nline    -1:     1,     1\n", 0), 0u)
      << text.substr(0, 80);
  EXPECT_NE(text.find(":   232,  1000\n"), std::string::npos); // the last before the overflow
  EXPECT_EQ(text.find("1001"), std::string::npos);
  ASSERT_EQ(missionScriptMessageCount(), maxMissionScriptMessages);
  EXPECT_EQ(missionScriptMessage(0).param, 2);
  EXPECT_EQ(missionScriptMessage(maxMissionScriptMessages - 1).param, 1001);
  // Further overflows keep the log moving without writing again.
  std::filesystem::remove(dump);
  // The file was deleted just before, so a second dump would show up as a new file. The log still
  // shifts by one, making 3 the oldest.
  call(194, {integer(2), integer(1002)});
  EXPECT_FALSE(std::filesystem::exists(dump));
  EXPECT_EQ(missionScriptMessage(0).param, 3);
  // The log's limit does not hold back sending: all 1002 messages went out.
  EXPECT_EQ(multiplayer.chunks.size(), 1002u);
}

} // namespace
