#pragma once
// Where the program keeps what belongs to the user rather than to the game's data:
//   data   $XDG_DATA_HOME/ironvale   (default ~/.local/share/ironvale): saves, screenshots
//   config $XDG_CONFIG_HOME/ironvale (default ~/.config/ironvale): the settings once kept in
//          the registry
//   state  $XDG_STATE_HOME/ironvale  (default ~/.local/state/ironvale): crash reports, dumps
// A variable that is unset, empty or not an absolute path is ignored, as the XDG rules say.
// Folders are made (owner-only) the first time they are asked for.

#include <string>
#include <string_view>

enum class UserFolder { Data, Config, State };

// The folder's path (no trailing '/'), with `child` appended as a sub-folder when given, made
// with every missing parent. Empty when it cannot be made or no home folder is known.
std::string userFolder(UserFolder which, std::string_view child = {});

// The path the folder would have, without making anything; empty when no home is known.
std::string userFolderPath(UserFolder which);
