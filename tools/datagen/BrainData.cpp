// The sample pilots' brains (data/missions/warriors, the pilot folder): the player's pilot of
// a multiplayer game (pbrain), which decides nothing, a lance leader that
// attacks the nearest enemy in sight and otherwise searches for one, and a wingman that attacks
// whoever attacks it, else its leader's target, else the nearest enemy in sight unless it is
// badly hurt behind a leader, and otherwise keeps up with its leader (or leads the search once
// the units before it are out of the fight). Plain Qel source, compiled when a battle starts.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

// What both brains share, as Qel text spliced into each module (a module is one file): the
// constants, then the functions that find a unit still in the fight, attack it, search for
// one and turn aside from a rally point without a path. They use the module array `ids`.
const char* const sharedConstants =
    R"(const enemyOnly = 1; sensorList = 16; nearestFirst = 2; attackOrder = 16; orderEnded = -14;
      regoalSeconds = 20.0; rallyDistance = 150.0; quarterTurn = 90.0;
      // Memory cell 0: a rally point had no path.
      turnCell = 0;
)";

const char* const sharedFunctions =
    R"(// 1 for a unit still in the fight: found, neither disabled (1) nor destroyed (2).
function working(integer id) : integer;
var integer status;
code
  status = objectstatus(id);
  if (status < 0) or (status == 1) or (status == 2) then
    return(0);
  endif;
  return(1);
endfunction;

// The first of the first n ids that is still in the fight, else 0. Contact lists keep the
// wrecks of destroyed machines, and an attack on a wreck is refused.
function firstworking(integer n) : integer;
var integer i;
code
  for i = 0 to n - 1 do
    if working(ids[i]) == 1 then
      return(ids[i]);
    endif;
  endfor;
  return(0);
endfunction;

// Attacks the target and pursues it, unless an attack is under way that is still young or
// already on this target: giving the order again would plan the pursuit again.
function attack(integer target);
var integer order; real given; integer[14] data;
code
  order = gettacorder(-1, given, data);
  if (order <> attackOrder) or ((data[3] <> target) and (gettimewithoutorders > regoalSeconds)) then
    orderattackobject(target, 1, 0, -1, true);
  endif;
endfunction;

// Nobody in sight: toward the nearest enemy the side's sensors know of, else on to a rally
// point ahead, a quarter turn aside when the last one had no path. The current order is kept
// while it is young; a move to an object stays current after the unit arrives, so an old
// order is replaced rather than waited on.
function search;
var integer order, enemy; real given, turn; integer[14] data; real[3] rally;
code
  order = gettacorder(-1, given, data);
  if (order == 0) or (gettimewithoutorders > regoalSeconds) or (getintegermemory(turnCell) <> 0) then
    enemy = firstworking(getcontacts(ids, enemyOnly + sensorList, nearestFirst));
    if enemy <> 0 then
      ordermovetoobject(enemy, true);
    else
      turn = 0.0;
      if getintegermemory(turnCell) <> 0 then
        turn = quarterTurn;
      endif;
      getrelativepositiontoobject(-1, turn, rallyDistance, 0, rally);
      ordermoveto(rally, true);
    endif;
    setintegermemory(turnCell, 0);
  endif;
endfunction;

// No path to the goal (alarm 15, whose value -14 only says that an order ended): the next
// rally point lies a quarter turn aside.
function handlenomovepath;
var integer i, n; integer[10] triggers;
code
  n = getalarmtriggers(triggers);
  for i = 0 to n - 1 do
    if triggers[i] <> orderEnded then
      setintegermemory(turnCell, 1);
    endif;
  endfor;
endfunction;

)";

const char* const lanceLeaderHead =
    R"(// Lance leader: attack the nearest enemy in sight, else search.
module lanceleader;
)";

const char* const lanceLeaderDeclarations =
    R"(var integer target; integer[64] ids;

)";

const char* const lanceLeaderCode =
    R"(// Hit by a known attacker while not attacking: turn on it.
