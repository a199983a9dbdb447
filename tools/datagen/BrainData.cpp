// The sample pilots' brains (data/missions/warriors, the pilot folder): a lance leader that
// gathers at a rally point and attacks the nearest contact, and a wingman that attacks whoever
// attacks it or else its leader's target. Plain Qel source, compiled when a battle starts.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

// Memory cells: 0 the brain's phase (0 start, 1 moving to the rally point, 2 at it, 3
// attacking), 1 the part id under attack.
const char* const lanceLeaderBrain =
    R"(// Lance leader: rally, then attack the nearest enemy contact.
module lanceleader;
const rallyDistance = 120.0; rallyRadius = 30.0;
      enemyOnly = 1; nearestFirst = 2;
var integer count, phase, target; integer[16] contacts; real[3] rally;

// Hit by a known attacker: turn on it unless already attacking something.
function handlehitbyweaponfire;
var integer n; integer[10] triggers;
code
  n = getalarmtriggers(triggers);
  if n > 0 then
    if (triggers[0] >= 512) and (getintegermemory(0) <> 3) then
      if orderattackobject(triggers[0], 1, 0, -1, false) == 0 then
        setintegermemory(0, 3);
        setintegermemory(1, triggers[0]);
      endif;
    endif;
  endif;
endfunction;

// No path to the goal: give the rally point up and hold where the unit stands.
function handlenomovepath;
code
  if getintegermemory(0) == 1 then
    setintegermemory(0, 2);
  endif;
endfunction;

code
  phase = getintegermemory(0);
  count = getcontacts(contacts, enemyOnly, nearestFirst);
  if count > 0 then
    target = getintegermemory(1);
    if (phase <> 3) or (objectstatus(target) <> 0) then
      if orderattackobject(contacts[0], 1, 0, -1, false) == 0 then
        setintegermemory(0, 3);
        setintegermemory(1, contacts[0]);
      endif;
    endif;
  else
    if phase == 0 then
      getrelativepositiontoobject(-1, 0.0, rallyDistance, 0, rally);
      setrealmemory(2, rally[0]);
      setrealmemory(3, rally[1]);
      setrealmemory(4, rally[2]);
      if ordermoveto(rally, true) == 0 then
        setintegermemory(0, 1);
      endif;
    else
      if phase == 3 then
        // The target is gone: back to the rally point.
        rally[0] = getrealmemory(2);
        rally[1] = getrealmemory(3);
        rally[2] = getrealmemory(4);
        if inarea(-1, rally, rallyRadius, 1) then
          setintegermemory(0, 2);
        else
          if ordermoveto(rally, false) == 0 then
            setintegermemory(0, 1);
          endif;
        endif;
      endif;
    endif;
  endif;
endmodule.
)";

const char* const wingmanBrain =
    R"(// Wingman: attack the unit attacking it, else the lance leader's target.
module wingman;
const recentSeconds = 10.0;
var integer count, i, me, target, attacking; integer[12] mates; integer[16] attackers;
code
  me = getid;
  attacking = getintegermemory(0);
  target = 0;
  count = getattackers(attackers, recentSeconds);
  if count > 0 then
    target = attackers[0];
  else
    // The lance's first unit leads it.
    count = getunitmates(-1, mates);
    if count > 0 then
      if mates[0] <> me then
        target = gettarget(mates[0]);
      endif;
    endif;
  endif;
  if (target >= 512) and (target <> attacking) then
    if objectstatus(target) == 0 then
      if orderattackobject(target, 1, 0, -1, false) == 0 then
        setintegermemory(0, target);
      endif;
    endif;
  endif;
endmodule.
)";

void writeText(const std::string& path, const char* text) {
  const std::string body(text);
  writeWholeFile(path, std::vector<uint8_t>(body.begin(), body.end()));
}

} // namespace

void writeBrainData(const std::string& folder) {
  makeFolder(folder + "/data/missions/warriors");
  writeText(folder + "/data/missions/warriors/lanceleader.qel", lanceLeaderBrain);
  writeText(folder + "/data/missions/warriors/wingman.qel", wingmanBrain);
}
