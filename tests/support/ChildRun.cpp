/*
 * Starts the running test program again with a test filter and an edited environment, and waits
 * for it to end. Strings are prepared before the fork, so the child only redirects its stderr and
 * replaces itself.
 */
#include "support/ChildRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// The '=' check stops a name from matching a longer one: PATH does not match PATHS=x.
bool names(const char* entry, const std::string& variable) {
  return std::strncmp(entry, variable.c_str(), variable.size()) == 0 &&
         entry[variable.size()] == '=';
}

} // namespace

int runSelfAsChild(const ChildRun& run) {
  std::vector<std::string> dropped = run.dropped;
  dropped.push_back("ASAN_OPTIONS");
  // A sharded parent would hand the child its shard, and the child's one test may not be in it.
  for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
    dropped.push_back(shard);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry)
    if (std::none_of(dropped.begin(), dropped.end(),
                     [&](const std::string& variable) { return names(*entry, variable); }))
      environment.emplace_back(*entry);
  // These are appended as they are, so a variable to be replaced must also be in dropped.
  environment.insert(environment.end(), run.added.begin(), run.added.end());
  environment.push_back("ASAN_OPTIONS=handle_segv=0:handle_abort=0:handle_sigbus=0:"
                        "handle_sigfpe=0:handle_sigill=0:detect_leaks=0");
  std::vector<char*> envp;
  // The pointers lead into these strings, so environment must not change from here on.
  for (std::string& entry : environment)
    envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + run.filter;
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = ::fork();
  if (child == 0) {
    if (!run.errors.empty()) {
      int fd = ::open(run.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, 2);
    }
    ::execve(self.c_str(), argv, envp.data());
    // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
    // from the parent.
    _exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

} // namespace testsupport
