// The skirmish's scenario script (data/missions/skirmish.qel): on its first run it calls each
// mission routine once with answers that do not depend on the machine or the wall clock (a
// timer is started and ended before it is read), marks its objectives and global values, and
// then leaves the fight to the pilots, but for a few battlefield events at set frames. Its result
// is the mission result: 0 while both sides fight, 4 (won) once the Kesh side is out of it, 1
// (lost) once the Aurel Pact side is.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FieldScenario.h"
#include "Generators.h"

namespace {

const char* const scriptHead =
    R"(// Skirmish scenario: the mission's bookkeeping, once; the pilots decide the fight.
module skirmishscenario : integer;
const won = 4; lost = 1; running = 0; aurelPactSide = 500; keshSide = 501;
      ridgeObjective = 0; bridgeObjective = 1; done = 1; bonus = 3;
var static integer started; integer got, param; real limit;
)";

const char* const scriptFirstRun = R"(code
  if started == 0 then
    started = 1;
    // Time, the time limit and the script timers.
    setglobalvalue(0, gettime);
    limit = gettimeleft;
    setglobalvalue(1, limit);
    setglobalvalue(2, settimer(7, 600) + settimer(6, 10.0));
    endtimer(7);
    setglobalvalue(3, checktimer(7) + getglobalvalue(50));
    setglobalvalue(-1, 3.0);
    // The objectives: the ridge is held at once, the bridge is a bonus with a deadline.
    setobjectivestatus(ridgeObjective, done);
    setobjectivetype(bridgeObjective, bonus);
    setobjectivetimer(bridgeObjective, 120.0);
    setobjectivepos(bridgeObjective, 1200, 800.0, 0);
    setglobalvalue(4, checkobjectivestatus(ridgeObjective) * 10 +
                      checkobjectivetype(bridgeObjective));
    setglobalvalue(5, checkobjectivetimer(bridgeObjective));
    setglobalvalue(6, checkobjectivestatus(2) + checkobjectivetype(2));
    // Music, sound, the announcer and the video hooks (silent in a battle without sound).
    playdigitalmusic(3);
    playsoundeffect(17);
    playbetty(5);
    playbetty(30);
    playvideo(1);
    playsmacker(2);
    playwavefile(1, 0.5);
    stopmusic;
    // The script messages of a multiplayer game and the local side.
    sendmessage(12, 34);
    got = getmessage(param);
    setglobalvalue(7, got * 100 + param);
    setglobalvalue(8, gethometeam);
    if isserver then
      setglobalvalue(9, 1.0);
    endif;
  endif;
  // Salvage, strikes, gates and the train, each at its frame.
)";

const char* const scriptEnd = R"(  if objectstatus(keshSide) == 1 then
    return(won);
  endif;
  if objectstatus(aurelPactSide) == 1 then
    return(lost);
  endif;
  return(running);
endmodule.
)";

} // namespace

void writeScenarioScriptData(const std::string& folder) {
  makeFolder(folder + "/data/missions");
  const std::string text = scriptHead + fieldScenarioDeclarations() + scriptFirstRun +
                           fieldScenarioStatements() + scriptEnd;
  writeWholeFile(folder + "/data/missions/skirmish.qel",
                 std::vector<uint8_t>(text.begin(), text.end()));
}
