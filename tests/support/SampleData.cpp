/*
 * The first call builds a function-local static whose constructor runs the data generator into a
 * folder named from the process id and the clock; later calls only return its path.
 */
#include "support/SampleData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

const fs::path& sampleDataFolder() {
  struct Folder {
    fs::path path;
    bool written = false;
    Folder() {
      std::string unique =
          std::to_string(getpid()) + "-" +
          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
      path = fs::path(::testing::TempDir()) / ("ironvale-gui-data-" + unique);
      written = std::system((std::string(IRONVALE_DATAGEN) + " " + path.string()).c_str()) == 0;
    }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static Folder folder;
  // Checked on every call, so each test that asks for the data fails when the generator did.
  EXPECT_TRUE(folder.written) << "the data generator failed";
  return folder.path;
}

} // namespace testsupport
