/*
 * Walks one folder through a single descriptor, keeps the entries that pass the name test and are
 * regular files, and sorts them before returning.
 */
#include "platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Only A to Z change, whatever the locale, so the bytes of UTF-8 letters compare as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool hasExtensionIgnoringCase(std::string_view name, std::string_view extension) {
  if (name.size() <= extension.size())
    return extension.empty() && !name.empty();
  const std::string_view tail = name.substr(name.size() - extension.size());
  for (size_t i = 0; i < tail.size(); ++i)
    if (lower(tail[i]) != lower(extension[i]))
      return false;
  return true;
}

std::vector<std::string> listFilesWithExtension(const std::string& folder,
                                                std::string_view extension) {
  std::vector<std::string> names;
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  // Without O_NOFOLLOW the folder itself may be a link, though links inside it are left out.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return names;
  DIR* listing = ::fdopendir(descriptor);
  if (listing == nullptr) {
    ::close(descriptor);
    return names;
  }
  while (const dirent* entry = ::readdir(listing)) {
    if (!hasExtensionIgnoringCase(entry->d_name, extension))
      continue;
    struct stat info;
    if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode))
      names.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  // readdir promises no order. Byte order puts "B.mpk" (0x42) before "a.mpk" (0x61).
  std::sort(names.begin(), names.end());
  return names;
}
