# Sourced by the tool tests: check_manual_page MANUAL HELP_OUTPUT fails (through
# the caller's fail) unless groff, where it is installed, reads the manual
# page without a warning, and the page names every option the help lists.
check_manual_page() {
    local manual=$1 help=$2
    if command -v groff > /dev/null; then
        local warnings
        warnings=$(groff -man -ww -z "$manual" 2>&1) || fail "groff rejects the manual page"
        [ -z "$warnings" ] || fail "manual page warnings: $warnings"
    fi
    local plain_manual option
    plain_manual=$(sed 's/\\-/-/g' "$manual")
    for option in $(grep -Eo -- '(^| )--?[a-z-]+' "$help" | sort -u); do
        grep -q -- "$option" <<< "$plain_manual" || fail "the manual page lacks $option"
    done
}
