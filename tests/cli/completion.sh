#!/usr/bin/env bash
# The bash completion of snippora-cli offers its commands, options, group names and versions, and
# knows every command the program lists; the man page describes every command.
# Usage: completion.sh <snippora-cli> <completion script> <man page>
set -u
Cli=$1
Completion=$2
Man=$3
Dir=$(mktemp -d)
trap 'rm -rf "$Dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=/dev/null
source "$Completion"

# Completes the words given (the last one is the word being typed); prints the candidates sorted.
complete_words() {
    COMP_WORDS=("$Cli" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _snippora_cli
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

expect() {
    local want=$1
    shift
    local got
    got=$(complete_words "$@")
    [[ $got == "$want" ]] || fail "completing [$*]: want [$want], got [$got]"
}

# A store with three groups, made with the sqlcipher shell under the default key.
Store="$Dir/store 1.db3"
sqlcipher "$Store" "PRAGMA key='_QuorbaxMelvint_';
CREATE TABLE TABNames (ID INTEGER, TABNAME STRING);
CREATE TABLE _1 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);
CREATE TABLE _2 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);
CREATE TABLE _3 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);
INSERT INTO TABNames VALUES (1, 'DefaultGroup'), (2, '工具 %1'), (3, 'O''Brien');" >/dev/null ||
    fail "could not make the store"

# Commands: exactly those the program's help lists.
listed=$("$Cli" --lang zh --help | sed -n '/^命令:/,/^$/p' | sed -n 's/^  \([a-z]\+\).*/\1/p' | LC_ALL=C sort)
[[ -n $listed ]] || fail "no commands in snippora-cli --help"
expect "$listed" ""
expect "$(printf 'groups')" gr
expect "$(printf 'rm\nrmgroup')" rm

# Every command is in the man page.
for command in $listed; do
    grep -q "^\.B $command\b" "$Man" || fail "the man page lacks the command $command"
done

# Options.
expect "$(printf -- '--data-dir\n--help\n--json\n--lang\n--store\n--version')" --
expect "--store" --st
expect "--names" groups --n
expect "$(printf -- '--json')" list --j
# Group names, quoted for the shell, from the store the command line names.
expect "$(printf '%s\n' 'DefaultGroup' "O\\'Brien" '工具\ %1' | LC_ALL=C sort)" --store "$Store" list ""
expect '工具\ %1' --store "$Store" show 工
expect "O\\'Brien" show --store "$Store" O
expect "" --store "$Store" show DefaultGroup ""
expect "O\\'Brien" --store = "$Store" rmgroup O
expect "" --store "$Dir/missing.db3" list ""
# The options of the later commands, and their values.
expect "--as-exported" show --a
expect "$(printf -- '--all')" export --a
expect "--word-regexp" search --w
expect "--names-only" search unit --n
expect "$(printf '%s\n' 'DefaultGroup' "O\\'Brien" '工具\ %1' | LC_ALL=C sort)" --store "$Store" search unit --group ""
expect '工具\ %1' --store "$Store" add x.pas --group 工
expect '工具\ %1' --store "$Store" export 工
expect "" --store "$Store" search ""
expect "$(printf 'crlf\nlf')" export --all --line-break ""
expect "$(printf 'en\nzh')" --lang ""
expect "en" list --lang e
# The value of --lang is no argument: the group after it is the first argument.
expect '工具\ %1' --store "$Store" --lang en show 工
expect "$(printf 'CP1250\nCP1251\nCP1252')" export --all --encoding CP125
expect "DelphiXE7" --store "$Store" add x.pas --version DelphiXE7
expect "DelphiXE6" --store "$Store" import src --version DelphiXE6
# A value taken by an option is no argument: the group after "--to DIR" is the first argument.
expect '工具\ %1' --store "$Store" export --to "$Dir" 工
# Versions for retag.
expect "$(printf 'DelphiXE\nDelphiXE2\nDelphiXE3\nDelphiXE4\nDelphiXE5\nDelphiXE6\nDelphiXE7')" --store "$Store" retag DefaultGroup Unit1 DelphiX
# Files after --store, folders after --data-dir.
mkdir "$Dir/folder"
expect "$Dir/store 1.db3" --store "$Dir/st"
expect "$Dir/folder" --data-dir "$Dir/f"
expect "$Dir/folder" import "$Dir/f"
expect "$Dir/folder" export --all --to "$Dir/f"
expect "$Dir/store 1.db3" add "$Dir/st"

if [ $failures -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit $((failures > 0))
