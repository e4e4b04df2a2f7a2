// The game program. The window arrives with the SDL back end; until then it only reports that.
#include <cstdio>

int main() {
  std::puts("pathgrid: the game window is not there yet; the build and the tests are.");
  return 0;
}
