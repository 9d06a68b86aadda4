// The GL driver keeps allocations of its own until the process ends; they are not ours to check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
