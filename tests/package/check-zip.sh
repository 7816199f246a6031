#!/bin/sh
# Checks a Windows zip as a user takes it: unpacked into an empty folder, it
# holds the DLL (exporting one name and importing nothing), its .def file, the
# import and the static library, the CMake and pkg-config files, the header,
# the licence and the README; and a C program builds with nothing but it and
# runs under wine, linked to the DLL and to the static library, through
# find_package, with plain gcc -I -L -l, and through an import library that
# dlltool makes from the .def file.
# usage: check-zip.sh ZIP TRIPLE WORK   (TRIPLE: x86_64-w64-mingw32 or i686-w64-mingw32;
#   environment: EMULATOR, the command that runs a program under wine)
set -eu
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
triple=$2
work=$3
consumer="$(cd "$(dirname "$0")/../consumer" && pwd)"

. "$(dirname "$0")/../common.sh"

work=$(empty_folder "$work")
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip")
root="$work/unpacked/$(basename "$zip" .zip)"
for file in bin/libiniElementCount.dll bin/iniElementCount.def lib/libiniElementCount.dll.a lib/libiniElementCount.a \
    lib/cmake/iniElementCount/iniElementCountConfig.cmake lib/pkgconfig/iniElementCount.pc \
    include/iniElementCount.h LICENSE README.md; do
    [ -f "$root/$file" ] || fail "$(basename "$zip") lacks $file"
done
python3 "$(dirname "$0")/../interface/check-dll-exports.py" "$root/bin/libiniElementCount.dll"

cc="$triple-gcc-posix"

# Runs PROGRAM under wine; with the DLL beside it when it imports the DLL (as
# Windows finds it), and only then.
run() {
    if "$triple-objdump" -p "$1" | grep -q 'DLL Name: libiniElementCount.dll'; then
        [ "$2" = dll ] || fail "$1 imports the DLL"
        cp "$root/bin/libiniElementCount.dll" "$(dirname "$1")/"
    else
        [ "$2" = static ] || fail "$1 does not import the DLL"
    fi
    # shellcheck disable=SC2086
    [ "$($EMULATOR "$1" | tr -d '\r')" = "2 2" ] || fail "$1 printed the wrong counts"
}

# CMake, as on Windows: the zip's folder in CMAKE_PREFIX_PATH, the DLL unless
# the static library is asked for.
cat >"$work/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER $cc)
EOF
for library in dll static; do
    static=OFF
    [ $library = dll ] || static=ON
    cmake -S "$consumer" -B "$work/cmake-$library" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
        -DCMAKE_PREFIX_PATH="$root" -DiniElementCount_USE_STATIC_LIBS=$static >/dev/null
    cmake --build "$work/cmake-$library" >/dev/null
    run "$work/cmake-$library/consumer.exe" $library
done

# Plain gcc: -liniElementCount takes the import library; the archive is taken
# by its name.
mkdir -p "$work/gcc-dll" "$work/gcc-static" "$work/def"
"$cc" -I"$root/include" -o "$work/gcc-dll/consumer.exe" "$consumer/main.c" -L"$root/lib" -liniElementCount
run "$work/gcc-dll/consumer.exe" dll
"$cc" -I"$root/include" -o "$work/gcc-static/consumer.exe" "$consumer/main.c" -L"$root/lib" -l:libiniElementCount.a
run "$work/gcc-static/consumer.exe" static

# Another toolchain's route: an import library made from the .def file alone.
"$triple-dlltool" -d "$root/bin/iniElementCount.def" -l "$work/def/iniElementCount.lib"
"$cc" -I"$root/include" -o "$work/def/consumer.exe" "$consumer/main.c" "$work/def/iniElementCount.lib"
run "$work/def/consumer.exe" dll

echo "$(basename "$zip"): the layout, and a consumer by CMake, gcc and the .def file, with the DLL and statically"
