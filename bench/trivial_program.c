/* The yardstick for start-up time: the least a program can show on its
   terminal, one byte in one write. */
#include <unistd.h>

int main(void) {
  if (write(STDOUT_FILENO, "x", 1) != 1) return 1;
  return 0;
}
