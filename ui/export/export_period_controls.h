#pragma once
// The period block of the export pages: "all time steps" or "only the
// interval:" with a date and a time picker for each end, or, for whole
// days, a date picker alone ("from start of", "to end of"), exchanged with
// the settings' period type and specified range.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

  // One radio of the block: its control number, text and period type.
  struct SChoice {
    int m_nID;
    const char* m_szText;
    aeolyx_engine_lib::EDateRangeType m_eType;
  };
  // "all time steps" as the given type, or "only the interval:".
  static std::vector<SChoice> AllOrInterval(aeolyx_engine_lib::EDateRangeType allType);

  // The caption, the radios (the last one chooses the interval) and the
  // pickers in the grid's rows from `row`, columns 1 to 3.
  CExportPeriodControls(QWidget& page, QGridLayout& grid, int row, const char* caption,
                        const std::vector<SChoice>& choices, bool bWholeDays);
  // The rows the block takes.
  int GetRowCount() const { return m_nRows; }

  // The tooltips of a page that words them its own way: the caption, the
  // first and the last radio, the start's and the end's controls.
  struct SToolTips {
    const char* m_szCaption;
    const char* m_szAll;
    const char* m_szInterval;
    const char* m_szStart;
    const char* m_szEnd;
  };
  void SetToolTips(const SToolTips& tips);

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
  std::vector<std::pair<QRadioButton*, aeolyx_engine_lib::EDateRangeType>> m_aRadios;
  QLabel* m_pFrom;
  QLabel* m_pTo;
  CAeolyxDateCtrl* m_pStartDate;
  CAeolyxDateCtrl* m_pEndDate;
  // Null for whole days.
  CAeolyxTimeCtrl* m_pStartTime = nullptr;
  CAeolyxTimeCtrl* m_pEndTime = nullptr;
  int m_nRows = 0;
};

}  // namespace ui
