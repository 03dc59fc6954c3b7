// The test plan of a disk that fails: the count of the file-changing calls
// and the verdict on each.
#include "platform/dos/file_faults_internal.h"

#include "platform/dos/dos_internal.h"

namespace pc {
namespace {

struct FileFaultState {
  FileFaultPlan plan;
  long counted = 0;
  bool struck = false;
};
FileFaultState g_faults;

}  // namespace

void set_file_fault_plan(const FileFaultPlan& plan) { g_faults = {plan, 0, false}; }

void clear_file_fault_plan() {
  g_faults.plan = FileFaultPlan{};
  g_faults.struck = false;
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
  return plan.fault == FileFault::kFullDisk ? FileChange::kGoes : FileChange::kFails;
}

void file_faults_reset() { g_faults = FileFaultState{}; }

}  // namespace pc
