// Every ndv test program starts with the call tables filled as the program
// fills them before its first key; a test that puts a recorder in restores the
// game's own call after it.
#include <gtest/gtest.h>

#include "ndv/shell/call_tables.h"

namespace {

class CallTablesFilled : public ::testing::Environment {
 public:
  void SetUp() override { ndv::hand_in_call_tables(); }
};

[[maybe_unused]] ::testing::Environment* const call_tables_filled =
    ::testing::AddGlobalTestEnvironment(new CallTablesFilled);

}  // namespace
