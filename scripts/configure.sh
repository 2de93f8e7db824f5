# The build folders the scripts share, one build type each and configured
# one way wherever they are made, so that no script rebuilds another's
# folder from scratch. Sourced (not run) by scripts/setup, test and monkey,
# with `here` set to the checkout's root. Warnings of our code fail every
# build (KELVRIN_WERROR); a compiler cache is used when one is installed.
kelvrin_launcher=()
command -v ccache >/dev/null && kelvrin_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The default compiler (GCC) as the CMake build type BUILD_TYPE: build/ for
# RelWithDebInfo (the default, which scripts/run starts and the tools of
# real windows find as build/kelvrin), build-release/ for Release (CI's),
# build-debug/ for Debug, build-minsizerel/ for MinSizeRel: a type switches
# folders, never the type of a folder. kelvrin_build names the folder.
kelvrin_build_type="${BUILD_TYPE:-RelWithDebInfo}"
case "$kelvrin_build_type" in
  Debug | Release | RelWithDebInfo | MinSizeRel) ;;
  *) echo "BUILD_TYPE must be Debug, Release, RelWithDebInfo or MinSizeRel" >&2; return 1 ;;
esac
if [ "$kelvrin_build_type" = "RelWithDebInfo" ]; then
  kelvrin_build="$here/build"
else
  kelvrin_build="$here/build-$(printf '%s' "$kelvrin_build_type" | tr '[:upper:]' '[:lower:]')"
fi
configure_build() {
  cmake -S "$here" -B "$kelvrin_build" -DCMAKE_BUILD_TYPE="$kelvrin_build_type" \
    -DKELVRIN_WERROR=ON "${kelvrin_launcher[@]}" >/dev/null
}

# build-sanitize/: clang with the address and undefined-behaviour
# sanitizers, without the benchmarks.
kelvrin_sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
configure_sanitize() {
  cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRIN_BENCH=OFF \
    -DKELVRIN_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ "${kelvrin_launcher[@]}" \
    -DCMAKE_CXX_FLAGS="$kelvrin_sanitize" -DCMAKE_EXE_LINKER_FLAGS="$kelvrin_sanitize" >/dev/null
}
