// Host files the machine writes for tests and players (snapshots, the sound
// record): written under a temporary name in the same folder and renamed into
// place, so that a link found at the name is replaced, never written through
// (a link to a file elsewhere is not overwritten, a dangling link does not
// create its target), and a failed write (a full disk) leaves no empty or cut
// file behind.
//
// A record that could not be written is remembered: the program's exit code 0
// or 3 (the script is over) then becomes kRecordFailedExitCode, so that a run
// whose snapshots or sound are missing never looks like a success.
#pragma once
#include <string>
#include <string_view>

namespace pc {

constexpr int kRecordFailedExitCode = 4;

// Writes `bytes` as the file `path`, replacing what is there. False with the
// reason in *why ("the disk is full", or the host's words); nothing is left
// of the attempt and a file that was there stays as it was.
bool write_record_file(const std::string& path, std::string_view bytes, std::string* why);

// For a record written as it goes (the sound record): a new empty file that
// has already taken the place of `path`, open for writing; -1 with *why.
int create_record_file(const std::string& path, std::string* why);

// The reason for the last failed host call, as write_record_file gives it.
std::string record_error_text(int error);

// A record could not be written (the caller has said so on stderr).
void note_record_failure();
// The exit code a program ending with `code` reports.
int exit_code_after_records(int code);

}  // namespace pc
