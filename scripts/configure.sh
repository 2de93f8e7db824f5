# The two build folders the scripts share, configured one way wherever they
# are made, so that no script rebuilds another's folder from scratch.
# Sourced (not run) by scripts/setup, test and monkey, with `here` set to the
# checkout's root. Warnings of our code fail both builds (KELVRIN_WERROR); a
# compiler cache is used when one is installed.
kelvrin_launcher=()
command -v ccache >/dev/null && kelvrin_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# build/: the default compiler (GCC), RelWithDebInfo unless BUILD_TYPE says
# otherwise.
configure_build() {
  cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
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
