#include "engine/history/restored_frames.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "engine/foundation/streams/packed_bytes.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// A snapshot with the values (the newest revisions hold them) is large: it
// is restored each time, never copied nor compared.
constexpr std::uint64_t kMostKeptFrameSnapshotBytes = std::uint64_t{1} << 21;
constexpr std::size_t kMostKeptFrames = 8;

struct SKeptFrame {
  utilities::CPackedBytes m_snapshot;
  std::shared_ptr<const CDataFrame> m_pFrame;
};

std::shared_ptr<const CDataFrame> RestoreFrame(const CRevision& revision) {
  auto frame = std::make_shared<CDataFrame>();
  return revision.LoadSnapshots(nullptr, nullptr, frame.get()) ? std::move(frame) : nullptr;
}

}  // namespace

std::shared_ptr<const CDataFrame> RestoreFrameBefore(const CRevision& revision) {
  // Asked to restore nothing, a revision answers whether it restores at all
  // (an older record or a barred one does not): kept frames obey it too.
  const utilities::CPackedBytes& snapshot = revision.m_frameSnapshot;
  if (snapshot.IsEmpty() || !revision.LoadSnapshots(nullptr, nullptr, nullptr)) {
    return nullptr;
  }
  if (snapshot.GetSize() > kMostKeptFrameSnapshotBytes) {
    return RestoreFrame(revision);
  }
  // The most recently used first.
  thread_local std::deque<SKeptFrame> t_kept;
  for (auto it = t_kept.begin(); it != t_kept.end(); ++it) {
    if (it->m_snapshot == snapshot) {
      SKeptFrame found = std::move(*it);
      t_kept.erase(it);
      t_kept.push_front(std::move(found));
      return t_kept.front().m_pFrame;
    }
  }
  std::shared_ptr<const CDataFrame> frame = RestoreFrame(revision);
  if (frame != nullptr) {
    t_kept.push_front({snapshot, frame});
    if (t_kept.size() > kMostKeptFrames) {
      t_kept.pop_back();
    }
  }
  return frame;
}

}  // namespace aeolyx_engine_lib::modification_texts
