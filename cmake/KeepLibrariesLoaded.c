/* Sanitizer builds only: keeps dlopen'ed system libraries (SDL's GL/EGL drivers) loaded to the
   end of the process, so the leak checker can see that their allocations are still owned by
   the driver instead of reporting them from an unloaded, unnamed module. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
