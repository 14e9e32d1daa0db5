#include "platform/memory_advice.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Gives the advice for the whole pages inside a block of at least a large
// page; smaller blocks and null are left alone. The advice is only ever a
// hint: a refusal changes nothing but speed or memory.
void AdviseWholePages(void* data, std::size_t bytes, int advice) {
  if (data == nullptr || bytes < kLargePage) {
    return;
  }
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
  const std::uintptr_t end = (start + bytes) / pageSize * pageSize;
  if (end > first) {
    madvise(reinterpret_cast<void*>(first), end - first, advice);
  }
}

}  // namespace

void AdviseLargeSequentialWrite(void* data, std::size_t bytes) { AdviseWholePages(data, bytes, MADV_HUGEPAGE); }

void PrepareLargeWrite([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // Without it the pages fault one by one.
  AdviseWholePages(data, bytes, MADV_POPULATE_WRITE);
#endif
}

}  // namespace platform
