// Speed of the calls a game makes thousands of times a frame: a port read and
// write, a software interrupt into a C++ handler, a bank switch through the
// video BIOS (to the bank already mapped and to another one), and clock reads.
#include <benchmark/benchmark.h>

#include "platform/bench/bench_machine.h"
#include "platform/bios/dpmi.h"
#include "platform/bios/timer_internal.h"
#include "platform/clock_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/ports_internal.h"

namespace {

constexpr uint16_t kPicMask = 0x21;
constexpr uint8_t kFreeVector = 0x61;

void BM_PortRead(benchmark::State& state) {
  pc::bench::boot_bench_machine();
  for (auto _ : state) benchmark::DoNotOptimize(pc::inportb(kPicMask));
}
BENCHMARK(BM_PortRead);

void BM_PortWrite(benchmark::State& state) {
  pc::bench::boot_bench_machine();
  uint8_t mask = pc::inportb(kPicMask);
  for (auto _ : state) pc::outportb(kPicMask, mask);
}
BENCHMARK(BM_PortWrite);

void count_call(pc::Regs& r) { ++r.ecx; }

void BM_Int86ToCppHandler(benchmark::State& state) {
  pc::bench::boot_bench_machine();
  pc::FarPtr old = pc::get_vector(kFreeVector);
  pc::set_vector(kFreeVector, count_call);
  pc::Regs r;
  for (auto _ : state) pc::int86(kFreeVector, r);
  benchmark::DoNotOptimize(r.ecx);
  pc::set_vector(kFreeVector, old);
}
BENCHMARK(BM_Int86ToCppHandler);

// VBE 4F05h window A to `bank` through DPMI 0300h, as the game switches banks.
void select_bank_through_dpmi(uint32_t bank) {
  pc::RealModeCall call{};
  call.eax = 0x4F05;
  call.ebx = 0;
  call.edx = bank;
  pc::Regs r;
  r.ax = 0x0300;
  r.bl = 0x10;
  r.ptr = &call;
  pc::int86(0x31, r);
}

void set_graphics_mode() {
  pc::bench::boot_bench_machine();
  pc::RealModeCall call{};
  call.eax = 0x4F02;
  call.ebx = 0x103;
  pc::Regs r;
  r.ax = 0x0300;
  r.bl = 0x10;
  r.ptr = &call;
  pc::int86(0x31, r);
}

void BM_BankSwitchSameBank(benchmark::State& state) {
  set_graphics_mode();
  select_bank_through_dpmi(3);
  for (auto _ : state) select_bank_through_dpmi(3);
}
BENCHMARK(BM_BankSwitchSameBank);

// Each switch copies the 64 KiB window out and the next bank in.
void BM_BankSwitchNewBank(benchmark::State& state) {
  set_graphics_mode();
  uint32_t bank = 0;
  for (auto _ : state) select_bank_through_dpmi(bank ^= 1);
}
BENCHMARK(BM_BankSwitchNewBank);

void BM_ClockReadTicks(benchmark::State& state) {
  pc::bench::boot_bench_machine();
  for (auto _ : state) benchmark::DoNotOptimize(pc::bios_ticks());
}
BENCHMARK(BM_ClockReadTicks);

void BM_ClockReadNanos(benchmark::State& state) {
  pc::bench::boot_bench_machine();
  for (auto _ : state) benchmark::DoNotOptimize(pc::now_ns());
}
BENCHMARK(BM_ClockReadNanos);

}  // namespace
