// The devices and services that boot() builds, in this order, and power_off()
// removes in reverse. Each lives in its own file; this is only the list.
#pragma once
#include <memory>

#include "platform/machine_internal.h"

namespace pc {

void install_dpmi();                            // int 31h
void install_bios_core(const Config& config);   // vector table stubs, equipment word, int 11h, timer, DPMI
void remove_bios_core();
void install_video(const Config& config);       // VGA DAC, VESA window, int 10h, text screen
void remove_video();
void install_keyboard(const Config& config);    // BIOS ring, int 16h
void remove_keyboard();
void install_dos(const Config& config);         // int 21h, drive C:, environment, exec
void remove_dos();
void install_sound(const Config& config);       // DMA, Sound Blaster, PIT channel 2 and speaker, audio out
void remove_sound();

// The front end named by the config, or nullptr with a one-line reason on stderr.
std::unique_ptr<Frontend> make_frontend(const Config& config);

}  // namespace pc
