# Sourced by the sanitizer stages: configures build-asan (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer with float-cast overflow, tests included) and sets the run options.
# One configuration for every stage, so they share one build. Needs $log set by the caller.
mkdir -p build-asan
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_SANITIZE=ON \
  -DGLINT_BUILD_TESTS=ON > "$log" 2>&1 || { cat "$log"; exit 1; }
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The graphics driver keeps what it allocates until it is unloaded, and SDL unloads it when it quits,
# before the leak check at exit: its blocks then show as leaks of an unknown module. Loaded up front
# the driver stays until the end, its memory stays reachable and the leak check sees only ours.
driver=()
for lib in /usr/lib/*/libEGL.so.1 /usr/lib/*/libEGL_mesa.so.0 /usr/lib/*/libGL.so.1 /usr/lib/*/libGLX_mesa.so.0 \
  /usr/lib/*/dri/swrast_dri.so /usr/lib/*/dri/kms_swrast_dri.so; do
  [ -e "$lib" ] && driver+=("$lib")
done
export LD_PRELOAD="${driver[*]}"
