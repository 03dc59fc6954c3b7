// The banker, the alchemist and the magician: services on the creature in the
// creature buffer (the talk partner), at the price byte of its record.
#pragma once
#include <cstdint>

namespace classic {

void bank_service();
void bank_deposit();
void bank_withdraw();
// The deposit kept in map-stuff slot 200 of the level (0 when none).
int32_t bank_deposit_amount();
// The storing fee of a deposit: amount x fee percent / 100, halves away from zero.
long bank_fee(long amount, int percent);
void alchemist_service();
void magician_service();

}  // namespace classic
