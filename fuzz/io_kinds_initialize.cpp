// The start-up of the fuzz targets that read through the io layer: its
// families are registered once, as the program's own start-up does
// (libFuzzer, and the replay driver, call this before the first input).

#include "engine/io/io_kinds.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  aeolyx_engine_lib::RegisterIoKinds();
  return 0;
}
