#pragma once
// Extrapolation trials of the remote-sensing comparison: each trial
// extrapolates one speed column to a common target height with the shear
// of a source dataset's speeds, and keeps the statistics of the column it
// started from and of the column it made. Every trial runs on a composite
// of the datasets involved, kept under the trial's name in a scratch
// workbook of the unit's own, so the user's workbook is never changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataset;
class CFilterCriteria;
class CModSettingsVerticalExtrapolation;
class CWorkbook;
struct SRSDComparisonSettings;

class CVizadivaRSDComparisonExtrapolationTrials : public CVizadiva {
 public:
  // The window's choices for one trial.
  struct STrialSettings {
    bool m_bChanged = false;  // set by the window, cleared by UpdateTrials
    TriKey m_kSourceColumn;
    std::string m_idShearSourceDataset;
    std::vector<std::string> m_asShearSourceColumnIDs;
    std::uint64_t m_nSectors = 0;
    TriKey m_kDirectionColumn;  // empty below two sectors
  };

  class CTrialInfo {
   public:
    CTrialInfo();
    CTrialInfo(CTrialInfo&&) noexcept;
    CTrialInfo& operator=(CTrialInfo&&) noexcept;
    virtual ~CTrialInfo();

    // Every member freed or cleared.
    void Reset();
    // Stores the choices and a copy of the filter; when the source column
    // is in the workbook, also its name, colour, label, height, statistics
    // under the filter and the target height.
    void Setup(const CWorkbook& workbook, const CFilterCriteria& filter, std::size_t index,
               const STrialSettings& settings, float targetHeight);
    // New extrapolation settings for the composite: speed alone at the
    // target height, from the source column with the shear of the shear
    // source's columns (by sector when a direction column is chosen).
    // False, changing nothing, without a source column or shear source.
    bool BuildExtrapolationSettings();

    bool IsReady() const { return m_okSourceColumn.has_value(); }
    bool IsSuccessful() const { return m_okResultColumn.has_value(); }

    std::optional<TriKey> m_okSourceColumn;
    std::optional<std::string> m_oidShearSourceDataset;
    std::optional<std::vector<std::string>> m_oasShearSourceColumnIDs;
    std::uint64_t m_nSectors = 0;
    std::optional<TriKey> m_okDirectionColumn;
    std::string m_sName;
    std::uint32_t m_crColour = 0;  // red in the low byte
    std::string m_sColourName;
    std::string m_sSourceLabel;  // with the frame's name
    float m_fSourceHeight = 0.0f;  // metres
    float m_fTargetHeight = 0.0f;  // metres
    CStatsDataColumn m_SourceStatistics;
    CStatsDataColumn m_ResultStatistics;
    std::unique_ptr<CFilterCriteria> m_pFilter;
    std::unique_ptr<CModSettingsVerticalExtrapolation> m_pExtrapolationSettings;
    std::optional<TriKey> m_okResultColumn;  // in the scratch workbook
    // The shear exponent of the shear source's profile: the time-series
    // mean that the profile's settings ask for, or the aggregate profile
    // mean when the profile keeps no entry for it; the missing value when
    // no profile could be made (0 would read as a flat profile).
    float m_fOverallShear = MissingValue;
  };

  CVizadivaRSDComparisonExtrapolationTrials();
  ~CVizadivaRSDComparisonExtrapolationTrials() override;

  // One trial per settings record; the trials whose records are marked
  // changed are reset (the marks cleared); then every trial without a
  // result whose shear source dataset exists is set up, with the shear of
  // that dataset's chosen columns. Nothing is set up when no record is
  // marked.
  void UpdateTrials(const CWorkbook& workbook, const SRSDComparisonSettings& comparison,
                    const CFilterCriteria& filter, std::vector<STrialSettings>& trials, float targetHeight);
  // Runs every trial that is ready and has no result ("RSD Test"); always
  // true. A trial without a shear source stays unrun.
  bool RunTrials(const CWorkbook& workbook, const SRSDComparisonSettings& comparison, const CFilterCriteria& filter);
  // The result columns of the successful trials, in trial order.
  std::vector<TriKey> GetResultKeys() const;

  const std::vector<CTrialInfo>& GetTrials() const { return m_aTrials; }
  // Null before the first run.
  const CWorkbook* GetScratchWorkbook() const { return m_pScratchWorkbook.get(); }

 private:
  // Runs the trial on a copy of the composite of its datasets, or on the
  // composite itself when told to take it.
  void RunTrial(CTrialInfo& trial, std::unique_ptr<CDataset>& composite, bool bTakeComposite,
                const SRSDComparisonSettings& comparison, const CFilterCriteria& filter);

  std::vector<CTrialInfo> m_aTrials;
  std::unique_ptr<CWorkbook> m_pScratchWorkbook;
};

// The colour of a trial by its index: three fixed ones, then 0.
std::uint32_t GetExtrapolationTrialColour(std::size_t index);

}  // namespace aeolyx_engine_lib
