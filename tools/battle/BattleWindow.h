#pragma once
// The battle scene in a window: the tools' screen opened in the data folder, and every frame
// camera 1's render pass drawn onto it through the terrain and sprite code and presented. The
// run prints what the headless run prints. It ends early on escape or the window's close, or
// after IRONVALE_EXIT_AFTER_FRAMES frames when that is set; automated runs set it and are not
// paced, while a person watching gets the battle's frame length per frame.

#include <cstdint>
#include <cstdio>

struct BattleSceneOptions;

// 0, 1 when the screen could not be opened, or the battle start's code.
int32_t runBattleWindow(const BattleSceneOptions& options, std::FILE* out);
