// Sanitizer settings for every test binary, compiled in so that a plain
// ctest run and a debugger see the same behaviour.
extern "C" {

const char* __asan_default_options()
{
    // intercept_tls_get_addr=0: this compiler's leak checker misreads the
    // dynamic thread-local storage glibc 2.36 gives loaded plugins (Qt's
    // image formats) and crashes at exit; static TLS is still scanned.
    // new_delete_type_mismatch=0: the web engine (Chromium inside
    // QtWebEngineCore 6.4) frees objects through a base of another size
    // whenever a page closes.
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "intercept_tls_get_addr=0:new_delete_type_mismatch=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Leaks inside system libraries that hold caches for the process lifetime,
// in the HEVC encoder the tests make HEIC photos with, and in OpenSSL's
// per-thread state that libzip sets up on the archive's pool threads.
const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus-1\n"
           "leak:libglib-2.0\n"
           "leak:libQt6WebEngineCore\n"
           "leak:libx265\n"
           "leak:libcrypto\n";
}
}
