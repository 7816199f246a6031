# Sourced by the test scripts: fail MESSAGE... prints the message on stderr
# and ends the script with a failure.
fail() { echo "$*" >&2; exit 1; }
