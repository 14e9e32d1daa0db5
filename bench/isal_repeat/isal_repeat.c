/* Deflates one file three times with ISA-L alone, on one thread, each time
 * with a freshly zeroed stream, level buffer and output, with the flush the
 * workbook's save uses (at ISA-L's level 2 unless told), and says whether
 * the three outputs are the same bytes.
 *
 *   isal_repeat FILE [LEVEL]
 *
 * Prints the three output sizes and a hash of each output's bytes, so that
 * outputs of different processes can be told apart too; exits 0 when the
 * three are identical, 1 when they differ, 2 on an error.
 * bench/isal_repeat/run starts it in many fresh processes and counts the
 * processes that differed within themselves and from the others. */
#include <isa-l/igzip_lib.h>

#include "isal_input.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kRuns = 3 };

static int deflate_once(const uint8_t* input, uint32_t length, int level, uint8_t* output, uint32_t room,
                        uint32_t* made) {
  struct isal_zstream* stream = calloc(1, sizeof *stream);
  uint8_t* level_buf = calloc(1, ISAL_DEF_LVL3_DEFAULT);
  if (stream == NULL || level_buf == NULL) {
    free(stream);
    free(level_buf);
    return 0;
  }
  memset(output, 0, room);
  const int ended = deflate_last_block(stream, level, level_buf, input, length, output, room, made);
  free(stream);
  free(level_buf);
  return ended;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: %s FILE [LEVEL]\n", argv[0]);
    return 2;
  }
  const int level = argc == 3 ? atoi(argv[2]) : 2;
  static uint8_t input[kMaxInput];
  const long length = read_input(argv[1], input);
  if (length < 0) {
    return 2;
  }
  const uint32_t room = (uint32_t)length * 2 + 1024;
  uint8_t* outputs[kRuns];
  uint32_t sizes[kRuns];
  for (int k = 0; k < kRuns; ++k) {
    outputs[k] = malloc(room);
    if (outputs[k] == NULL || !deflate_once(input, (uint32_t)length, level, outputs[k], room, &sizes[k])) {
      fprintf(stderr, "deflate failed\n");
      return 2;
    }
  }
  int differ = 0;
  for (int k = 1; k < kRuns; ++k) {
    differ |= sizes[k] != sizes[0] || memcmp(outputs[k], outputs[0], sizes[0]) != 0;
  }
  for (int k = 0; k < kRuns; ++k) {
    printf("%s%u:%08x", k == 0 ? "" : " ", sizes[k], hash_of(outputs[k], sizes[k]));
  }
  printf("%s\n", differ ? " differ" : "");
  return differ;
}
