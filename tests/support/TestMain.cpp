#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "support/MissingStates.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log through hooks; echoing every line only buries failures.
  if (!std::getenv("KUZARO_TEST_LOG")) kz::Debug::SetEchoToStderr(false);
  kztest::WatchMissingStates();
  return RUN_ALL_TESTS();
}
