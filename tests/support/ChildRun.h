#pragma once
// Starting this test program again as a child, as the crash tests do: the child's global test
// environment sees the variables it was given and acts on them before any test runs.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ChildRun {
  std::string filter; // the one test the child selects (its environment runs only then)
  std::vector<std::string> dropped; // variables of this process the child does not inherit
  std::vector<std::string> added;   // "NAME=value" entries of the child's own
  std::filesystem::path errors;     // where the child's stderr goes; empty: inherited
};

// Runs the child and returns its wait status. The sanitizers keep their own fault handlers off
// in it, so the program's own handler runs.
int runSelfAsChild(const ChildRun& run);

} // namespace testsupport
