#pragma once
// The period block of the export pages: "all time steps" or "only the
// interval:" with a date and a time picker for each end, or, for whole
// days, a date picker alone ("from start of", "to end of"), exchanged with
// the settings' period type and specified range.

#include <cstdint>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QRadioButton;
class QWidget;

namespace aeolyx_engine_lib {
enum class EDateRangeType : std::int32_t;
struct SFileExportSettings;
}

namespace ui {

class CAeolyxDateCtrl;
class CAeolyxTimeCtrl;

class CExportPeriodControls {
 public:
  static constexpr int kExportLabelID = 1068;
  static constexpr int kAllTimeStepsID = 5888;
  static constexpr int kIntervalID = 5894;
  static constexpr int kFromLabelID = 6640;
  static constexpr int kToLabelID = 4108;
  static constexpr int kStartDateID = 6638;
  static constexpr int kEndDateID = 4106;
  static constexpr int kStartTimeID = 6650;
  static constexpr int kEndTimeID = 4110;

  // The controls in three rows of the grid from `row`, columns 1 to 3.
  // "All time steps" stands for the period type `allType`.
  CExportPeriodControls(QWidget& page, QGridLayout& grid, int row, bool bWholeDays,
                        aeolyx_engine_lib::EDateRangeType allType);

  // Runs `changed` on every change the user makes.
  void Connect(QWidget& page, const std::function<void()>& changed);

  void Load(const aeolyx_engine_lib::SFileExportSettings& settings);
  // The pickers' wall clock in the dataset's time zone.
  void Save(aeolyx_engine_lib::SFileExportSettings& settings, std::optional<std::int32_t> zone) const;
  // The radios follow the columns; the pickers also the interval.
  void Enable(bool bColumns, bool bInterval);

  CAeolyxDateCtrl& GetStartDate() const { return *m_pStartDate; }

 private:
  QLabel* m_pExportLabel;
  QRadioButton* m_pAllTimeSteps;
  QRadioButton* m_pInterval;
  QLabel* m_pFrom;
  QLabel* m_pTo;
  CAeolyxDateCtrl* m_pStartDate;
  CAeolyxDateCtrl* m_pEndDate;
  // Null for whole days.
  CAeolyxTimeCtrl* m_pStartTime = nullptr;
  CAeolyxTimeCtrl* m_pEndTime = nullptr;
  aeolyx_engine_lib::EDateRangeType m_eAllType;
};

}  // namespace ui
