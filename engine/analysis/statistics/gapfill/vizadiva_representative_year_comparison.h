#pragma once
// A representative year of one data frame, built in a workbook of the
// unit's own so that it can be shown, compared and exported without
// touching the user's workbook, and its comparison with the source column
// by column: statistics, monthly and diurnal profiles, distributions on the
// source's bin edges.
//
// The constructor and Generate change the private workbook through the
// editing layer's changers and are defined there
// (engine/editing/changers/representative_year_comparison.cpp); the export
// is the io layer's (engine/io/export/representative_year_comparison_export.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataFrame;

// One compared column: the same ID in the source and in the year.
struct SRepresentativeYearColumnComparison {
  std::string m_sColumnID;
  std::int64_t m_iDecimals = 2;  // for showing the column's values
  CStatsDataColumn m_SourceStats;
  CStatsDataColumn m_RepresentativeStats;
  CVizadivaSingleMonthlyProfile m_SourceMonthly;
  CVizadivaSingleMonthlyProfile m_RepresentativeMonthly;
  CVizadivaDiurnalProfile m_SourceDiurnal;
  CVizadivaDiurnalProfile m_RepresentativeDiurnal;
  CVizadivaFrequencyByBin m_SourceDistribution;
  CVizadivaFrequencyByBin m_RepresentativeDistribution;  // on the source's bin edges
};

class CVizadivaRepresentativeYearComparison : public CVizadiva {
 public:
  // The text of the error a source frame outside a workbook raises.
  static constexpr char kNoOwnerWorkbook[] = "NO OWNER WORKBOOK IN CDataFrame::GetParentWorkbook";

  // An empty private workbook with one empty dataset, named after the
  // frame's dataset ("RepresentativeYearDS" for a frame without one), and
  // the frame's default settings. The frame must outlive the unit.
  explicit CVizadivaRepresentativeYearComparison(CDataFrame& source);
  ~CVizadivaRepresentativeYearComparison() override;

  // Builds the year into the private dataset's frame and, when that
  // succeeded (1), compares every settings column that both frames hold. 1
  // done; -2 when the private dataset is missing; any other code of
  // CWorkhorseDownsample::GenerateRepresentativeYear passed on. Throws
  // std::runtime_error (kNoOwnerWorkbook) for a source frame outside a
  // workbook, once there is a column to compare.
  std::int32_t Generate();
  // False while a generation is needed, and when the private workbook has
  // no dataset or its first dataset's frame has no columns.
  bool HasRepresentativeYear() const;
  // The year as the text table of the representative-year export (kind
  // 19), every column of its frame; true when the exporter succeeded.
  bool ExportToTextFile(const std::string& path);

  // The record of the column, appended when there is none.
  SRepresentativeYearColumnComparison& FindOrAddComparison(const std::string& columnID);
  // Null when there is no record of the column.
  const SRepresentativeYearColumnComparison* FindComparison(const std::string& columnID) const;
  std::vector<std::string> GetComparedColumnIDs() const;

  CDataFrame* m_pSourceDataFrame;  // not owned
  CWorkbook m_Workbook;
  std::string m_sDatasetID;  // of the year in m_Workbook
  CVizadivaSettingsRepresentativeYear m_Settings;
  std::vector<SRepresentativeYearColumnComparison> m_aComparisons;  // in order of first generation
  // Set by the owner when the settings change, cleared after a generation
  // that returned 1.
  bool m_bNeedsGeneration = true;
  bool m_bGenerating = false;  // set by the owner while Generate runs

 private:
  // Each settings column that both frames hold: its record filled from
  // the source under the settings' filter and from the year under the
  // year's default filter.
  void CompareColumns(const CDataFrame& source, CDataFrame& year);
};

}  // namespace aeolyx_engine_lib
