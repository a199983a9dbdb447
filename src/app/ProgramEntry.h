#pragma once
// The program's body between the entry point and its end: the memory check, the default
// folders, the application object and its start, main loop and stop.

#include <cstdint>

// Results of RealWinMain.
inline constexpr int32_t programNoApplication = -5;
inline constexpr int32_t programStartFailed = -4;

// Sets the folders every setting starts from before system.cfg is read: the configuration's
// built-in defaults, with the save folder in the user's data folder
// ($XDG_DATA_HOME/ironvale/).
void setDefaultFolders();

// Runs the program. `commandLine` is the words after the program's name, joined by blanks.
// 0 after a normal run, programNoApplication when the application object cannot be made,
// programStartFailed when its start fails.
int32_t RealWinMain(const char* commandLine);
