#!/bin/bash
# Runs a command that must fail for one reason: its status is not 0 and its
# output holds the text given.
#
#   expectfailure.sh TEXT COMMAND...
set -u
text=$1
shift
said=$("$@" 2>&1)
status=$?
printf '%s\n' "$said"
if ((status == 0)); then
    echo "expectfailure.sh: the command passed; it must fail with: $text" >&2
    exit 1
fi
if [[ $said != *"$text"* ]]; then
    echo "expectfailure.sh: the command failed, but without: $text" >&2
    exit 1
fi
echo "expectfailure.sh: failed as it must, with: $text"
