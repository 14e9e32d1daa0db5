#pragma once
// The calibration dialog's date-range viewer: one row per data column, each
// showing the periods over which one calibration event (serial number,
// scale, offset) is in effect. A left click picks a date, snapping to a
// period start within 5 pixels; a right click marks a period for the
// "Merge With Previous" entry of the context menu; a tooltip describes the
// period under the pointer.

#include <string>
#include <vector>

#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "plotting/date_range_viewer.h"

namespace plotting {

class ICallbackDateRangeViewerCalibration {
 public:
  virtual ~ICallbackDateRangeViewerCalibration() = default;
  virtual void DatePicked(const aeolyx_engine_lib::SDateTime& date) = 0;
  // The period of the row that holds the date is to be merged with the
  // one before it.
  virtual void MergeWithPrevious(int row, const aeolyx_engine_lib::SDateTime& date) = 0;
};

class CDateRangeViewerCalibration : public CDateRangeViewer {
 public:
  using CCalibrationEvents = aeolyx_engine_lib::CEventSequence<aeolyx_engine_lib::CCalibrationEvent>;
  struct SCalibrationRow {
    std::string m_sColumnKey;
    CCalibrationEvents m_events;
    std::string m_sName;
  };

  static constexpr platform::ColorRef kMenuPeriodColor = 0x00FAFA;
  static constexpr platform::ColorRef kClassOneColor = 0x91C8FF;
  static constexpr platform::ColorRef kClassTwoColor = 0xDCDCFF;
  static constexpr platform::ColorRef kPickedPeriodColor = 0xB3FFFF;
  static constexpr platform::ColorRef kGridGrey = 0xA4A4A4;
  static constexpr platform::ColorRef kPickedLineColor = 0x0000FF;

  explicit CDateRangeViewerCalibration(QWidget* pParent = nullptr);
  ~CDateRangeViewerCalibration() override;

  void AddRow(const std::string& columnKey, const CCalibrationEvents& events, const std::string& name);
  const std::vector<SCalibrationRow>& GetRows() const { return m_aCalibrationRows; }
  // Before the rows are added again after an edit or another dataset.
  void RemoveAllRows() { m_aCalibrationRows.clear(); }

  // The text of the tooltip at the point: the period, " SN=" and the serial
  // number when it has one, " Scale=" and " Offset=" with about three
  // significant digits; cut to 79 characters. Empty outside the rows and
  // for a row without events.
  std::string GetToolTipText(platform::SDrawPoint point) const;
  // The same text, uncut, for a period and the constants in effect in it.
  static std::string DescribeCalibrationPeriod(const aeolyx_engine_lib::CDateRange& period,
                                               const aeolyx_engine_lib::CCalibrationEvent& event);
  // A value with 2 - its order of magnitude decimals (none when that is not
  // positive), grouped with ",".
  static std::string FormatCalibrationNumber(float value);

  void DrawRows(platform::CDrawContext& dc) override;
  // The calibration range is the range shown.
  void UpdateRange() override;
  int GetRowCount() const override { return static_cast<int>(m_aCalibrationRows.size()); }
  // Throws std::out_of_range for a row that is not there.
  std::string GetRowName(int row) const override;
  bool CanMergeWithPrevious() const override { return m_bEditable; }
  void MergeWithPrevious() override;
  void OnPlotLButtonDown(unsigned nFlags, platform::SDrawPoint point) override;
  void OnPlotRButtonDown(unsigned nFlags, platform::SDrawPoint point) override;

  aeolyx_engine_lib::CDateRange m_drCalibrationRange;
  aeolyx_engine_lib::SDateTime m_PickedDate;
  aeolyx_engine_lib::SDateTime m_MenuDate;
  aeolyx_engine_lib::CDateRange m_drShownRange;
  int m_iMenuRow = -1;
  ICallbackDateRangeViewerCalibration* m_pCalibrationCallback = nullptr;  // not owned
  bool m_bEditable = true;

 protected:
  bool event(QEvent* pEvent) override;

 private:
  // The period of an event inside the calibration range; false when empty.
  bool GetPeriod(const SCalibrationRow& row, CCalibrationEvents::const_iterator event,
                 aeolyx_engine_lib::CDateRange& period) const;
  platform::ColorRef GetPeriodColor(int row, const aeolyx_engine_lib::CCalibrationEvent& event,
                                    const aeolyx_engine_lib::CDateRange& period) const;

  std::vector<SCalibrationRow> m_aCalibrationRows;
};

}  // namespace plotting
