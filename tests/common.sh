# Sourced by the test scripts.

# fail MESSAGE...: prints the message on stderr and ends the script with a failure.
fail() { echo "$*" >&2; exit 1; }

# empty_folder DIR: makes DIR an empty folder, and prints its absolute path.
empty_folder() {
    rm -rf "$1"
    mkdir -p "$1"
    (cd "$1" && pwd)
}

# document_block DOCUMENT NAME FILE: the block of DOCUMENT below the line
# <!-- readme-test: NAME -->, as it stands, into FILE.
document_block() {
    mkdir -p "$(dirname "$3")"
    awk -v name="$2" '
        $0 == "<!-- readme-test: " name " -->" { marked = 1; next }
        marked == 1 && /^```/ { marked = 2; next }
        marked == 2 && /^```/ { exit }
        marked == 2 { print }' "$1" >"$3"
    [ -s "$3" ] || fail "$1 has no block marked readme-test: $2"
}
