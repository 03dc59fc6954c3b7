// The DOS error codes that the DOS services give back (int 21h AX with carry
// set, or dos_last_error() after a C-style call returned -1).
#pragma once

namespace pc {

enum DosError : int {
  kDosOk = 0,
  kDosInvalidFunction = 1,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosInsufficientMemory = 8,
  kDosBadFormat = 11,
  kDosInvalidAccess = 12,
  kDosInvalidDrive = 15,
  kDosCurrentDirectory = 16,  // attempt to remove the current directory
  kDosNotSameDevice = 17,
  kDosNoMoreFiles = 18,
  kDosFileExists = 80,
};

// The code of the last DOS call that failed; calls that succeed leave it alone,
// as errno does.
int dos_last_error();

}  // namespace pc
