#pragma once
// The layers above the application join the program here: the program's entry calls
// registerGameLayers before start-up, and its definition lives in the highest layer built,
// which installs what those layers add (the script debugger's window and network tests, the
// developer's battle).
void registerGameLayers();
