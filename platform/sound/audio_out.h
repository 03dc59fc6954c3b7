// The sound devices' side of the machine's audio stream (platform/audio.h): the
// moment from which a device change is heard, and the render of what played
// before it.
#pragma once
#include "platform/clock_internal.h"
#include "platform/machine_internal.h"

namespace pc {

// Audio time: machine time while the machine's clock drives the devices; with a
// host audio device pulling the stream, the moment of the next frame it pulls.
Nanos audio_now_ns();

// Called under the bus lock just before a sound device changes: whatever played
// until now is rendered (and fetched from memory) under the old settings.
void audio_flush();

void install_audio_out(const Config& config);
void remove_audio_out();

}  // namespace pc
