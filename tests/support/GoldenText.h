#pragma once
// Golden texts kept under the source tree: a test's output must equal the stored file.
// IRONVALE_UPDATE_GOLDEN=1 rewrites the stored files from the current output instead.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Compares `text` with tests/<folder>/<name>.txt of the source tree.
::testing::AssertionResult matchesGoldenText(const std::string& folder, const std::string& name,
                                             const std::string& text);

} // namespace testsupport
