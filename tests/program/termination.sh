#!/usr/bin/env bash
# The program ends on SIGTERM and SIGINT the way closing its window ends it: exit status 0,
# "Config.ini" written beside the store. Usage: termination.sh <snippora binary>
set -u
Program=$1
Dir=$(mktemp -d)
trap 'rm -rf "$Dir"' EXIT
status=0
for Signal in TERM INT; do
  Data="$Dir/$Signal"
  QT_QPA_PLATFORM=offscreen "$Program" --data-dir "$Data" >"$Dir/out.txt" 2>&1 &
  Pid=$!
  # Wait until start-up has made the store, then ask the program to end.
  for _ in $(seq 1 200); do [ -s "$Data/CodeData.db3" ] && break; sleep 0.05; done
  sleep 0.3
  kill -s "$Signal" "$Pid"
  wait "$Pid"
  Code=$?
  if [ "$Code" -ne 0 ]; then echo "SIG$Signal: exit status $Code"; cat "$Dir/out.txt"; status=1; fi
  if [ ! -f "$Data/Config.ini" ]; then echo "SIG$Signal: Config.ini was not written"; status=1; fi
  if [ ! -s "$Data/CodeData.db3" ]; then echo "SIG$Signal: no store was made"; status=1; fi
done
[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
