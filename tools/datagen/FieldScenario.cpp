// The scenario script's field events of the sample skirmish.

#include "FieldScenario.h"

std::string fieldScenarioDeclarations() { return "static integer fieldframe;\n"; }

std::string fieldScenarioStatements() {
  // Part ids of the sample world: the train's engine, the first Kesh machine and the Kesh gate
  // at the map's centre. The strike lands between the Kesh machines' start tiles.
  return R"(fieldframe = fieldframe + 1;
if fieldframe == 10 then
  settrainspeed(512000, 6.0);
  if not setsalvage(896, 12, 2) then
    print("no salvage carrier");
  endif;
endif;
if fieldframe == 30 then
  lockgateclosed(71296);
endif;
if fieldframe == 60 then
  callstrike(0, 0, 0.0, -700.0, 0.0, false);
endif;
if fieldframe == 300 then
  releasegatelock(71296);
endif;
)";
}
