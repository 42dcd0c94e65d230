// Entry point: parses the command line, picks the runtime and runs the application loop.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("picturebook");
  return 0;
}
