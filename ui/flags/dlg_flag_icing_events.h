#pragma once
// Flag Icing Events: icing detected in an observed dataset (temperature
// and humidity) and in a reference dataset (temperature and ice-accretion
// rate), compared, and flagged on chosen columns of either; and a
// regression-adjusted copy of the reference saved as a workbook of its
// own. The three pages share the window's runner. Every flagging is a
// step of the window's session, so each dataset carries at most one
// revision of the window on top; the opener takes them back unless the
// window closed with OK.

#include <string>

#include "ui/flags/icing_events_helper.h"
#include "ui/revise/dlg_revise.h"

class QScrollArea;

namespace ui {

class CEmbeddedPropertySheet;
class CPageFlagIcingEvents;
class CPageFlagIcingEventsAdjustedReferenceData;
class CPageFlagIcingEventsObservedData;
class CPageFlagIcingEventsReferenceData;

inline constexpr int IDD_FLAG_ICING_EVENTS = 556;

class CDlgFlagIcingEvents final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-FlagIcingEvents";
  static constexpr const char* kTabSection = "DlgFlagIcingEvents";
  static constexpr const char* kTabEntry = "MostRecentTab";

  CDlgFlagIcingEvents(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgFlagIcingEvents() override;

  // The observed dataset follows the Dataset combo; the pages reload.
  void RefreshForDataset() override;

  const std::string& GetSessionTag() const { return m_sSessionTag; }
  CIcingEventsHelper& GetHelper() { return m_helper; }
  CEmbeddedPropertySheet& GetSheet() const { return *m_pSheet; }
  CPageFlagIcingEventsObservedData& GetObservedPage() const { return *m_pPageObserved; }
  CPageFlagIcingEventsReferenceData& GetReferencePage() const { return *m_pPageReference; }
  CPageFlagIcingEventsAdjustedReferenceData& GetAdjustedPage() const { return *m_pPageAdjusted; }

 protected:
  bool OnInitDialog() override;

 private:
  std::string m_sSessionTag;
  CIcingEventsHelper m_helper;
  CEmbeddedPropertySheet* m_pSheet;
  // Holds the sheet.
  QScrollArea* m_pScroller = nullptr;
  CPageFlagIcingEventsObservedData* m_pPageObserved;
  CPageFlagIcingEventsReferenceData* m_pPageReference;
  CPageFlagIcingEventsAdjustedReferenceData* m_pPageAdjusted;
};

// Whether a dataset's top revision is an icing flagging of the session.
bool IsIcingSessionOnTop(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID,
                         const std::string& sessionTag);

// The window's revisions: for every dataset whose top revision is an icing
// flagging of the session, that revision is undone; then the workbook
// change finishes.
void UndoIcingSession(aeolyx_engine_lib::CWorkbook& workbook, const std::string& sessionTag);

}  // namespace ui
