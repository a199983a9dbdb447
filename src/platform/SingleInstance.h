#pragma once
// Keeps a second copy of the program from running for the same user. The first start holds
// an exclusive flock on a lock file in the user's runtime folder for the life of the process
// (the system drops it when the process ends, however it ends); a later start finds the
// lock taken and is refused. The caller shows the message and ends.
//
// The folder is $XDG_RUNTIME_DIR when it names an absolute folder, else a folder of the
// user's own in the temporary folder ("ironvale-<uid>", mode 0700, refused when another user
// owns it or others may write to it). The lock file is opened with O_NOFOLLOW, so a symbolic
// link planted in its place is never followed.

#include <cstdint>
#include <string>

enum class InstanceLock : int32_t {
  acquired,       // this is the only running copy
  alreadyRunning, // another process holds the lock
  failed,         // no lock could be had (folder or file unusable); see SingleInstance::error
};

inline constexpr const char* instanceLockName = "ironvale.lock";
// What a refused start tells the user.
inline constexpr const char* instanceRunningText =
    "An instance of this application is already running.";

// The folder for the lock file, made when it is the private temporary folder; empty when no
// safe folder can be had.
std::string instanceLockFolder();

class SingleInstance {
public:
  SingleInstance() = default;
  ~SingleInstance() { release(); }
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock `name` in `folder` (instanceLockFolder() when empty).
  InstanceLock acquire(const std::string& folder = {}, const char* name = instanceLockName);
  void release();
  bool held() const { return descriptor >= 0; }
  // The system's error number of the last failed acquire.
  int32_t error() const { return lastError; }

private:
  int descriptor = -1;
  int32_t lastError = 0;
};
