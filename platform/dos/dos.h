// Everything DOS offers the games, in one include: files by handle and by
// stream, folders and searches, drive C:, the environment and outside
// programs (the console is in console.h), and the rules DOS names follow. The int 21h services (installed at
// boot) reach the same calls.
#pragma once
#include "platform/dos/directory.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/drive.h"
#include "platform/dos/environment.h"
#include "platform/dos/exec.h"
#include "platform/dos/file_set.h"
#include "platform/dos/files.h"
#include "platform/dos/stream.h"
