#pragma once
// The question before an older link's first update, as a message box of
// the window that runs the export: yes writes, no (or no prompts to ask
// through) writes nothing.

#include "engine/io/database/record_confirmation.h"

class QWidget;

namespace ui {

class CRecordConfirmationPrompt final : public aeolyx_engine_lib::IRecordConfirmation {
 public:
  explicit CRecordConfirmationPrompt(QWidget* pParent) : m_pParent(pParent) {}
  bool IsTheDatasetsOwnRecord(const aeolyx_engine_lib::SRecordToConfirm& record) override;

 private:
  QWidget* m_pParent;  // not owned
};

}  // namespace ui