function handlehitbyweaponfire;
var integer n, order; real given; integer[10] triggers; integer[14] data;
code
  n = getalarmtriggers(triggers);
  if n > 0 then
    order = gettacorder(-1, given, data);
    if (triggers[0] >= 512) and (order <> attackOrder) then
      if working(triggers[0]) == 1 then
        orderattackobject(triggers[0], 1, 0, -1, true);
      endif;
    endif;
  endif;
endfunction;

code
  target = firstworking(getcontacts(ids, enemyOnly, nearestFirst));
  if target <> 0 then
    attack(target);
  else
    search;
  endif;
endmodule.
)";

const char* const wingmanHead =
    R"(// Wingman: attack the unit attacking it, else the leader's target, else the nearest enemy
// in sight (unless badly hurt behind a leader); keep up with the leader, or search as a leader
// does when it is the first unit of its lance still in the fight.
module wingman;
)";

const char* const wingmanDeclarations =
    R"(      recentSeconds = 10.0; keepUpDistance = 60.0; moveToObjectOrder = 3;
      hurtPercent = 30.0; armourThirds = 3;
var integer me, leader, target, order, hurt; real given; integer[14] data; integer[64] ids;

)";

const char* const wingmanCode =
    R"(// The first of the first n ids that is still in the fight on the other side, else 0.
function firstenemy(integer n) : integer;
var integer i;
code
  for i = 0 to n - 1 do
    if (working(ids[i]) == 1) and (objectside(ids[i]) <> objectside(getid)) then
      return(ids[i]);
    endif;
  endfor;
  return(0);
endfunction;

// 1 when the unit's health is low or it has lost two thirds of its armour.
function badlyhurt(integer id) : integer;
var real health; integer armour;
code
  health = getunitstatus(id);
  armour = getarmorpts(id);
  if (health < hurtPercent) or (armour * armourThirds < getmaxarmor(id)) then
    return(1);
  endif;
  return(0);
endfunction;

code
  me = getid;
  leader = firstworking(getunitmates(-1, ids));
  hurt = badlyhurt(me);
  target = firstenemy(getattackers(ids, recentSeconds));
  if (target == 0) and (leader <> me) and (leader <> 0) then
    ids[0] = gettarget(leader);
    target = firstenemy(1);
  endif;
  // Badly hurt behind a leader: leave new enemies to the others and keep with the leader.
  if (target == 0) and ((hurt == 0) or (leader == me) or (leader == 0)) then
    target = firstworking(getcontacts(ids, enemyOnly, nearestFirst));
  endif;
  if target <> 0 then
    attack(target);
  else
    if (leader == me) or (leader == 0) then
      search;
    else
      order = gettacorder(-1, given, data);
      if distancetoobject(me, leader) > keepUpDistance then
        if (order <> moveToObjectOrder) or (data[3] <> leader) or (gettimewithoutorders > regoalSeconds) then
          ordermovetoobject(leader, true);
        endif;
      endif;
    endif;
  endif;
endmodule.
)";

void writeText(const std::string& path, const std::string& body) {
  writeWholeFile(path, std::vector<uint8_t>(body.begin(), body.end()));
}

} // namespace

void writeBrainData(const std::string& folder) {
  makeFolder(folder + "/data/missions/warriors");
  // The standby brain decides nothing: its unit carries out the orders it is given.
  writeText(folder + "/data/missions/warriors/standby.qel",
            "// Standby: carry out the orders given, decide nothing.\nmodule "
            "standby;\ncode\nendmodule.\n");
  // A multiplayer launch gives every pilot this brain: a player's unit acts on its player's
  // orders (or its machine's, for a player who left), so it decides nothing of its own.
  writeText(folder + "/data/missions/warriors/pbrain.qel",
            "// A player's pilot: carry out the player's orders, decide nothing.\nmodule "
            "pbrain;\ncode\nendmodule.\n");
  writeText(folder + "/data/missions/warriors/lanceleader.qel",
            std::string(lanceLeaderHead) + sharedConstants + lanceLeaderDeclarations +
                sharedFunctions + lanceLeaderCode);
  writeText(folder + "/data/missions/warriors/wingman.qel",
            std::string(wingmanHead) + sharedConstants + wingmanDeclarations + sharedFunctions +
                wingmanCode);
}
