#pragma once
// The flagging session of a flag window on one dataset: every command is a
// step applied to the data at once and merged by the engine into one
// revision; closing the session gives that revision its results, cancelling
// it takes the revision away.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/flags/flag_segments_settings.h"

class QWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace callbacks {
class ICallbackReceiver;
}

namespace ui {

class CFlagWindowSession {
 public:
  explicit CFlagWindowSession(aeolyx_engine_lib::CWorkbook& workbook) : m_workbook(workbook) {}

  // Closes the open session first when it has changes: the earlier dataset
  // keeps them as a finished revision.
  void Begin(const std::string& datasetID, bool modifiedAtStart);
  // One command on the session's dataset.
  void Apply(const aeolyx_engine_lib::SFlagInstruction& instruction);
  // Several instructions as one command; the receiver sees the progress.
  void ApplyAll(const std::vector<aeolyx_engine_lib::SFlagInstruction>& instructions,
                const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver);
  // Finishes the revision when the session has changes.
  void Close();
  // Takes the session's revision away when it has changes.
  void Cancel();
  // With changes, asks first (unless the preference is off) and on Yes
  // cancels; false when the user keeps the window open.
  bool ConfirmAndCancel(QWidget* pParent);
  // The top revision of the session's dataset carries the session's tag.
  bool HasChanges() const;

  const aeolyx_engine_lib::CModSettingsFlagSegments& GetSettings() const { return m_settings; }
  const std::string& GetDatasetID() const { return m_settings.m_idDataset; }

 private:
  void Run(std::int32_t step, const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver = {});

  aeolyx_engine_lib::CWorkbook& m_workbook;
  aeolyx_engine_lib::CModSettingsFlagSegments m_settings;
};

}  // namespace ui
