/* What the ISA-L reproducers share: their input file, the one call that
 * deflates it as the workbook's last block, and a hash that tells outputs
 * apart. */
#include <isa-l/igzip_lib.h>

#include <stdint.h>
#include <stdio.h>

enum { kMaxInput = 1 << 20 };

/* Reads up to kMaxInput bytes of the file into `input`; -1 (said on
 * stderr) when it cannot be read. */
static long read_input(const char* path, uint8_t* input) {
  FILE* file = fopen(path, "rb");
  const size_t length = file != NULL ? fread(input, 1, kMaxInput, file) : 0;
  const int failed = file == NULL || ferror(file);
  if (file != NULL) {
    fclose(file);
  }
  if (failed) {
    fprintf(stderr, "%s: cannot read\n", path);
    return -1;
  }
  return (long)length;
}

/* FNV-1a over the output's bytes. */
static uint32_t hash_of(const uint8_t* bytes, uint32_t count) {
  uint32_t hash = 2166136261u;
  for (uint32_t k = 0; k < count; ++k) {
    hash = (hash ^ bytes[k]) * 16777619u;
  }
  return hash;
}

/* Deflates the input as one last block ended by a sync flush, as the
 * workbook's save does, with the stream at `stream` and a level buffer of
 * ISAL_DEF_LVL3_DEFAULT bytes; true when it ended the stream. */
static int deflate_last_block(struct isal_zstream* stream, int level, uint8_t* level_buf, const uint8_t* input,
                              uint32_t length, uint8_t* output, uint32_t room, uint32_t* made) {
  isal_deflate_init(stream);
  stream->level = (uint32_t)level;
  stream->level_buf = level_buf;
  stream->level_buf_size = ISAL_DEF_LVL3_DEFAULT;
  stream->flush = SYNC_FLUSH;
  stream->end_of_stream = 1;
  stream->next_in = (uint8_t*)input;
  stream->avail_in = length;
  stream->next_out = output;
  stream->avail_out = room;
  const int result = isal_deflate(stream);
  *made = room - stream->avail_out;
  return result == COMP_OK && stream->avail_in == 0 && stream->internal_state.state == ZSTATE_END;
}
