#!/usr/bin/env bash
# Runs vexafont as an asset pipeline does: the same font and options give the
# same bytes every time, character options add up, and the files hold what
# the help says. Then the command line as users meet it: help, version,
# messages that name the file and the library's result, and the manual page.
# usage: vexafont_test.sh VEXAFONT MANUAL_PAGE
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/manual_page.sh"
tool=$1
manual=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -r "$font" ] || fail "$font is missing (Debian package fonts-dejavu-core)"

# --- the same bytes every run
"$tool" "$font" 16 one > one.out || fail "first bake"
"$tool" "$font" 16 two > /dev/null || fail "second bake"
for suffix in png chars kern; do
    [ -s "one.$suffix" ] || fail "one.$suffix is missing or empty"
    cmp -s "one.$suffix" "two.$suffix" || fail "two bakes give other $suffix files"
done
grep -Eq '^one\.png: 95 characters, [1-9][0-9]* kerning pairs, [0-9]+ x [0-9]+ pixels, ascent [0-9]+, line height [0-9]+$' one.out ||
    fail "summary: $(cat one.out)"
[ "$(cat one.chars)" = "$(printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~')" ] ||
    fail "default characters: $(cat one.chars)"
grep -Eqx 'U\+0041 U\+0056 -[0-9]+' one.kern || fail "no kerning for AV"
grep -Evqx 'U\+[0-9A-F]{4} U\+[0-9A-F]{4} -?[0-9]+' one.kern && fail "a kerning line of another form"
head -c 8 one.png | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "one.png is no PNG"

# --- character options add up, each character once; the kerning can be left out
printf 'Ωλ\nя' > greek.txt
"$tool" -r 41-43 -c "BaΩ" -f greek.txt --no-kerning "$font" 12 mixed > /dev/null || fail "mixed characters"
[ "$(cat mixed.chars)" = "ABCaΩλя" ] || fail "mixed characters: $(cat mixed.chars)"
[ ! -s mixed.kern ] || fail "--no-kerning wrote pairs"
"$tool" --key 000000 --ink FF0000 "$font" 12 red > /dev/null || fail "colours"
cmp -s red.png one.png && fail "colours and size make no difference"

# --- the command line
for help in --help -h; do
    "$tool" "$help" > help.out 2> help.err || fail "$help: status"
    [ ! -s help.err ] || fail "$help wrote to the standard error"
    grep -q '^usage: vexafont ' help.out || fail "$help: no usage on the standard output"
done
"$tool" --version > version.out || fail "--version: status"
grep -Eqx 'vexafont \(VexaDraw\) [0-9]+\.[0-9]+\.[0-9]+' version.out || fail "--version: $(cat version.out)"

expect_failure() {  # status, text the message must hold, arguments
    local status=$1 text=$2
    shift 2
    set +e
    "$@" > failure.out 2> failure.err
    local got=$?
    set -e
    [ "$got" -eq "$status" ] || fail "$*: status $got, not $status"
    grep -qF -- "$text" failure.err || fail "$*: the message lacks '$text': $(cat failure.err)"
}
: > empty.ttf
head -c 5000 /dev/urandom > garbage.ttf
head -c 20000 "$font" > truncated.ttf
expect_failure 1 "missing.ttf: VXERR_FILENOTFOUND: " "$tool" missing.ttf 16 out
expect_failure 1 "empty.ttf: VXERR_INVALIDBITMAP: " "$tool" empty.ttf 16 out
expect_failure 1 "garbage.ttf: VXERR_INVALIDBITMAP: " "$tool" garbage.ttf 16 out
expect_failure 1 "truncated.ttf: VXERR_INVALIDBITMAP: " "$tool" truncated.ttf 16 out
expect_failure 1 "no/such/folder/out.png: VXERR_FILEWRITE: " "$tool" "$font" 16 no/such/folder/out
expect_failure 1 "$font: E_INVALIDARG: " "$tool" -c "一" "$font" 16 out
expect_failure 2 "PIXELS must be 1 to 1024" "$tool" "$font" 0 out
expect_failure 2 "PIXELS must be 1 to 1024" "$tool" "$font" 16px out
expect_failure 2 "unknown option: --bold" "$tool" --bold "$font" 16 out
expect_failure 2 "not a colour" "$tool" --key red "$font" 16 out
expect_failure 2 "not a range" "$tool" -r 7E-20 "$font" 16 out
expect_failure 2 "wrong number of names" "$tool" "$font" 16
expect_failure 2 "needs a value" "$tool" "$font" 16 out --face
[ ! -e out.png ] || fail "a failed bake left out.png"

# --- the manual page: valid, and it documents every option the help lists
check_manual_page "$manual" help.out

echo "vexafont: reproducible bakes, character options, messages and the command line work"
