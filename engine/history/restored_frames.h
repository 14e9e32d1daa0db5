#pragma once
// The frame a revision held before its change, as the texts read it. The
// revisions of a history mostly share one layout (values dropped, the
// snapshots byte for byte the same), so each distinct snapshot is restored
// once and kept, a few at a time.

#include <memory>

namespace aeolyx_engine_lib {

class CDataFrame;
class CRevision;

namespace modification_texts {

// Null when the revision holds no frame, it does not restore, or restoring
// is barred. Kept per thread: a frame's lookups keep caches of their own,
// so no frame is shared between threads.
std::shared_ptr<const CDataFrame> RestoreFrameBefore(const CRevision& revision);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
