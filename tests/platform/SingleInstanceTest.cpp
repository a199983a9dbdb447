// One running copy per user: the lock, its release, the refusal of a planted link, and the
// choice and checks of the lock folder.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SingleInstance.h"

namespace {

namespace fs = std::filesystem;

class SingleInstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = ::testing::TempDir() + "ironvale-instance-XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Sets an environment variable for the test and puts the old value back afterwards.
  class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name(name) {
      const char* old = std::getenv(name);
      had = old != nullptr;
      if (had)
        previous = old;
      if (value)
        ::setenv(name, value, 1);
      else
        ::unsetenv(name);
    }
    ~ScopedEnv() {
      if (had)
        ::setenv(name, previous.c_str(), 1);
      else
        ::unsetenv(name);
    }

  private:
    const char* name;
    std::string previous;
    bool had = false;
  };

  std::string folder;
};

TEST_F(SingleInstanceTest, ASecondCopyIsRefusedUntilTheFirstEnds) {
  SingleInstance first, second;
  EXPECT_EQ(first.acquire(folder), InstanceLock::acquired);
  EXPECT_TRUE(first.held());
  EXPECT_EQ(second.acquire(folder), InstanceLock::alreadyRunning);
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_EQ(second.acquire(folder), InstanceLock::acquired);
  {
    SingleInstance scoped;
    EXPECT_EQ(scoped.acquire(folder, "other.lock"), InstanceLock::acquired);
  }
  SingleInstance again;
  EXPECT_EQ(again.acquire(folder, "other.lock"), InstanceLock::acquired); // freed at scope end
}

TEST_F(SingleInstanceTest, APlantedLinkIsNeverFollowed) {
  std::string target = folder + "/victim";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, folder + "/" + instanceLockName);
  SingleInstance lock;
  EXPECT_EQ(lock.acquire(folder), InstanceLock::failed);
  EXPECT_EQ(lock.error(), ELOOP);
  EXPECT_EQ(fs::file_size(target), 4u);

  fs::create_directory(folder + "/dir.lock");
  EXPECT_EQ(lock.acquire(folder, "dir.lock"), InstanceLock::failed);
}

TEST_F(SingleInstanceTest, TheFolderIsTheRuntimeFolderOrAPrivateTemporaryOne) {
  {
    ScopedEnv runtime("XDG_RUNTIME_DIR", folder.c_str());
    EXPECT_EQ(instanceLockFolder(), folder);
  }
  ScopedEnv runtime("XDG_RUNTIME_DIR", "relative/not/allowed");
  ScopedEnv temp("TMPDIR", folder.c_str());
  std::string expected = folder + "/ironvale-" + std::to_string(::getuid());
  EXPECT_EQ(instanceLockFolder(), expected);
  struct stat info;
  ASSERT_EQ(::stat(expected.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A folder that others may write into could hold a planted lock: it is not used.
  ::chmod(expected.c_str(), 0777);
  EXPECT_EQ(instanceLockFolder(), "");
  SingleInstance lock;
  EXPECT_EQ(lock.acquire(), InstanceLock::failed);
}

} // namespace
