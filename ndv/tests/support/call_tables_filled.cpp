// Every test of the ndv test programs starts with the call tables filled as
// the program fills them before its first key, but for two calls that would run the whole
// world from inside a unit test: the time an action asks for passes at once
// (1, as a recorder of spend_time answers), and a creature that starts a talk
// gets none. A test that needs the game's own calls fills the tables again
// (hand_in_call_tables).
#include <gtest/gtest.h>

#include <string_view>

#include "ndv/base/shell_calls.h"
#include "ndv/shell/call_tables.h"
#include "ndv/tests/support/call_tables_filled.h"

namespace ndv::testing {

void fill_test_call_tables() {
  hand_in_call_tables();
  shell_calls.spend_time = [](int, std::string_view) { return 1; };
  shell_calls.talk_to_creature = [](int, int, int, int) {};
}

}  // namespace ndv::testing

namespace {

// Before every test, so that a recorder one test left in a table never reaches
// the next.
class CallTablesFilled : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { ndv::testing::fill_test_call_tables(); }
};

[[maybe_unused]] const bool call_tables_filled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CallTablesFilled);
  return true;
}();

}  // namespace
