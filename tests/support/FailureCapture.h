#pragma once
// Tests run with a failure sink that throws, so every Fatal and Assert path can be
// exercised without ending the test program.

#include <cstdint>
#include <stdexcept>
#include <string>

struct FailureRaised : std::runtime_error {
  FailureRaised(uint32_t code, const std::string& line) : std::runtime_error(line), code(code) {}
  uint32_t code;
};

int throwingFailureSink(uint32_t code, const char* line);
