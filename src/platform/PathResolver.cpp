/*
 * Rebuilds a path one component at a time, from left to right. Each component is looked up inside
 * the part already resolved, so a corrected folder name is what the next lookup uses. The
 * directory is listed only when the exact spelling is absent, which keeps the usual case to one
 * lstat per component.
 */
#include "platform/PathResolver.h"

#include <algorithm>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace {

bool existsAsSpelled(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a symbolic link whose target is missing still counts as
  // existing.
  return ::lstat(path.c_str(), &info) == 0;
}

bool sameIgnoringCase(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == '\0') {
      return false;
    }
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') {
      x = static_cast<unsigned char>(x - 'A' + 'a');
    }
    if (y >= 'A' && y <= 'Z') {
      y = static_cast<unsigned char>(y - 'A' + 'a');
    }
    if (x != y) {
      return false;
    }
  }
  // The name must end here too, otherwise "art" would match "artwork".
  return b[i] == '\0';
}

// The first entry of `folder` (in byte order) equal to `name` without regard to case, or
// empty when there is none or the folder cannot be listed.
std::string findIgnoringCase(const std::string& folder, std::string_view name) {
  // An empty folder means the first component of a relative path, which is looked up in the
  // current directory; opendir fails on an empty string.
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) {
    return {};
  }
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(listing)) {
    if (sameIgnoringCase(name, entry->d_name)) {
      matches.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  if (matches.empty()) {
    return {};
  }
  // readdir gives no fixed order, so the smallest match is picked.
  return *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::string resolvePath(std::string_view spelled) {
  std::string path(spelled);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'))) {
    path.erase(0, 2);
  }

  std::string resolved;
  size_t start = 0;
  if (!path.empty() && path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  // Once a component matches nothing, nothing below it can exist: the rest stays as spelled.
  bool searching = true;
  // The <= lets a trailing slash yield one last empty component, which adds nothing: "a/" stays
  // "a/".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    std::string component = path.substr(start, end - start);
    bool special = component.empty() || component == "." || component == "..";
    if (searching && !special && !existsAsSpelled(resolved + component)) {
      std::string match = findIgnoringCase(resolved, component);
      if (match.empty()) {
        searching = false;
      } else {
        component = match;
      }
    }
    resolved += component;
    if (end < path.size()) {
      resolved += '/';
    }
    start = end + 1;
  }
  return resolved;
}
