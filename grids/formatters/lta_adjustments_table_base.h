#pragma once
// What the tables of several long-term adjustments of the scaling kind
// share: the adjustments they show (looked up by ID at every read), their
// statistics made on first need, a copy of each linear speed fit kept once
// read, the hub-height groups and the figures both tables show.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CWorkbook;
class CLongTermAdjustment;
class CDataFrame;
class CStatsDataColumn;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterLTAAdjustments : public CGridFormatterBasic {
 public:
  static constexpr int kPerHubHeight = 3;
  // What the cell of the reason of an adjustment not made holds when the
  // reasons are given apart.
  static constexpr const char* kNotMadeText = "Not made";

  // The reasons of adjustments not made go beside the table, where a
  // window lets them wrap: their cells hold kNotMadeText, with the reason
  // as the tooltip, and no sentence widens a column of figures.
  void SetReasonsApart() { m_bReasonsApart = true; }
  // One line per adjustment not made: its onsite dataset's name, a colon
  // and the reason; empty when every one was made.
  QString GetReasonsText() const;

 protected:
  // Keeps the IDs of adjustments of the scaling kind, in order, and makes
  // their statistics. The workbook must outlive the table.
  CGridFormatterLTAAdjustments(aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::int64_t>& adjustmentIDs);

  // An adjustment whose onsite and reference frames exist, its statistics
  // made; null otherwise (its cells stay empty).
  aeolyx_engine_lib::CLongTermAdjustment* FindReady(int index) const;
  // The adjustment of the index while it is in the workbook.
  aeolyx_engine_lib::CLongTermAdjustment* Find(int index) const;
  int GetNumberOfAdjustments() const { return static_cast<int>(m_aIDs.size()); }
  int GetLargestHubHeightCount() const { return m_nLargestHubHeights; }

  // The onsite dataset's name; "<none>" without it or its frame, empty
  // once the adjustment left the workbook.
  QString GetOnsiteName(int index) const;
  // The text of the reason's cell of an adjustment not made (the reason,
  // or kNotMadeText when the reasons are apart); empty when it was made.
  QString GetNotAdjustedText(aeolyx_engine_lib::CLongTermAdjustment& adjustment) const;
  // The reason alone; empty when the adjustment was made.
  static QString GetNotAdjustedReason(aeolyx_engine_lib::CLongTermAdjustment& adjustment);
  // The speed fit as first read; none when the scaling fit is not a fitted
  // linear one, whose figures are then never read as a line's, nor when no
  // adjustment is made from it.
  std::optional<aeolyx_engine_lib::CRegressionResultsBasic> GetRegression(
      aeolyx_engine_lib::CLongTermAdjustment& adjustment) const;
  static bool IsForced(const aeolyx_engine_lib::CLongTermAdjustment& adjustment);
  float GetMoMM(const aeolyx_engine_lib::CStatsDataColumn& stats) const;
  // The mean of monthly means of a long-term speed; empty where it is no
  // target, since the synthesis leaves such speeds unscaled.
  QString GetLongTermSpeedText(const aeolyx_engine_lib::CStatsDataColumn& stats) const;
  // The frame's period in the workbook, dates year-month-day.
  QString GetPeriodText(const aeolyx_engine_lib::CDataFrame& frame) const;
  // The frame's elevation in whole metres; "unknown" for one never given.
  static QString GetElevationText(const aeolyx_engine_lib::CDataFrame& frame);
  // Of the primary speed column; 0 without one.
  static float GetMastHeight(const aeolyx_engine_lib::CDataFrame& frame);
  static QString GetShearNotes(const aeolyx_engine_lib::CDataFrame& frame);
  // Of the hub-height group g at its position, for the adjustment (empty
  // past its own heights).
  QString GetHubHeightText(aeolyx_engine_lib::CLongTermAdjustment& adjustment, int group, int position,
                           int exponentDecimals) const;
  // Even groups a shade darker.
  platform::ColorRef GetGroupColor(int group) const;
  const aeolyx_engine_lib::CWorkbook& GetWorkbook() const { return *m_pWorkbook; }

 private:
  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  std::vector<std::int64_t> m_aIDs;
  mutable std::map<std::int64_t, std::optional<aeolyx_engine_lib::CRegressionResultsBasic>> m_mapRegressions;
  int m_nLargestHubHeights = 0;
  bool m_bMoMMWithFactors;
  bool m_bReasonsApart = false;
};

}  // namespace ui
