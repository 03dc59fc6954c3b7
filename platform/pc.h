// The one include for game code: everything the virtual PC offers a DOS program.
// Game code (ndv/, classic/, caveforg/) includes this and nothing else of platform/;
// platform/README.md tells the one way for each job.
#pragma once
#include "platform/bios/dos_memory.h"
#include "platform/bios/dpmi.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/timer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos/dos.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/run_state.h"
#include "platform/video/text_console.h"
