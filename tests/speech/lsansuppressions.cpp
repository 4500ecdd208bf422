// LeakSanitizer's built-in suppressions for these test programs. libspeechd
// 0.11.4 leaks one string of its own at every failed spd_open2: its autospawn
// note, which it copies into the error text and never frees (19 bytes,
// "Autospawn disabled", when a given address turns autospawn off; the spawn's
// failure text otherwise). A bare caller that frees the error text and
// the address it passed leaks the same 19 bytes a try; the program frees
// everything the library hands it (Voice5::Line::Connect). A missing or
// killed service is one of the cases under test. Compiled in rather than given
// through LSAN_OPTIONS, so every way of running the tests has them.
extern "C" const char* __lsan_default_suppressions() { return "leak:spd_open2\n"; }

// glib is built without frame pointers: only the slow unwinder sees through
// g_strdup to spd_open2, which the suppression names.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
