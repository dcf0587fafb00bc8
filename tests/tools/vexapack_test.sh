#!/usr/bin/env bash
# Runs vexapack create, list and extract on a scratch folder: archives are the
# same bytes every time, extraction gives back the folder, and archives with
# names that would leave the target are refused without writing anything.
set -euo pipefail
tool=$1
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

"$tool" create one.vxf src 2> create.err || fail "create"
grep -q "leaving out src/link" create.err || fail "the symbolic link is not reported"
"$tool" create two.vxf src 2> /dev/null || fail "second create"
cmp -s one.vxf two.vxf || fail "two creates of one folder differ"
# No timestamps: other modification times give the same bytes.
find src -exec touch -h -d '2001-02-03 04:05:06' {} +
"$tool" create three.vxf src 2> /dev/null || fail "third create"
cmp -s one.vxf three.vxf || fail "modification times change the archive"

"$tool" list one.vxf > list.txt || fail "list"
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

"$tool" extract one.vxf out || fail "extract"
diff -r -x link src out || fail "extraction differs from the folder"

"$tool" create --store stored.vxf src 2> /dev/null || fail "create --store"
"$tool" list stored.vxf | grep -Eq '^ +[0-9]+ +[0-9]+  /' && fail "--store deflated a file"
[ "$(stat -c %s stored.vxf)" -gt "$(stat -c %s one.vxf)" ] || fail "--store is not larger"
"$tool" extract stored.vxf out-stored || fail "extract of the stored archive"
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

archive_of good good.vxf
"$tool" extract good.vxf good-out || fail "the hand-made archive does not extract"
[ "$(cat good-out/ok)$(cat good-out/sub/f)" = xx ] || fail "hand-made contents"

for layout in parent_file same_file empty_name leading_slash inner_slash backslash nul_byte parent_folder \
            repeated good_then_bad; do
    archive_of "$layout" "$layout.vxf"
    "$tool" list "$layout.vxf" > /dev/null || fail "$layout: list"
    if "$tool" extract "$layout.vxf" "out-$layout" 2> "$layout.err"; then fail "$layout: extracted"; fi
    grep -q "refusing" "$layout.err" || fail "$layout: no clear message"
    [ -z "$(find "out-$layout" -mindepth 1 2> /dev/null)" ] || fail "$layout: wrote into the target"
    [ ! -e escape ] && [ ! -e "$work/../escape" ] || fail "$layout: wrote outside the target"
done

# --- links in the target are never followed out of it
mkdir elsewhere linked-out
ln -s "$work/elsewhere" linked-out/sub
if "$tool" extract good.vxf linked-out 2> linked.err; then fail "extracted through a linked folder"; fi
[ -z "$(ls -A elsewhere)" ] || fail "wrote through a linked folder"
echo keep > victim
mkdir replaced
ln -s "$work/victim" replaced/ok
"$tool" extract good.vxf replaced || fail "extract over a linked file"
[ "$(cat victim)" = keep ] || fail "wrote through a linked file"
[ -f replaced/ok ] && [ ! -L replaced/ok ] || fail "the linked file is not replaced"

# --- damaged archives and usage
head -c 40 one.vxf > truncated.vxf
if "$tool" list truncated.vxf 2> truncated.err; then fail "listed a truncated archive"; fi
grep -q corrupt truncated.err || fail "truncation not reported as corruption"
if "$tool" extract missing.vxf out-missing 2> /dev/null; then fail "extracted a missing archive"; fi
status=0
"$tool" 2> /dev/null || status=$?
[ "$status" = 2 ] || fail "usage status $status"

echo "vexapack: create, list, extract and refusals work"
