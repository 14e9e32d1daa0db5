#pragma once
// The choices of a time step (to average data before plotting or
// exporting it), of a calendar month of the data's period, and the ordered
// set of averaging intervals a long-term adjustment offers. Durations read
// as everywhere in the program: "60 minutes", "3 hours", "3 days".

#include <QString>

#include <cstdint>
#include <vector>

#include "engine/vocabulary/time/year_month.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace aeolyx_engine_lib {
class CDateRange;
}

namespace ui {

class CComboBoxOfTimeSteps : public CComboBoxOfIntegers {
 public:
  static constexpr std::int64_t kOriginalItemData = -293;
  static constexpr std::int64_t kCustomItemData = -737;

  explicit CComboBoxOfTimeSteps(QWidget* pParent = nullptr);

  // The special entries first when asked for, then every time step; the
  // first entry selected.
  void Fill(bool bAddOriginal, bool bAddCustom);
  bool IsOriginalSelected() const;
  bool IsCustomSelected() const;
  bool HasTimeStepSelected() const;
  // Microseconds; 0 when a special entry or nothing is selected.
  std::int64_t GetSelectedTimeStep() const;
  // False, with the selection kept, for a step that is not offered.
  bool SelectTimeStep(std::int64_t microseconds);

  const std::vector<std::int64_t>& GetTimeSteps() const { return m_aiTimeSteps; }

 private:
  std::vector<std::int64_t> m_aiTimeSteps;
};

class CComboBoxOfYearMonths : public CComboBoxOfIntegers {
 public:
  using CComboBoxOfIntegers::CComboBoxOfIntegers;

  // One entry per calendar month the range touches.
  void FillFromDateRange(const aeolyx_engine_lib::CDateRange& range);
  // Keeps the selected month when it is still there, else the first.
  void FillFromYearMonths(const aeolyx_engine_lib::CYearMonthArray& yearMonths);
  // Year and month -1 when nothing is selected.
  aeolyx_engine_lib::CYearMonth GetSelectedYearMonth() const;

 private:
  std::vector<aeolyx_engine_lib::CYearMonth> m_aYearMonths;
};

class CTimeIntervalOptionSet {
 public:
  struct CTimeIntervalOption {
    int m_nMinutes;
    QString m_strText;
  };

  virtual ~CTimeIntervalOptionSet() = default;

  bool AddInterval(int minutes);
  // Kept in ascending order of length; false, changing nothing, for a
  // length already there.
  bool AddOption(int minutes, const QString& text);
  const std::vector<CTimeIntervalOption>& GetOptions() const { return m_aOptions; }

 private:
  std::vector<CTimeIntervalOption> m_aOptions;
};

}  // namespace ui
