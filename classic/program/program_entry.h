// The program entry of classic: the front menu, the hand-over of the hero to
// play, the start of the session with its welcome, and the end of the session.
#pragma once

namespace classic {

// Runs the whole program; returns its exit code.
int game_main(int argc, char** argv);

}  // namespace classic
