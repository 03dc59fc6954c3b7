// Outside programs: the DOS exec call that starts a program by its DOS name and
// waits for its exit code (the program's own exit is exit_program, machine.h).
//
// The program is looked up in the current DOS directory (or the folder its name
// gives), without regard to case; without an extension ".COM" and then ".EXE"
// are tried. What is found there is a host executable (one of our stand-in
// programs, installed under a DOS name such as "PKUNZIP.EXE"); it is started
// directly, never through a shell, with its working folder set to the current
// DOS directory's host folder.
//
// The command tail is split as the DOS C run-time splits it: at blanks and tabs,
// with double quotes keeping blanks inside one argument. Redirections are taken
// out and done here, as COMMAND.COM would: "> FILE" and ">FILE" (">>" appends)
// send the child's standard output to a DOS file of drive C:, "< FILE" reads its
// standard input from one; NUL (any case) is the null device and CON the screen.
//
// The child is confined to the same drive: its environment carries NDV_DRIVE_C
// (this machine's drive C: folder), NDV_FRONTEND (this machine's front end),
// NDV_BLASTER and NDV_COMSPEC as this machine's DOS environment has them and,
// on a virtual clock, NDV_CLOCK at the current moment. It gets no scripted keys,
// snapshots or sound recording of its own (NDV_KEYS, NDV_SNAPS and NDV_AUDIO are
// removed), so a headless child that waits for a key ends at once. The front end
// is suspended while the child runs (the terminal goes back to the child; only
// the command shell finds the screen's lines above it there).
//
// The command shell: starting the program that COMSPEC names ("C:\COMMAND.COM")
// runs the host shell of Config::comspec interactively, in the current DOS
// directory, for the player at the keyboard. It takes no command tail at all:
// arguments ("/C ...") and redirections ("< CMDS.TXT") are refused with
// kDosAccessDenied, since the host shell would run them as host commands. It
// runs only on the terminal and window front ends; headless it is refused with
// kDosAccessDenied. When the host has no shell (Config::comspec empty) the
// shell says on the screen that it is not available and the call fails with
// kDosFileNotFound.
#pragma once
#include <cstdint>

namespace pc {

// Starts `program` with the command tail `args` (may be null) and waits. 0 with
// the child's exit code in `exit_code`, or a DOS error: kDosFileNotFound (no such
// program), kDosPathNotFound, kDosAccessDenied (not runnable, a command tail for
// the shell, or the shell headless), kDosBadFormat (the host cannot run the file).
int dos_spawn(const char* program, const char* args, int* exit_code);
// The same with separate arguments (argv[0] is the program's own name and is
// not passed on; the list ends with nullptr). No redirection: every argument is
// passed as it is.
int dos_spawnv(const char* program, const char* const* argv, int* exit_code);

// int 21h AH=4Dh: the last child's exit code in the low byte, in the high byte
// how it ended (0 normally, 1 interrupted by Ctrl-C, 2 killed otherwise).
uint16_t dos_child_return_code();

}  // namespace pc
