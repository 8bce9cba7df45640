#!/usr/bin/env bash
# The store key leaves the program's environment at start (the process's environment block no
# longer holds it, and the store is still opened under it), and release builds turn core dumps
# off unless SNIPPORA_ALLOW_CORE_DUMPS=1. Usage: secrets.sh <snippora binary> <build type>
set -u
Program=$1
BuildType=$2
Dir=$(mktemp -d)
trap 'rm -rf "$Dir"' EXIT
status=0
Key="Secret-Key-$$-$RANDOM"
# A core size limit of our own that the program either keeps or sets to 0.
ulimit -c "$(ulimit -Hc)"
Ours=$(ulimit -c)
[ "$Ours" = unlimited ] || Ours=$((Ours * 1024))

fail() { echo "$1"; status=1; }

for Allow in "" 1; do
  Data="$Dir/run$Allow"
  SNIPPORA_STORE_KEY=$Key SNIPPORA_ALLOW_CORE_DUMPS=$Allow QT_QPA_PLATFORM=offscreen \
    "$Program" --data-dir "$Data" >"$Dir/out.txt" 2>&1 &
  Pid=$!
  for _ in $(seq 1 200); do [ -s "$Data/CodeData.db3" ] && break; sleep 0.05; done
  sleep 0.3
  if tr '\0' '\n' <"/proc/$Pid/environ" | grep -q -- "$Key"; then
    fail "ALLOW='$Allow': the key is still in the process's environment"
  fi
  Core=$(awk '/^Max core file size/ {print $5}' "/proc/$Pid/limits")
  case "$BuildType" in Release | RelWithDebInfo | MinSizeRel) Off=1 ;; *) Off=0 ;; esac
  [ -n "$Allow" ] && Off=0
  if [ $Off -eq 1 ] && [ "$Core" != 0 ]; then fail "ALLOW='$Allow': core dumps left on (limit $Core)"; fi
  if [ $Off -eq 0 ] && [ "$Core" != "$Ours" ]; then fail "ALLOW='$Allow': core limit $Core, not $Ours"; fi
  kill -s TERM "$Pid"
  wait "$Pid" || fail "ALLOW='$Allow': exit status $?"
  Groups=$(sqlcipher "$Data/CodeData.db3" "PRAGMA key='$Key'; select TABNAME from TABNames;" 2>&1)
  [ "$Groups" = DefaultGroup ] || fail "ALLOW='$Allow': the store is not under the key: $Groups"
done
[ $status -eq 0 ] || cat "$Dir/out.txt"
[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
