#!/bin/sh
# The build's rule launcher (CMakeLists.txt): runs one compile or link and
# keeps what it printed on its error stream (a warning, say) in OUTPUT.messages
# beside the file it made, printing it as well. A command that says nothing
# leaves no such file, and takes away the one an earlier run of it left. The
# test Build.PrintsNoWarnings fails on any such file, so a warning is never
# printed once and then lost in a build that compiles nothing anew.
#   keep-build-messages.sh OUTPUT COMMAND...
out=$1
shift
said="$out.messages"
"$@" 2>"$said.new"
status=$?
cat "$said.new" >&2
if [ -s "$said.new" ]; then
  mv -f "$said.new" "$said"
else
  rm -f "$said.new" "$said"
fi
exit $status
