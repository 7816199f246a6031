#!/bin/sh
# Prints the blocks of DOCUMENT below a line <!-- ci-step: ... --> that names
# STEP, one after another: the commands that the document gives a user, which
# CI runs for that step.
# usage: document-blocks.sh DOCUMENT STEP
awk -v step="$2" '
    /^<!-- ci-step: .* -->$/ { n = split(substr($0, 15, length($0) - 18), steps, " ")
                               for (i = 1; i <= n; i++) if (steps[i] == step) marked = 1; next }
    marked == 1 && /^```/ { marked = 2; next }
    marked == 2 && /^```/ { marked = 0; next }
    marked == 2 { print }' "$1"
