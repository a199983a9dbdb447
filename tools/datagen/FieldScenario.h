#pragma once
// The sample skirmish's scenario script's share for the battlefield's mission routines: a
// declaration for the script's variable section and statements for its code, which run every
// frame and act once each at a set frame.

#include <string>

// "static integer fieldframe;" for the script's var section: the frames the script has run.
std::string fieldScenarioDeclarations();
// At frame 10 the train is slowed and a Kesh machine carries salvage; at frame 30 the Kesh
// gate in the middle of the map is locked shut; at frame 60 the player's commander calls a
// small strike on the Kesh start area; at frame 300 the gate is released.
std::string fieldScenarioStatements();
