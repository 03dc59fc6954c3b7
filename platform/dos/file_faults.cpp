// The test plan of a disk that fails: the count of the file-changing calls
// and the verdict on each.
#include "platform/dos/file_faults_internal.h"

#include <cstdlib>

#include "platform/dos/dos_internal.h"

namespace pc {
namespace {

// One shared state for all counted calls; set_file_fault_plan replaces it whole, so the count
// restarts at 0 and the named list empties.
struct FileFaultState {
  FileFaultPlan plan;
  long counted = 0;
  bool struck = false;
  bool naming = false;  // while a plan is set
  std::vector<NamedFileChange> named;
};
FileFaultState g_faults;

}  // namespace

void set_file_fault_plan(const FileFaultPlan& plan) { g_faults = {plan, 0, false, true, {}}; }

// Counted and named stay, so a test can read them after clearing; only file_faults_reset empties
// them.
void clear_file_fault_plan() {
  g_faults.plan = FileFaultPlan{};
  g_faults.struck = false;
  g_faults.naming = false;
}

const std::vector<NamedFileChange>& file_names_changed() { return g_faults.named; }

// Records the current count, which is the number dos_file_change gives the next call: with 3
// counted, a rename named now is call 3.
void dos_name_the_next_change(const char* name, bool removal) {
  if (g_faults.naming) g_faults.named.push_back({g_faults.counted, name, removal});
}

long file_changes_counted() { return g_faults.counted; }
bool file_fault_struck() { return g_faults.struck; }

FileChange dos_file_change() {
  const FileFaultPlan& plan = g_faults.plan;
  const long number = g_faults.counted++;
  if (plan.at < 0 || number < plan.at) return FileChange::kGoes;
  if (number == plan.at) {
    g_faults.struck = true;
    return plan.fault == FileFault::kFullDisk ? FileChange::kFails : FileChange::kCutOff;
  }
  // Past the struck call, a full disk lets calls go again; switched off with at = 2, call 2 is cut
  // off and calls 3 on fail or end the program.
  if (plan.fault == FileFault::kFullDisk) return FileChange::kGoes;
  if (plan.program_ends) std::_Exit(kSwitchedOffExit);
  return FileChange::kFails;
}

void file_faults_reset() { g_faults = FileFaultState{}; }

}  // namespace pc
