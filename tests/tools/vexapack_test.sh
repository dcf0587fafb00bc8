#!/usr/bin/env bash
# Runs vexapack create, list and extract on a scratch folder: archives are the
# same bytes every time, extraction gives back the folder, and archives with
# names that would leave the target are refused without writing anything.
# Then the command line as users meet it: help, version, options, messages
# that name the file and the library's result, and the manual page.
# usage: vexapack_test.sh VEXAPACK MANUAL_PAGE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/manual_page.sh"
tool=$1
manual=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# --- a folder with nested, empty, compressible and incompressible content
mkdir -p src/sprites/heroes src/empty-folder "src/with space"
for i in $(seq 1 400); do echo "line $i of a text that deflates well"; done > src/story.txt
head -c 3000 /dev/urandom > src/sprites/noise.bin
: > src/sprites/heroes/empty
printf 'caf\xc3\xa9' > "src/with space/caf$(printf '\xc3\xa9').txt"
echo b > src/b
echo a > src/a
ln -s story.txt src/link

"$tool" create one.vxa src 2> create.err || fail "create"
grep -q "leaving out src/link" create.err || fail "the symbolic link is not reported"
"$tool" create two.vxa src 2> /dev/null || fail "second create"
cmp -s one.vxa two.vxa || fail "two creates of one folder differ"
# No timestamps: other modification times give the same bytes.
find src -exec touch -h -d '2001-02-03 04:05:06' {} +
"$tool" create three.vxa src 2> /dev/null || fail "third create"
cmp -s one.vxa three.vxa || fail "modification times change the archive"

"$tool" list one.vxa > list.txt || fail "list"
expected_paths='/a
/b
/empty-folder/
/link-is-left-out
/sprites/
/sprites/heroes/
/sprites/heroes/empty
/sprites/noise.bin
/story.txt
/with space/
/with space/café.txt'
paths=$(tail -n +2 list.txt | sed -E 's/^ {0,10}[0-9]* +([0-9]+|-)? +//')
[ "$paths" = "$(echo "$expected_paths" | grep -v link-is-left-out)" ] || fail "listed paths, in order: $paths"
grep -Eq '^ +[0-9]+ +[0-9]+  /story.txt$' list.txt || fail "the text is not deflated"
grep -Eq '^ +3000 +-  /sprites/noise.bin$' list.txt || fail "the noise is not stored plain"

"$tool" extract one.vxa out || fail "extract"
diff -r -x link src out || fail "extraction differs from the folder"

"$tool" create --store stored.vxa src 2> /dev/null || fail "create --store"
"$tool" list stored.vxa | grep -Eq '^ +[0-9]+ +[0-9]+  /' && fail "--store deflated a file"
[ "$(stat -c %s stored.vxa)" -gt "$(stat -c %s one.vxa)" ] || fail "--store is not larger"
"$tool" extract stored.vxa out-stored || fail "extract of the stored archive"
diff -r -x link src out-stored || fail "stored extraction differs"

# --- hand-made archives
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
# entry KIND LENGTH NAME: NAME is a printf format of LENGTH bytes.
entry() {
    le16 "$1"
    printf "\\x$(printf %02x "$2")"
    printf "$3"
    if (($2 % 2 == 0)); then printf '\0'; fi
}
# A file holding the one data byte after the directory, at $offset.
file_entry() { entry 65535 "$1" "$2"; le32 1; le32 0; le32 "$offset"; }
# archive_of LAYOUT OUT: LAYOUT prints the directory, root first.
archive_of() {
    offset=0
    local size
    size=$("$1" | wc -c)
    offset=$((12 + size))
    { printf 'VXvf'; le32 1; le32 "$offset"; "$1"; printf 'x'; } > "$2"
}

parent_file() { entry 1 0 ''; file_entry 2 '..'; }
same_file() { entry 1 0 ''; file_entry 1 '.'; }
empty_name() { entry 1 0 ''; file_entry 0 ''; }
leading_slash() { entry 1 0 ''; file_entry 7 '/escape'; }
inner_slash() { entry 1 0 ''; file_entry 9 '../escape'; }
backslash() { entry 1 0 ''; file_entry 3 'a\\b'; }
nul_byte() { entry 1 0 ''; file_entry 3 'a\0b'; }
parent_folder() { entry 1 0 ''; entry 1 2 '..'; file_entry 6 'escape'; }
repeated() { entry 2 0 ''; file_entry 4 'same'; file_entry 4 'same'; }
good_then_bad() { entry 2 0 ''; file_entry 2 'ok'; entry 1 2 '..'; file_entry 6 'escape'; }
good() { entry 2 0 ''; file_entry 2 'ok'; entry 1 3 'sub'; file_entry 1 'f'; }

archive_of good good.vxa
"$tool" extract good.vxa good-out || fail "the hand-made archive does not extract"
[ "$(cat good-out/ok)$(cat good-out/sub/f)" = xx ] || fail "hand-made contents"

