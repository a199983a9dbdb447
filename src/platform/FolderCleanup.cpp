/*
 * Opens the folder once and does the rest through that descriptor: each entry is tested by name,
 * then by kind, then unlinked. An entry that cannot be examined or removed is passed over and
 * simply not counted.
 */
#include "platform/FolderCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool endsWithIgnoringCase(std::string_view name, std::string_view extension) {
  // The name must be longer than the extension: with ".ovt", "a.OVT" matches but a file called
  // just ".ovt" does not.
  if (name.size() <= extension.size())
    return false;
  std::string_view tail = name.substr(name.size() - extension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    char a = tail[i];
    char b = extension[i];
    if (a >= 'A' && a <= 'Z')
      a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z')
      b = static_cast<char>(b - 'A' + 'a');
    if (a != b)
      return false;
  }
  return true;
}

} // namespace

int32_t removeFilesWithExtension(const std::string& folder, std::string_view extension) {
  // A trailing separator would make the system resolve a link in the folder's place.
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0)
    return -errno;
  DIR* listing = ::fdopendir(descriptor);
  if (listing == nullptr) {
    // After a successful fdopendir the descriptor belongs to the listing and closedir closes it.
    // On failure it is still ours, and close may overwrite errno, so the error is saved first.
    const int error = errno;
    ::close(descriptor);
    return -error;
  }
  int32_t removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!endsWithIgnoringCase(entry->d_name, extension))
      continue;
    // The entry's own kind, never what a link points at.
    struct stat info;
    if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    if (::unlinkat(descriptor, entry->d_name, 0) == 0)
      ++removed;
  }
  ::closedir(listing);
  return removed;
}
