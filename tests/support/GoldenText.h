#pragma once
// Golden texts kept under the source tree: a test's output must equal the stored file.
// IRONVALE_UPDATE_GOLDEN=1 rewrites the stored files from the current output instead.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Compares `text` with tests/<folder>/<name>.txt of the source tree.
::testing::AssertionResult matchesGoldenText(const std::string& folder, const std::string& name,
                                             const std::string& text);

// A 640 x 480 frame as hex text, every fourth pixel of every fourth row: small enough to keep
// as a golden, fine enough to show a misplaced widget.
std::string sampledFrameText(const std::vector<uint8_t>& pixels);

} // namespace testsupport
