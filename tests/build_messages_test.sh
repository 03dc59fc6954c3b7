#!/bin/sh
# Build.PrintsNoWarnings: no compile or link of the build printed anything
# (tools/keep-build-messages.sh keeps what each printed beside its output).
#   build_messages_test.sh BUILD_DIR
build=$1
if [ -z "$(find "$build" -name '*.messages' -type f)" ]; then
  echo "The build printed no warning."
  exit 0
fi
find "$build" -name '*.messages' -type f -exec sh -c 'for file; do echo "== $file"; cat "$file"; done' sh {} +
echo "The build printed the messages above: mend what they name."
exit 1
