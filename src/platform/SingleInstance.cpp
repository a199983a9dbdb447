/*
 * Picks a folder for the lock file, opens the file there and tries to lock it without waiting. The
 * open descriptor is the lock: it is stored only on success, and closing it gives the lock up. The
 * file stays on disk after release, so its presence alone says nothing about a running copy.
 */
#include "platform/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isPrivateFolder(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return false;
  return info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string instanceLockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    struct stat info;
    if (::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode))
      return runtime;
  }
  const char* temp = std::getenv("TMPDIR");
  std::string folder = (temp != nullptr && temp[0] == '/') ? temp : "/tmp";
  folder += "/ironvale-" + std::to_string(::getuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return {};
  // EEXIST is accepted above, so the folder may have been made by someone else; lstat makes a
  // symbolic link fail this check.
  return isPrivateFolder(folder) ? folder : std::string();
}

InstanceLock SingleInstance::acquire(const std::string& folder, const char* name) {
  // Needed before locking again: flock treats a second open of the same file as a rival, even
  // within one process.
  release();
  lastError = 0;
  std::string where = folder.empty() ? instanceLockFolder() : folder;
  if (where.empty() || name == nullptr || name[0] == '\0') {
    lastError = EACCES;
    return InstanceLock::failed;
  }
  std::string path = where + "/" + name;
  // O_CLOEXEC keeps the descriptor out of programs started later, which could otherwise hold the
  // lock after this process ends.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    lastError = errno;
    return InstanceLock::failed;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    lastError = errno != 0 ? errno : EINVAL;
    ::close(fd);
    return InstanceLock::failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may change errno.
    lastError = errno;
    ::close(fd);
    return lastError == EWOULDBLOCK ? InstanceLock::alreadyRunning : InstanceLock::failed;
  }
  descriptor = fd;
  return InstanceLock::acquired;
}

void SingleInstance::release() {
  if (descriptor >= 0) {
    ::flock(descriptor, LOCK_UN);
    ::close(descriptor);
    descriptor = -1;
  }
}
