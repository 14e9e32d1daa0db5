/* Deflates one file with ISA-L alone, on one thread, at one level, with
 * the stream's state placed in turn at many places of the address space
 * (each a fresh mapping at a fixed address, 64 KiB apart or more), and
 * tallies the outputs: a level whose output follows where the state lies
 * gives more than one.
 *
 *   isal_places FILE LEVEL [PLACES [SEED]]
 *
 * Prints each output seen (size:hash) with how many places gave it and
 * the first place that did; exits 0 when every place gave the same bytes,
 * 1 when they differ, 2 on an error. The level buffer, input and output
 * stay where they are; the state is zeroed at each place. */
#define _GNU_SOURCE
#include <isa-l/igzip_lib.h>

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

#include "isal_input.h"

enum { kMaxOutputs = 64 };

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    fprintf(stderr, "usage: %s FILE LEVEL [PLACES [SEED]]\n", argv[0]);
    return 2;
  }
  const int level = atoi(argv[2]);
  const long places = argc > 3 ? atol(argv[3]) : 20000;
  uint64_t random = argc > 4 ? strtoull(argv[4], NULL, 10) : 1;
  static uint8_t input[kMaxInput];
  const long length = read_input(argv[1], input);
  if (length < 0) {
    return 2;
  }
  const uint32_t room = (uint32_t)length * 2 + 1024;
  uint8_t* output = malloc(room);
  uint8_t* level_buf = malloc(ISAL_DEF_LVL3_DEFAULT);
  const size_t mapped = (sizeof(struct isal_zstream) + 0xffff) & ~(size_t)0xffff;
  struct {
    uint32_t size, hash;
    long count;
    uintptr_t first;
  } seen[kMaxOutputs];
  int kinds = 0;
  long tried = 0;
  if (output == NULL || level_buf == NULL) {
    return 2;
  }
  for (long k = 0; k < places; ++k) {
    /* A 64 KiB-aligned place between 0x100000000000 and 0x7f0000000000,
     * from a 64-bit linear congruential sequence. */
    random = random * 6364136223846793005u + 1442695040888963407u;
    const uintptr_t at = (0x100000000000u + (random >> 20) % 0x6f0000000000u) & ~(uintptr_t)0xffff;
    void* place = mmap((void*)at, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE,
                       -1, 0);
    if (place == MAP_FAILED) {
      continue; /* taken by the process itself */
    }
    struct isal_zstream* stream = place;
    memset(level_buf, 0, ISAL_DEF_LVL3_DEFAULT);
    uint32_t size = 0;
    if (!deflate_last_block(stream, level, level_buf, input, (uint32_t)length, output, room, &size)) {
      fprintf(stderr, "deflate failed\n");
      return 2;
    }
    const uint32_t hash = hash_of(output, size);
    munmap(place, mapped);
    ++tried;
    int kind = 0;
    while (kind < kinds && (seen[kind].size != size || seen[kind].hash != hash)) {
      ++kind;
    }
    if (kind == kinds && kinds < kMaxOutputs) {
      seen[kinds].size = size;
      seen[kinds].hash = hash;
      seen[kinds].count = 0;
      seen[kinds].first = at;
      ++kinds;
    }
    if (kind < kinds) {
      ++seen[kind].count;
    }
  }
  printf("ISA-L level %d, %ld bytes, the state at %ld places:", level, length, tried);
  for (int kind = 0; kind < kinds; ++kind) {
    printf(" %ld gave %u:%08x (first at %#lx)%s", seen[kind].count, seen[kind].size, seen[kind].hash,
           (unsigned long)seen[kind].first, kind + 1 < kinds ? ";" : "");
  }
  printf("\n");
  return kinds == 1 ? 0 : 1;
}
