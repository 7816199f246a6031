#!/bin/sh
# Fails unless the DLL exports iniElementCount under its plain name (no
# leading underscore, no @ and argument size) and nothing else, and imports
# nothing: not even KERNEL32.dll or the C runtime.
# usage: check-dll-exports.sh DLL OBJDUMP
dll=$1
objdump=$2
status=0

headers=$("$objdump" -p "$dll") || exit 1

imports=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p')
if [ -n "$imports" ]; then
    echo "imports from:"
    printf '%s\n' "$imports"
    status=1
fi

# The name pointer table: lines "[   0] name" after its heading.
exports=$(printf '%s\n' "$headers" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p')
if [ "$exports" != "iniElementCount" ]; then
    echo "exports, expected only iniElementCount:"
    printf '%s\n' "$exports"
    status=1
fi

exit $status
