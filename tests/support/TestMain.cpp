#include <gtest/gtest.h>

#include <cstdlib>

#include "core/Failure.h"
#include "support/FailureCapture.h"

int throwingFailureSink(uint32_t code, const char* line) { throw FailureRaised(code, line); }

int main(int argc, char** argv) {
  // Tests run headless whether ctest or a person starts them; a driver set on purpose is kept.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setFailureSink(throwingFailureSink);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
