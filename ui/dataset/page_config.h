#pragma once
// The base of the pages of the dataset configuration dialog. A page shows
// the dataset the dialog has selected, turns every edit into pending items
// of the dialog's one set of configuration-change settings and applies
// them at once, so that the other pages and the rest of the program see
// the edit; the dialog keeps or discards all of a visit's edits together.

#include <optional>
#include <string>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/frame/data_frame_metadata.h"
#include "widgets/dialogs/smart_property_page.h"

namespace ui {

class CDlgConfigureDataset;

class CPageConfig : public CSmartPropertyPage, public callbacks::CCallbackTransmitter {
 public:
  // The page logs into the dialog's receiver.
  CPageConfig(CDlgConfigureDataset& dialog, int nTemplateID);

  int GetHelpContextID() const override { return GetTemplateID(); }

  // The dialog selected another dataset (or the page became active): the
  // controls show it; ends with NoteDatasetSelection.
  virtual void ReactToDatasetSelection() = 0;
  virtual void ArrangeControls() = 0;
  virtual void UpdateControlStates() = 0;
  // Edits still held in the controls (a text being typed) become pending
  // items and are applied; the dialog asks before it ends a visit.
  virtual void CommitEdits() {}
  // Ends the page's background work before the workbook changes.
  virtual void StopBackgroundWork() {}
  // The Escape key while the page is active; true when the page used it
  // and the dialog must not close.
  virtual bool OnEscapeKey() { return false; }

  bool OnSetActive() override;
  const std::string& GetLastDatasetID() const { return m_idLastDataset; }
  // The dialog chose another dataset while the page was hidden: its
  // controls show none of the dialog's datasets until it is active again.
  void ForgetShownDataset() { m_idLastDataset.clear(); }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;

  // The dataset the settings name is the one the page last showed.
  void NoteDatasetSelection();
  // Applies the pending items, when there are any, as a step of the visit
  // and clears them (the IDs, the tag and the flag stay); with
  // `calculationFollows` as the dialog's change says.
  void ApplyPendingChanges(bool calculationFollows = false);

  // A pending item that a page edits in place: before its first change it
  // is a copy of the frame's value (the default without a frame).
  template <class T>
  T& PendingCopyOfFrame(std::optional<T>& pending, T aeolyx_engine_lib::SDataFrameMetadata::*field) const {
    if (!pending) {
      const aeolyx_engine_lib::SDataFrameMetadata* pMetadata = GetFrameMetadata();
      pending = pMetadata != nullptr ? pMetadata->*field : T();
    }
    return *pending;
  }
  // Null without a dataset or frame.
  const aeolyx_engine_lib::SDataFrameMetadata* GetFrameMetadata() const;

  CDlgConfigureDataset& m_dialog;

 private:
  std::string m_idLastDataset;
};

}  // namespace ui