for layout in parent_file same_file empty_name leading_slash inner_slash backslash nul_byte parent_folder \
            repeated good_then_bad; do
    archive_of "$layout" "$layout.vxa"
    "$tool" list "$layout.vxa" > /dev/null || fail "$layout: list"
    if "$tool" extract "$layout.vxa" "out-$layout" 2> "$layout.err"; then fail "$layout: extracted"; fi
    grep -q "refusing" "$layout.err" || fail "$layout: no clear message"
    [ -z "$(find "out-$layout" -mindepth 1 2> /dev/null)" ] || fail "$layout: wrote into the target"
    [ ! -e escape ] && [ ! -e "$work/../escape" ] || fail "$layout: wrote outside the target"
done

# --- links in the target are never followed out of it
mkdir elsewhere linked-out
ln -s "$work/elsewhere" linked-out/sub
if "$tool" extract good.vxa linked-out 2> linked.err; then fail "extracted through a linked folder"; fi
[ -z "$(ls -A elsewhere)" ] || fail "wrote through a linked folder"
echo keep > victim
mkdir replaced
ln -s "$work/victim" replaced/ok
"$tool" extract good.vxa replaced || fail "extract over a linked file"
[ "$(cat victim)" = keep ] || fail "wrote through a linked file"
[ -f replaced/ok ] && [ ! -L replaced/ok ] || fail "the linked file is not replaced"

# --- damaged archives: the message names the file, the result code and its text
# expect_failure MESSAGE COMMAND...: fails with status 1 and the message
# "vexapack: MESSAGE" on the standard error, followed by a sentence where
# MESSAGE ends with a result code.
expect_failure() {
    local message=$1 status=0 sentence=''
    shift
    [[ $message == *VXERR_* ]] && sentence=': [A-Z].+\.'
    "$@" > /dev/null 2> failure.err || status=$?
    [ "$status" = 1 ] || fail "$*: status $status"
    grep -Eq "^vexapack: $message$sentence$" failure.err || fail "$*: message: $(cat failure.err)"
}
head -c 40 one.vxa > truncated.vxa
expect_failure 'truncated\.vxa: VXERR_VFSCORRUPT' "$tool" list truncated.vxa
grep -q corrupt failure.err || fail "truncation not reported as corruption"
expect_failure 'missing\.vxa: VXERR_VFSNOTFOUND' "$tool" extract missing.vxa out-missing
[ ! -e out-missing ] || fail "extracting a missing archive made the target"
expect_failure 'src/story\.txt: VXERR_VFSHEADER' "$tool" list src/story.txt
bad_deflate() { entry 1 0 ''; entry 65535 3 'bad'; le32 1; le32 1; le32 "$offset"; }
archive_of bad_deflate bad-deflate.vxa
expect_failure 'bad-deflate\.vxa: /bad: VXERR_DECOMPRESS' "$tool" extract bad-deflate.vxa out-bad
expect_failure 'missing-folder: not a folder' "$tool" create never.vxa missing-folder
[ ! -e never.vxa ] || fail "a failed create left an archive"

# --- the command line
# expect_usage_error ARGUMENT...: status 2, the synopsis on the standard error,
# nothing on the standard output, and no archive written.
expect_usage_error() {
    local status=0
    "$tool" "$@" > usage.out 2> usage.err || status=$?
    [ "$status" = 2 ] || fail "$*: usage status $status"
    [ ! -s usage.out ] || fail "$*: usage error written to the standard output"
    grep -q '^usage: vexapack create' usage.err || fail "$*: no synopsis"
    [ ! -e never.vxa ] || fail "$*: wrote an archive"
}
expect_usage_error
expect_usage_error pack never.vxa src
expect_usage_error create --bogus never.vxa src
grep -q -- "--bogus" usage.err || fail "the unknown option is not named"
expect_usage_error list --store one.vxa
expect_usage_error extract -v one.vxa out-v
expect_usage_error create never.vxa
expect_usage_error create never.vxa src extra

for help in --help -h; do
    "$tool" "$help" > help.out 2> help.err || fail "$help: status"
    [ ! -s help.err ] || fail "$help wrote to the standard error"
    grep -q '^usage: vexapack create' help.out || fail "$help: no usage on the standard output"
done
"$tool" --version > version.out || fail "--version: status"
grep -Eqx 'vexapack \(VexaDraw\) [0-9]+\.[0-9]+\.[0-9]+' version.out || fail "--version: $(cat version.out)"

"$tool" create -v verbose.vxa src > verbose.out 2> /dev/null || fail "create -v"
cmp -s verbose.vxa one.vxa || fail "-v changes the archive"
"$tool" list one.vxa | cmp -s - verbose.out || fail "create -v does not list what it packed"
"$tool" create --verbose --store verbose-stored.vxa src 2> /dev/null | grep -q '/story.txt$' || fail "--verbose"
"$tool" create -- -dashed.vxa src 2> /dev/null || fail "create -- -dashed.vxa"
cmp -s -- -dashed.vxa one.vxa || fail "a name after -- is not taken as the archive"

# --- the manual page: valid, and it documents every option the help lists
check_manual_page "$manual" help.out

echo "vexapack: create, list, extract, refusals, messages and the command line work"
