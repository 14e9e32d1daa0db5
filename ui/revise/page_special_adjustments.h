#pragma once
// A page of Special Adjustments: the speed sensors the adjustment suits,
// one entry per sensor and calibration period, the optional date range,
// and the effect of the adjustment as previewed in the dataset.

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/vocabulary/time/date_range.h"
#include "widgets/controls/checkbox_list.h"
#include "ui/revise/date_and_time_pickers.h"

class QCheckBox;
class QLabel;

namespace ui {

class CDlgReviseSpecialAdjustments;
class CGridFormattedData;
class cdxCRotBevelLine;

inline constexpr int IDD_SPECIAL_ADJUSTMENTS_NRG40 = 617;
inline constexpr int IDD_SPECIAL_ADJUSTMENTS_RM_YOUNG = 618;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_DESCRIPTION = 1164;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_LIMIT = 1894;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_FROM_DATE = 6638;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_FROM_TIME = 6650;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_TO_DATE = 4106;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_TO_TIME = 4110;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_SELECT_ALL = 2364;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_SENSORS = 10023;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_RESULTS = 4658;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_EFFECT = 5216;

class CPageSpecialAdjustments : public QWidget, public ICheckBoxListCallBack {
 public:
  CPageSpecialAdjustments(CDlgReviseSpecialAdjustments& dialog, int nTemplateID, std::int32_t iKind,
                          const char* szDescription, const char* szListNote);
  ~CPageSpecialAdjustments() override;

  // The candidate sections of the chosen dataset, none checked, the range
  // reset; then a preview.
  void ReloadSections();
  // The controls read, the adjustment applied as the tentative change,
  // its table shown. With `bRangeChanged` the entries outside the range
  // are unchecked and disabled first.
  void Preview(bool bRangeChanged);
  // The enabled controls, the table's visibility, and the report to the
  // dialog.
  void UpdatePageState();
  void UpdateData(bool bSave);

  const aeolyx_engine_lib::CModSettingsSpecialAdjustments& GetSettings() const { return m_settings; }
  const std::vector<aeolyx_engine_lib::CModSettingsSpecialAdjustments::CColumnSection>& GetCandidates() const {
    return m_aCandidates;
  }
  CCheckboxList& GetList() const { return *m_pList; }
  bool HasResults() const { return m_pResults != nullptr; }

  void OnCheckListChanged() override;

 protected:
  virtual std::vector<aeolyx_engine_lib::CModSettingsSpecialAdjustments::CColumnSection> FindCandidates(
      const aeolyx_engine_lib::CDataFrame& frame) const = 0;
  virtual std::string DescribeCandidate(const aeolyx_engine_lib::CDataFrame& frame,
                                        const aeolyx_engine_lib::CModSettingsSpecialAdjustments::CColumnSection&
                                            section) const;
  // What the page tells the dialog about its settings.
  virtual bool HasWarning() const { return false; }

  CDlgReviseSpecialAdjustments* m_pDialog;
  aeolyx_engine_lib::CModSettingsSpecialAdjustments m_settings;

 private:
  void UpdateSectionAvailability();
  void OnSelectAll();

  std::vector<aeolyx_engine_lib::CModSettingsSpecialAdjustments::CColumnSection> m_aCandidates;
  aeolyx_engine_lib::COptionalDateRange m_dateRange;
  std::shared_ptr<aeolyx_engine_lib::CModResultsBeforeAndAfter> m_pResults;
  CCheckboxList* m_pList;
  QCheckBox* m_pSelectAll;
  QCheckBox* m_pLimit;
  SDateAndTimePickers m_from;
  SDateAndTimePickers m_to;
  cdxCRotBevelLine* m_pEffect;
  CGridFormattedData* m_pGrid;
  bool m_bSuppress = false;
  bool m_bLoading = false;
};

// NRG #40 anemometers against the turbulence intensity linked to them.
class CPageSpecialAdjustmentsNRG40 final : public CPageSpecialAdjustments {
 public:
  explicit CPageSpecialAdjustmentsNRG40(CDlgReviseSpecialAdjustments& dialog);

 protected:
  std::vector<aeolyx_engine_lib::CModSettingsSpecialAdjustments::CColumnSection> FindCandidates(
      const aeolyx_engine_lib::CDataFrame& frame) const override;
};

// RM Young sensors against the spread of the co-located vane.
class CPageSpecialAdjustmentsRMYoung final : public CPageSpecialAdjustments {
 public:
  explicit CPageSpecialAdjustmentsRMYoung(CDlgReviseSpecialAdjustments& dialog);

 protected:
  std::vector<aeolyx_engine_lib::CModSettingsSpecialAdjustments::CColumnSection> FindCandidates(
      const aeolyx_engine_lib::CDataFrame& frame) const override;
  std::string DescribeCandidate(const aeolyx_engine_lib::CDataFrame& frame,
                                const aeolyx_engine_lib::CModSettingsSpecialAdjustments::CColumnSection& section)
      const override;
  // Nothing to adjust: OK would keep nothing.
  bool HasWarning() const override { return m_settings.m_aSections.empty(); }
};

}  // namespace ui
