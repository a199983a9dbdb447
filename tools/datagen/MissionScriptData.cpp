// The sample missions' scenario scripts (data/missions): sample1.qel, the full mission's, and
// the shorter sample2.qel and sample3.qel, the script of each sample battle that has none of its
// own (battle, vehicles, convoys), and the multiplayer battle's mpbattle.qel. Every one returns the
// mission result each frame: 4 won once no Kesh unit is left in the fight, 1 lost once none of the
// player's side is, 2 when the time limit has passed, else 0 (the mission goes on). sample1 takes
// that rule from the script library missionlib.qlx, which its scenario file loads.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "ObjectBlockPlacement.h"

namespace {

// The result rules: the Kesh side gone, the player's side gone, the time limit passed.
const char* const resultRules = R"(  if objectstatus(keshSide) == 1 then
    return(won);
  endif;
  if objectstatus(aurelPactSide) == 1 then
    return(lost);
  endif;
  left = gettimeleft;
  if (left >= 0.0) and (left < 0.001) then
    return(outOfTime);
  endif;
  return(running);
)";

const char* const libraryText = R"(// The sample missions' shared rules.
library missionlib;
)";

const char* const libraryResult = R"(
// The mission result of this frame.
function missionresult : integer;
var real left;
code
)";

// Opens the script's one const section.
const char* const resultConstants =
    R"(const won = 4; lost = 1; outOfTime = 2; running = 0;
      // Side ids of the game routines.
      aurelPactSide = 500; keshSide = 501;
)";

// sample1: the objectives follow the fight; the held machine (part id 524: commander 0, group
// 1, slot 0) joins after 45 seconds; the Kesh leader (part id 896) carries salvage and the Kesh
// hover scout (909: commander 1, group 1, slot 1) can be captured; the map's repair bay joins
// the player's side; a message of the multiplayer scripts is kept in global values 20 and 21.
const char* const fullScript =
    R"(// Sample mission 1: hold the ridge, destroy the Kesh lance and its vehicles.
module sample1 : integer;
)";

const char* const fullDeclarations =
    R"(      keshLance = 165; keshVehicles = 166; reinforcement = 524; keshLeader = 896;
      keshScout = 909;
      lanceObjective = 0; ridgeObjective = 1; vehicleObjective = 2;
      open = 0; done = 1; failed = 2; secondary = 1;
      reinforcementTime = 45.0; ridgeSeconds = 300.0;
      startBite = 5; reinforcementBite = 30; missionTune = 2;
var static integer started, created;

// A message of another machine's script: its code and parameter, kept for the script to see.
function handlemessage;
var integer got, param;
code
  got = getmessage(param);
  setglobalvalue(20, got);
  setglobalvalue(21, param);
endfunction;

code
  if started == 0 then
    started = 1;
    playdigitalmusic(missionTune);
    playbetty(startBite);
    // The markers: the Kesh lance south of the wall, the ridge, the Kesh vehicles.
    setobjectivepos(lanceObjective, -64.0, -704.0, 0.0);
    setobjectivepos(ridgeObjective, -320.0, 576.0, 0.0);
    setobjectivepos(vehicleObjective, -192.0, -1088.0, 0.0);
    setobjectivetype(vehicleObjective, secondary);
    setobjectivetimer(ridgeObjective, ridgeSeconds);
    // The Kesh leader's machine is worth recovering; the Kesh hover scout can be captured.
    setsalvagestatus(keshLeader, true);
    setcaptureable(keshScout, true);
    // The repair bay by the Kesh start serves the player's side.
    objectchangesides(repairBay, playerAlignment);
  endif;
  // The held machine joins once.
  if (created == 0) and (gettime >= reinforcementTime) then
    created = 1;
    if objectcreate(reinforcement) == reinforcement then
      playbetty(reinforcementBite);
    endif;
  endif;
  if (checkobjectivestatus(lanceObjective) == open) and (objectstatus(keshLance) == 1) then
    setobjectivestatus(lanceObjective, done);
  endif;
  if (checkobjectivestatus(vehicleObjective) == open) and (objectstatus(keshVehicles) == 1) then
    setobjectivestatus(vehicleObjective, done);
  endif;
  // The ridge is held when its timer runs out with the player's lance still fighting.
  if (started == 1) and (gettime > 1.0) and (checkobjectivestatus(ridgeObjective) == open) then
    if objectstatus(1) == 1 then
      setobjectivestatus(ridgeObjective, failed);
    else
      if checkobjectivetimer(ridgeObjective) <= 0.0 then
        setobjectivestatus(ridgeObjective, done);
      endif;
    endif;
  endif;
)";

