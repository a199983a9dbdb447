#pragma once
// The names of the regular files directly inside one folder whose names end in a given
// extension, matched without regard to ASCII letter case (".MPK" and ".mpk" name the same
// files), in byte order so every listing is the same. Links and sub-folders are left out.

#include <string>
#include <string_view>
#include <vector>

// `folder` is a Linux path; `extension` includes its dot, or is empty for every file. An
// unreadable folder lists nothing.
std::vector<std::string> listFilesWithExtension(const std::string& folder,
                                                std::string_view extension);
// True when `name` ends in `extension` (ASCII letter case ignored) and is longer than it.
bool hasExtensionIgnoringCase(std::string_view name, std::string_view extension);
