// The start-up of the fuzz targets that read through the io layer: its
// families are registered once, as the program's own start-up does
// (libFuzzer, and the replay driver, call this before the first input).

#include <chrono>

#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/io_kinds.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  aeolyx_engine_lib::RegisterIoKinds();
  // The process's pool starts its workers with its first job: started here,
  // so that their stacks count among what the process holds when the
  // replay driver limits its address space, not against the inputs' room.
  task_manager::g_ThreadPool.AddJob([] {});
  task_manager::g_ThreadPool.WaitUntilIdle(std::chrono::seconds(10));
  return 0;
}
