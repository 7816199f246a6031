#!/usr/bin/env bash
# The library built as users and distributions build it, with no preset, on
# x86-64 and 32-bit x86, side by side, each build in a folder of its own
# below FOLDER:
# - every build type but Release (which the presets build) with GCC and
#   Clang, and Debug for 32-bit x86: the whole suite's build, whose unit,
#   exports and programs tests must pass;
# - the flags that distributions build with, through CFLAGS, CXXFLAGS and
#   LDFLAGS as their tools pass them (the sets below), with GCC and Clang, at
#   Debug, MinSizeRel and Release; link-time optimisation; the linkers gold,
#   lld and mold: the libraries alone, whose exports tests (one name, nothing
#   undefined, the control-flow marks that the flags ask for) and programs
#   tests (the library in glibc, musl and freestanding programs, static
#   ones among them) must pass; the unit tests once for each set of flags.
# A build that fails prints its log; the script fails where any build failed
# or skipped a test, naming each.
# usage: build-types.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
mkdir -p "$out"
source_dir=$PWD

# The flags of SET for TARGET (x86-64 or i386), as two lines: those to
# compile with, C and C++ alike, and LDFLAGS.
flags_of() {
  local set=$1 arch=amd64 compile="" link=""
  [ "$2" = x86-64 ] || arch=i386
  case $set in
  plain | lto) ;;
  stack-protector-strong | stack-protector-all) compile=-f$set ;;
  # Debian's, for packages that ask for every hardening feature (as
  # debian/rules does), and every package's by default.
  debian | debian-default)
    local options=hardening=+all
    [ "$set" = debian ] || options=""
    compile=$(DEB_HOST_ARCH=$arch DEB_BUILD_MAINT_OPTIONS=$options dpkg-buildflags --get CXXFLAGS)
    link=$(DEB_HOST_ARCH=$arch DEB_BUILD_MAINT_OPTIONS=$options dpkg-buildflags --get LDFLAGS)
    ;;
  fedora) compile="-O2 -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=3 -D_GLIBCXX_ASSERTIONS" ;;
  # As GCC means it to be used: optimised, or it warns that it leaves
  # _FORTIFY_SOURCE out.
  hardened) compile="-O2 -fhardened" ;;
  gold | lld | mold) link=-fuse-ld=$set ;;
  lto-lld) link=-fuse-ld=lld ;;
  *) echo "no set of flags '$set'" >&2; return 1 ;;
  esac
  printf '%s\n%s\n' "$compile" "$link"
}

# The builds, one a line: NAME TARGET COMPILER TYPE SET WHAT, where TYPE is
# the build type (none for CMake's empty one) and WHAT is suite (the whole
# suite) or library (the libraries alone).
builds=()
add() { builds+=("$1-$2-$3-$4 $*"); }
for target in x86-64 i386; do
  for compiler in gcc clang; do
    for type in none Debug RelWithDebInfo MinSizeRel; do
      [ $target = x86-64 ] || [ $type = Debug ] || continue
      add $target $compiler $type plain suite
    done
  done
done
sets=(stack-protector-strong stack-protector-all debian fedora)
gcc_sets=()
# GCC 14 brought -fhardened; Debian 13, whose GCC it is, builds every
# package with -fcf-protection.
if (($(gcc -dumpversion) >= 14)); then gcc_sets=(hardened debian-default); fi
for set in "${sets[@]}" "${gcc_sets[@]}"; do
  for target in x86-64 i386; do
    for compiler in gcc clang; do
      [ $compiler = gcc ] || [[ " ${sets[*]} " == *" $set "* ]] || continue
      for type in Debug MinSizeRel Release; do
        what=library
        [ "$target-$compiler-$type" != x86-64-gcc-Debug ] || what=suite
        add $target $compiler $type "$set" $what
      done
    done
  done
done
add x86-64 gcc Release lto library
add i386 gcc Release lto library
# lld before 19 left the GOT's symbol undefined in a 32-bit x86 link of LTO objects.
add i386 clang Release lto-lld library
for linker in gold lld mold; do
  for target in x86-64 i386; do
    add $target gcc Release $linker library
  done
done

# musl for 32-bit x86, unpacked once for every build of it.
sh tests/programs/unpack-musl.sh "$out/musl-i386" >/dev/null

# build NAME TARGET COMPILER TYPE SET WHAT: configures, builds and tests one
# build in $out/NAME, into $out/NAME.log.
build() {
  local name=$1 target=$2 compiler=$3 type=$4 set=$5 what=$6
  local dir=$out/$name options=() labels targets=() flags
  [ "$type" != none ] || type=""
  options=(-DCMAKE_BUILD_TYPE="$type" "-DCMAKE_C_COMPILER=$compiler" "-DCMAKE_CXX_COMPILER=${compiler/gcc/g}++")
  [ "$target" = x86-64 ] ||
    options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/i386-linux-gnu.cmake -DINIELEMENTCOUNT_MUSL_ROOT="$out/musl-i386")
  [[ $set != lto* ]] || options+=(-DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON)
  mapfile -t flags < <(flags_of "$set" "$target")
  labels='^(exports|programs)$'
  targets=(--target iniElementCount_exports_tests iniElementCount_model_table_header)
  if [ "$what" = suite ]; then
    labels='^(unit|exports|programs)$'
    targets=()
  fi
  echo "== $name: CFLAGS and CXXFLAGS '${flags[0]}', LDFLAGS '${flags[1]}', ${options[*]}"
  rm -rf "$dir"
  CFLAGS=${flags[0]} CXXFLAGS=${flags[0]} LDFLAGS=${flags[1]} cmake -S "$source_dir" -B "$dir" -G Ninja "${options[@]}" \
    -DINIELEMENTCOUNT_DEVELOPER_MODE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" "${targets[@]}"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -L "$labels" | tee "$dir/ctest.log"
  if grep -q 'Skipped' "$dir/ctest.log"; then
    echo "tests were skipped; CI has every tool they need" >&2
    return 1
  fi
}

# Builds side by side, as many as the cores, each building and testing with two.
export CMAKE_BUILD_PARALLEL_LEVEL=2 CTEST_PARALLEL_LEVEL=2
slots=$(nproc)
declare -A running=()
failed=()
next=0
while ((next < ${#builds[@]})) || ((${#running[@]})); do
  while ((next < ${#builds[@]})) && ((${#running[@]} < slots)); do
    read -r -a build_args <<<"${builds[$next]}"
    (build "${build_args[@]}") </dev/null >"$out/${build_args[0]}.log" 2>&1 &
    running[$!]=${build_args[0]}
    next=$((next + 1))
  done
  status=0
  wait -n -p pid "${!running[@]}" || status=$?
  name=${running[$pid]}
  unset "running[$pid]"
  if ((status == 0)); then
    echo "== build-types: $name passed"
  else
    echo "== build-types: $name FAILED; its log:"
    cat "$out/$name.log"
    failed+=("$name")
  fi
done
echo "== build-types: ${#builds[@]} builds, $((${#builds[@]} - ${#failed[@]})) passed"
if ((${#failed[@]})); then
  echo "== build-types: failed: ${failed[*]}" >&2
  exit 1
fi
