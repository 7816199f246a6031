# Sourced by the test scripts.

# fail MESSAGE...: prints the message on stderr and ends the script with a failure.
fail() { echo "$*" >&2; exit 1; }

# empty_folder DIR: makes DIR an empty folder, and prints its absolute path.
empty_folder() {
    rm -rf "$1"
    mkdir -p "$1"
    (cd "$1" && pwd)
}
