#pragma once
// Removes the files of one folder whose names end in a given extension, and nothing else: only
// regular files directly inside the folder are removed, sub-folders are not entered, and no
// symbolic link is followed or removed (a link in place of the folder itself makes the call
// do nothing), so a planted link can never send the removal elsewhere.

#include <cstdint>
#include <string>
#include <string_view>

// `folder` is a Linux path; `extension` includes its dot (".ovt") and is matched without
// regard to ASCII letter case. The number of files removed, or the negated system error
// number when the folder cannot be opened.
int32_t removeFilesWithExtension(const std::string& folder, std::string_view extension);
