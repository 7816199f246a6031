#!/usr/bin/env bash
# In a new bare Debian 11 root, whose CMake is the oldest that CMakeLists.txt
# names: the library built and installed below /usr/local as BUILDING.md
# says, with nothing installed but CMake and g++; then, with the quick
# start's packages installed as the README says, the library and its tests in
# developer mode, warnings as errors, natively and for 32-bit x86, whose
# GoogleTest is built from source. Tests that need packages the quick start
# lacks are skipped.
# usage: cmake-minimum.sh   (as root, from the top of a clone)
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq cmake g++ >/dev/null
minimum=$(sed -n "s/^cmake_minimum_required(VERSION \(.*\))$/\1/p" CMakeLists.txt)
cmake --version | grep -q "^cmake version $minimum\." ||
  { echo "CMakeLists.txt names CMake $minimum, this root has $(cmake --version | head -n 1)" >&2; exit 1; }

echo "== cmake-minimum: BUILDING.md's build without the presets"
bash -euxo pipefail -c "$(sh .ci/document-blocks.sh BUILDING.md cmake-minimum)"
for file in include/iniElementCount.h lib/libiniElementCount.so.1 lib/libiniElementCount.a \
  lib/cmake/iniElementCount/iniElementCountConfig.cmake lib/pkgconfig/iniElementCount.pc share/man/man3/iniElementCount.3; do
  [ -e "/usr/local/$file" ] || { echo "the plain install has no /usr/local/$file" >&2; exit 1; }
done

bash -euo pipefail -c "$(sh .ci/document-blocks.sh README.md quick-start)" >/dev/null
apt-get install -y -qq --no-install-recommends g++-multilib >/dev/null
for target in native i386; do
  echo "== cmake-minimum: the library and its tests, $target"
  toolchain=()
  [ $target = native ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/i386-linux-gnu.cmake)
  cmake -S . -B "build/$target" -G Ninja "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DINIELEMENTCOUNT_DEVELOPER_MODE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  cmake --build "build/$target"
  (cd "build/$target" && ctest --output-on-failure -j "$(nproc)")
done
