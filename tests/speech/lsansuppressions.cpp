// LeakSanitizer's built-in suppressions for these test programs: libspeechd
// 0.11.4 leaks the socket path it copies when spd_open2 fails to connect
// (a missing service is one of the cases under test). Compiled in rather than
// given through LSAN_OPTIONS, so every way of running the tests has them.
extern "C" const char* __lsan_default_suppressions() { return "leak:spd_open2\n"; }

// glib is built without frame pointers: only the slow unwinder sees through
// g_strdup to spd_open2, which the suppression names.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
