// LeakSanitizer's suppressions for the sanitized builds of the window program
// and its tests. The system's libraries keep some allocations for the process's
// life (a D-Bus connection's, fontconfig's cache) and free none of them at its
// end; they are passed over by library, so a leak of our own code is still found.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
