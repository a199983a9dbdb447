#pragma once
// The data generator's output for this test process, made once and removed at exit.

#include <filesystem>

namespace testsupport {

const std::filesystem::path& sampleDataFolder();

// Writes a copy of the generator's sample data folder at `folder` (made if missing), as running
// the generator there would. 0 on success, like the generator's exit status.
int writeSampleData(const std::filesystem::path& folder);

} // namespace testsupport
