#include <gtest/gtest.h>

#include "core/Failure.h"
#include "support/FailureCapture.h"

int throwingFailureSink(uint32_t code, const char* line) { throw FailureRaised(code, line); }

int main(int argc, char** argv) {
  setFailureSink(throwingFailureSink);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
