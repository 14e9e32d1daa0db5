#pragma once
// The database dialogs' runner of reads that wait on the server: the read
// runs on a thread of its own while the dialog's thread keeps dispatching
// its events, so that the dialog stays painted and Cancel is answered at
// once; the workbook is changed only on the dialog's thread, with the
// plain values the read hands back.

#include "engine/foundation/threads/blocking_read_runner.h"

namespace ui {

class CAnsweringReadRunner final : public callbacks::IBlockingReadRunner {
 public:
  // On the user-interface thread.
  void RunBlockingRead(const std::function<void()>& read, const std::function<void()>& whileWaiting) override;
};

}  // namespace ui
