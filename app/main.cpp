#include <cstdio>

int main(int argc, char** argv) {
  std::puts("kuzaro");
  return 0;
}
