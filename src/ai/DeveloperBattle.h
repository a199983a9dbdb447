#pragma once
// The developer's battle: the sample skirmish run in the program under the script debugger
// (when system.cfg enables it), one battle frame per program frame, until a side has won.

#include <string>

// Starts the battle of the data folder `folder` and its frame callback; nothing while one
// runs. False (the failure printed in the debugger window) when it cannot start.
bool startDeveloperBattle(const std::string& folder);
// One frame; the battle ends once a side has won.
void stepDeveloperBattle();
void endDeveloperBattle();
bool developerBattleRunning();
