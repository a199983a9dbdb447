/*
 * Turns paths as the game spells them into POSIX descriptors and does the reading, writing and
 * housekeeping on them. open and create both go through openResolved, and the descriptor itself is
 * the handle, so no table or lock is kept here. Failures travel three ways: opens fill *error,
 * calls that return a count or position give a negative errno, and calls that return only a status
 * give it positive.
 */
#include "platform/SystemFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathResolver.h"

namespace {

// Never 0, because callers read 0 as success or as an empty transfer.
int32_t lastErrno() { return errno != 0 ? errno : EIO; }

SystemHandle openResolved(const std::string& path, int flags, int32_t* error) {
  int fd;
  do {
    // The mode counts only when create passes O_CREAT; the umask then narrows it.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (error != nullptr) {
      *error = lastErrno();
    }
    return invalidSystemHandle;
  }
  // A folder opens fine on POSIX but is no file for the game.
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    if (error != nullptr) {
      *error = EISDIR;
    }
    return invalidSystemHandle;
  }
  if (error != nullptr) {
    *error = 0;
  }
  return fd;
}

} // namespace

namespace SystemFile {

SystemHandle open(const char* path, SystemAccess access, int32_t* error) {
  int flags = O_RDONLY;
  if (access == SystemAccess::readWrite) {
    flags = O_RDWR;
  } else if (access == SystemAccess::none) {
    // O_PATH names the file without opening its contents, so read permission on the file is not
    // needed.
    flags = O_PATH;
  }
  return openResolved(resolvePath(path), flags, error);
}

SystemHandle create(const char* path, int32_t* error) {
  return openResolved(resolvePath(path), O_RDWR | O_CREAT | O_TRUNC, error);
}

void close(SystemHandle handle) {
  if (handle >= 0) {
    ::close(handle);
  }
}

int64_t read(SystemHandle handle, void* buffer, size_t count, uint64_t offset) {
  size_t done = 0;
  auto* bytes = static_cast<char*>(buffer);
  while (done < count) {
    // Asked for 100 bytes at offset 40 and given 60, the next round asks for 40 at offset 100.
    ssize_t got = ::pread(handle, bytes + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      // An error here replaces the count, even when earlier rounds already filled part of the
      // buffer.
      return -static_cast<int64_t>(lastErrno());
    }
    if (got == 0) {
      break;
    }
    done += static_cast<size_t>(got);
  }
  return static_cast<int64_t>(done);
}

int64_t write(SystemHandle handle, const void* buffer, size_t count, uint64_t offset) {
  size_t done = 0;
  auto* bytes = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t put = ::pwrite(handle, bytes + done, count - done, static_cast<off_t>(offset + done));
    if (put < 0) {
      if (errno == EINTR) {
        continue;
      }
      // After a partial write the short count is returned in place of the error number, so callers
      // must compare the result with count.
      return done > 0 ? static_cast<int64_t>(done) : -static_cast<int64_t>(lastErrno());
    }
    if (put == 0) {
      break;
    }
    done += static_cast<size_t>(put);
  }
  return static_cast<int64_t>(done);
}

int64_t seek(SystemHandle handle, int64_t offset, int32_t from) {
  int whence = from == 1 ? SEEK_CUR : (from == 2 ? SEEK_END : SEEK_SET);
  off_t at = ::lseek(handle, static_cast<off_t>(offset), whence);
  return at < 0 ? -static_cast<int64_t>(lastErrno()) : static_cast<int64_t>(at);
}

int64_t size(SystemHandle handle) {
  struct stat info;
  if (::fstat(handle, &info) != 0) {
    return -static_cast<int64_t>(lastErrno());
  }
  return static_cast<int64_t>(info.st_size);
}

int32_t sync(SystemHandle handle) { return ::fsync(handle) == 0 ? 0 : lastErrno(); }

bool exists(const char* path) {
  struct stat info;
  return ::stat(resolvePath(path).c_str(), &info) == 0;
}

int32_t rename(const char* from, const char* to) {
  return ::rename(resolvePath(from).c_str(), resolvePath(to).c_str()) == 0 ? 0 : lastErrno();
}

int32_t remove(const char* path) {
  return ::unlink(resolvePath(path).c_str()) == 0 ? 0 : lastErrno();
}

int32_t syncFolderOf(const char* path) {
  std::string resolved = resolvePath(path);
  // "/a/b" gives "/a", "b" gives ".", and "/b" gives an empty text that becomes "/".
  size_t slash = resolved.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : resolved.substr(0, slash);
  if (folder.empty()) {
    folder = "/";
  }
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return lastErrno();
  }
  // The error is taken before close, which may change errno.
  int32_t result = ::fsync(fd) == 0 ? 0 : lastErrno();
  ::close(fd);
  return result;
}

int32_t makeFolder(const char* path) {
  std::string resolved = resolvePath(path);
  while (resolved.size() > 1 && resolved.back() == '/') {
    resolved.pop_back();
  }
  if (::mkdir(resolved.c_str(), 0755) == 0) {
    return 0;
  }
  // EEXIST also comes when a plain file has the name, so only a folder counts as success.
  if (errno == EEXIST) {
    struct stat info;
    if (::stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      return 0;
    }
    return EEXIST;
  }
  return lastErrno();
}

} // namespace SystemFile
