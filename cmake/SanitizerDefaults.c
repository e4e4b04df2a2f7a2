/* Sanitizer builds only: the runtime's defaults for every program (ASAN_OPTIONS still wins).
   clang 16's runtime, following __tls_get_addr, guesses where a dynamic TLS block starts from a
   header it expects glibc to put in front of it; a block that merely sits 16 bytes past a page
   boundary gives a garbage range, and the leak check at exit crashes on it (about one exit in
   twenty of the game with a real window). Not following it, the leak check scans the threads'
   static TLS and stacks as before. */
const char* __asan_default_options(void) { return "intercept_tls_get_addr=0"; }
