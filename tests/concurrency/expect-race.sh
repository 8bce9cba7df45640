#!/bin/sh
# Runs a program that races on purpose; passes when the thread sanitizer reports a data race in the
# function named and the program fails. Usage: expect-race.sh <program> <function> [argument]
Output=$("$1" ${3:+"$3"} 2>&1)
Status=$?
if ! printf '%s\n' "$Output" | grep -q "WARNING: ThreadSanitizer: data race"; then
  printf '%s\n' "$Output"
  echo "no data race was reported"
  exit 1
fi
if ! printf '%s\n' "$Output" | grep -q "$2"; then
  printf '%s\n' "$Output"
  echo "the race reported is not in $2"
  exit 1
fi
[ $Status -ne 0 ] || { echo "the program did not fail"; exit 1; }
echo "the race in $2 was reported"
