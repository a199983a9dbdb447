#pragma once
// The hand-over files between logistics and missions are settings files ("*.ovt") in the
// temporary save folder; shutdown deletes them so that the next run starts clean.

#include <cstdint>
#include <string>

// Deletes every regular file matching "*.ovt" directly inside `folder` (spelled the game's
// way, "data\save\temp\"): nothing in sub-folders, no other names, and no symbolic link is
// followed. The number of files deleted, or the negated system error number when the folder
// cannot be opened.
int32_t destroyAllOVTFiles(const std::string& folder);
