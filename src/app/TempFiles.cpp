/*
 * Clears one folder of ".ovt" files, resolving its game-style spelling to a platform path first.
 */
#include "app/TempFiles.h"

#include "platform/FolderCleanup.h"
#include "platform/PathResolver.h"

int32_t destroyAllOVTFiles(const std::string& folder) {
  return removeFilesWithExtension(resolvePath(folder), ".ovt");
}
