#pragma once
// Maps a path spelled the way the game's data spells it ("DATA\Art\X.TGA", "c:\Saves\a.sav")
// onto the Linux file system: backslashes become '/', a drive prefix ("c:") is dropped, and
// each component that does not exist as spelled is matched without regard to (ASCII) letter
// case in its folder; the first match in byte order wins, so the result is deterministic. A
// component that matches nothing is kept as spelled, and so is everything after it, so a file
// about to be created keeps the name the game gave it.

#include <string>
#include <string_view>

std::string resolvePath(std::string_view spelled);