// sample2 and sample3 and the battles: one objective or two, marked done as the Kesh lance
// (and in sample3 its vehicles) leave the fight.
std::string shortScript(const std::string& name, const std::string& title, int32_t tune,
                        bool vehicles) {
  std::string text = "// " + title + "\nmodule " + name + " : integer;\n" + resultConstants +
                     "      keshLance = 165; keshVehicles = 166; done = 1;\n"
                     "var static integer started; real left;\n"
                     "code\n"
                     "  if started == 0 then\n"
                     "    started = 1;\n"
                     "    playdigitalmusic(" +
                     std::to_string(tune) +
                     ");\n"
                     "  endif;\n"
                     "  if objectstatus(keshLance) == 1 then\n"
                     "    setobjectivestatus(0, done);\n"
                     "  endif;\n";
  if (vehicles)
    text += "  if objectstatus(keshVehicles) == 1 then\n"
            "    setobjectivestatus(1, done);\n"
            "  endif;\n";
  return text + "  // The result.\n" + resultRules + "endmodule.\n";
}

// The sample1 constants that come from the map: the repair bay's part id and the alignment
// of the player's side.
std::string mapDeclarations() {
  const PlacedObject bay = repairBayPlacement();
  return "      repairBay = " + std::to_string(firstMapObjectPartId(bay.row, bay.column)) +
         "; playerAlignment = 1;\n";
}

// The multiplayer battle's result once a side is out of the fight: 1 the Kesh side is gone, 2
// the Aurel Pact side is, 3 both are; 0 while both fight. Three seconds in, the server's script
// sends every client's script a message (code 7, parameter 42), kept in global values 20 and 21.
const char* const multiplayerScript = R"(// The multiplayer battle: the last side standing wins.
module mpbattle : integer;
const aurelPactWon = 1; keshWon = 2; bothGone = 3; running = 0;
      // Side ids of the game routines.
      aurelPactSide = 500; keshSide = 501;
      messageCode = 7; messageParameter = 42; messageTime = 3.0;
var static integer sent;

// The server's message, as every client's script hears it.
function handlemessage;
var integer got, param;
code
  got = getmessage(param);
  setglobalvalue(20, got);
  setglobalvalue(21, param);
endfunction;

code
  if (sent == 0) and (gettime >= messageTime) then
    sent = 1;
    if isserver then
      sendmessage(messageCode, messageParameter);
    endif;
  endif;
  if (objectstatus(keshSide) == 1) and (objectstatus(aurelPactSide) == 1) then
    return(bothGone);
  endif;
  if objectstatus(keshSide) == 1 then
    return(aurelPactWon);
  endif;
  if objectstatus(aurelPactSide) == 1 then
    return(keshWon);
  endif;
  return(running);
endmodule.
)";

void write(const std::string& path, const std::string& text) {
  writeWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

void writeMissionScripts(const std::string& folder) {
  const std::string missions = folder + "/data/missions/";
  makeFolder(missions);
  write(missions + "sample1.qel", std::string(fullScript) + resultConstants + mapDeclarations() +
                                      fullDeclarations + "  return(missionresult);\nendmodule.\n");
  write(missions + "missionlib.qlx", std::string(libraryText) + resultConstants + libraryResult +
                                         resultRules + "endfunction;\n\ncode\nendlibrary.\n");
  write(missions + "sample2.qel",
        shortScript("sample2", "Sample mission 2: destroy the Kesh lance.", 3, false));
  write(missions + "sample3.qel",
        shortScript("sample3", "Sample mission 3: destroy the Kesh lance and its vehicles.", 4,
                    true));
  // The battles: the first Kesh lance is the battle's objective.
  write(missions + "battle.qel", shortScript("battle", "The large battle.", 1, false));
  write(missions + "vehicles.qel", shortScript("vehicles", "The vehicles battle.", 1, false));
  write(missions + "convoys.qel", shortScript("convoys", "The convoys battle.", 1, false));
  write(missions + multiplayerBattleName + std::string(".qel"), multiplayerScript);
}
