# Shared by the scripts: where the source is, how to configure a build folder.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Parallel jobs: JOBS from the environment, else every core this process may
# use (nproc follows taskset).
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1

# Whole builds compile each target in a few large units (VELTHORNE_UNITY);
# UNITY=OFF in the environment builds file by file.
configure() { # folder build-type [cmake options...]
  local dir=$1 type=$2; shift 2
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DVELTHORNE_UNITY="${UNITY:-ON}" "$@" >/dev/null
}

# The sanitizer build, shared by scripts/test and scripts/fuzz: clang with
# AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzer's coverage in
# every object, so the tests and the load fuzzers link the same libraries.
# Debug keeps the asserts; -O1 with line tables compiles and runs in a
# fraction of the time of -O0 -g. Without clang's libFuzzer: gcc, no fuzzers.
# SANITIZE_DIR in the environment puts it elsewhere.
SANITIZE_DIR="${SANITIZE_DIR:-$ROOT/build-sanitize}"
have_libfuzzer() {
  local probe; probe=$(mktemp -d)
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
  local rc=0
  command -v clang++ >/dev/null && clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null || rc=1
  rm -rf "$probe"
  return $rc
}
configure_sanitize() { # [cmake options...]
  local flags="-O1 -gline-tables-only"
  if have_libfuzzer; then
    # a folder configured with gcc before keeps its compiler: start it anew
    if [ -f "$SANITIZE_DIR/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:.*clang" "$SANITIZE_DIR/CMakeCache.txt"; then
      rm -rf "$SANITIZE_DIR"
    fi
    CC=clang CXX=clang++ configure "$SANITIZE_DIR" Debug -DVELTHORNE_SANITIZE=ON -DVELTHORNE_FUZZ=ON -DVELTHORNE_BENCH=OFF \
      -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" "$@"
  else
    configure "$SANITIZE_DIR" Debug -DVELTHORNE_SANITIZE=ON -DVELTHORNE_FUZZ=OFF -DVELTHORNE_BENCH=OFF \
      -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" "$@"
  fi
}
sanitizer_environment() {
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
}
