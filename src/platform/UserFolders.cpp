/*
 * Finds the user's folder of each kind and makes it on demand. userFolderPath only computes:
 * baseFolder takes the XDG variable or a default under homeFolder. userFolder adds the child and
 * has makeFolders create the result; an empty string carries failure through all the steps.
 */
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* programFolder = "ironvale";

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return home;
  }
  // Without a usable HOME the user database decides.
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
    return entry->pw_dir;
  }
  return {};
}

std::string baseFolder(UserFolder which) {
  const char* variable = "XDG_DATA_HOME";
  const char* fallback = ".local/share";
  if (which == UserFolder::Config) {
    variable = "XDG_CONFIG_HOME";
    fallback = ".config";
  } else if (which == UserFolder::State) {
    variable = "XDG_STATE_HOME";
    fallback = ".local/state";
  }
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') {
    return value;
  }
  const std::string home = homeFolder();
  if (home.empty()) {
    return {};
  }
  return home + "/" + fallback;
}

void dropTrailingSlashes(std::string& path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
}

// mkdir -p, owner-only for the folders it makes; an existing non-folder is a failure.
bool makeFolders(const std::string& path) {
  // For "/a/b/c" the rounds make "/a", "/a/b" and "/a/b/c"; starting at 1 skips the root, and the
  // last round, with no slash left, takes the whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  // EEXIST passed above for plain files as well, so the final path is checked to be a folder.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string userFolderPath(UserFolder which) {
  std::string base = baseFolder(which);
  if (base.empty()) {
    return {};
  }
  dropTrailingSlashes(base);
  // A base of "/" already ends in the separator.
  if (base != "/") {
    base += '/';
  }
  return base + programFolder;
}

std::string userFolder(UserFolder which, std::string_view child) {
  std::string path = userFolderPath(which);
  if (path.empty()) {
    return {};
  }
  // The child "/saves/" ends up as "saves" below the program's folder.
  while (!child.empty() && child.front() == '/') {
    child.remove_prefix(1);
  }
  if (!child.empty()) {
    path += '/';
    path += child;
    dropTrailingSlashes(path);
  }
  if (!makeFolders(path)) {
    return {};
  }
  return path;
}
