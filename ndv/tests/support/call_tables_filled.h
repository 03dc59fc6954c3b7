// The call tables as every ndv test program starts with them: the program's
// own, but the time of an action passes at once and no creature starts a talk.
// A test that puts recorders in gives the tables back with this.
#pragma once

namespace ndv::testing {

void fill_test_call_tables();

}  // namespace ndv::testing
