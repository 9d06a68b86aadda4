// The window system's and GL driver's dlopen'ed libraries keep allocations
// until the process ends, out of our reach; leak reports for this test
// program would only be about them. The game's other tests keep their leak checks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
