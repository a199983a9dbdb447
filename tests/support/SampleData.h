#pragma once
// The data generator's output for this test process, made once and removed at exit.

#include <filesystem>

namespace testsupport {

const std::filesystem::path& sampleDataFolder();

} // namespace testsupport
