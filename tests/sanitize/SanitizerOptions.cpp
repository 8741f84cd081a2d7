// Defaults that the sanitizer runtimes ask every program for at start-up. Options given in
// ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS still take precedence.

// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "detect_leaks=1:detect_stack_use_after_return=1";
}

// The committed file lists allocations that third-party libraries keep until the process ends.
__attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "suppressions=" VORNIC_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)
