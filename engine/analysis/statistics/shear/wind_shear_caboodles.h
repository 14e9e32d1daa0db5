#pragma once
// The wind-shear breakdowns of several datasets side by side: one unit per
// dataset of the workbook (or per two-height column combination of one
// frame), each kept with the dataset's ID, the name shown, a series colour
// and a light tint of it for backgrounds. With the filter's concurrency
// across datasets every unit sees the steps at which the columns of all
// the datasets pass the filter together.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;
class CWorkbook;

// What an entry of one unit type keeps besides its unit: nothing, but a
// whole profile keeps a shear model in its default state beside it, which
// the shear-model windows fill in their copies.
template <class TUnit>
struct SCaboodleEntryExtras {};
template <>
struct SCaboodleEntryExtras<CVizadivaWindShearProfile> {
  CShearModel m_shearModel;
};

// One unit of a caboodle with what the window shows it under.
template <class TUnit>
struct SCaboodleEntry : SCaboodleEntryExtras<TUnit> {
  std::string m_sDatasetID;  // empty for a column combination
  std::string m_sName;       // the dataset's name, or the combination's column names joined by " | "
  std::uint32_t m_crColor = 0;       // red in the low byte
  std::uint32_t m_crLightColor = 0;  // its tint
  TUnit m_Vizadiva;
};

// The colour's hue and saturation at lightness 250 of 255.
std::uint32_t GetCaboodleLightColor(std::uint32_t color);

// A dataset ID with the direction column its sectors come from.
using DatasetDirection = std::pair<std::string, TriKey>;

class CVizadivaWindShearProfileBySomethingCaboodle : public callbacks::CCallbackTransmitter {
 public:
  ~CVizadivaWindShearProfileBySomethingCaboodle() override;

  virtual std::size_t GetNumberOfVizadivas() const = 0;

  std::string m_sLabel;

 protected:
  // What a dataset's entry is made of: its texts and colours and, when its
  // frame exists on the common grid, the frame and the settings for it.
  struct SDatasetStep {
    std::string m_sDatasetID;
    std::string m_sName;
    std::uint32_t m_crColor = 0;
    std::uint32_t m_crLightColor = 0;
    const CDataFrame* m_pFrame = nullptr;
    const CVizadivaSettingsWindShear* m_pSettings = nullptr;
  };
  // Appends the dataset's entry, generating its unit when there is a frame;
  // the unit's success.
  using DatasetEntryMaker = std::function<bool(const SDatasetStep&)>;
  // Appends a combination's entry: its name, colours, the column pairs and
  // the settings.
  using CombinationEntryMaker = std::function<void(const std::string& name, std::uint32_t color,
                                                   std::uint32_t lightColor, const ShearColumnPairs& pairs,
                                                   const CVizadivaSettingsWindShear& settings)>;

  // One entry per dataset, in order, over the common grid (and, across
  // datasets, the common steps); the or of the units' results. The sector
  // family (`withDirections`) keeps each dataset's own columns and its
  // direction column, and takes one progress step more, at once.
  bool GenerateForDatasets(const CWorkbook& workbook, const std::vector<DatasetDirection>& datasets,
                           bool withDirections, const CVizadivaSettingsWindShear& settings,
                           const DatasetEntryMaker& makeEntry, std::string& description);
  // One entry per two-height combination of the settings, named by its
  // columns and coloured from the palette; false always, and nothing done
  // without combinations. With `concurrentWithinFrame` and the filter's
  // concurrency within datasets every combination sees only the steps at
  // which all the frame's columns of the settings' own list have data.
  bool GenerateForCombinations(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings,
                               bool concurrentWithinFrame, const CombinationEntryMaker& makeEntry,
                               std::string& description);
  // The datasets with, each, the frame's primary direction column, else the
  // settings' one when the workbook finds it, else an empty key.
  static std::vector<DatasetDirection> GetDatasetDirections(const CWorkbook& workbook,
                                                            const std::vector<std::string>& datasetIDs,
                                                            const CVizadivaSettingsWindShear& settings);
  // The settings' datasets: the active ones with speeds at several heights.
  static std::vector<std::string> GetDatasetsWithSeveralHeights(const CWorkbook& workbook);
};

// The entries of one unit type.
template <class TUnit>
class CVizadivaWindShearProfileCaboodleOf : public CVizadivaWindShearProfileBySomethingCaboodle {
 public:
  std::size_t GetNumberOfVizadivas() const override { return m_lstVizadivas.size(); }
  // A copy of the entry's name; empty for an index that is not there.
  std::string GetVizadivaName(std::size_t index) const {
    return index < m_lstVizadivas.size() ? m_lstVizadivas[index].m_sName : std::string();
  }

  std::vector<SCaboodleEntry<TUnit>> m_lstVizadivas;  // in the order of the datasets or combinations
  std::string m_sFilterDescription;                   // of the settings' filter at the last run

 protected:
  // The dataset form with fresh entries, each unit computed by `generate`
  // (unit, frame, settings) where its dataset has a frame; the or of the
  // results.
  template <class FGenerate>
  bool GenerateEntries(const CWorkbook& workbook, const std::vector<DatasetDirection>& datasets, bool withDirections,
                       const CVizadivaSettingsWindShear& settings, FGenerate generate) {
    m_lstVizadivas.clear();
    return GenerateForDatasets(
        workbook, datasets, withDirections, settings,
        [this, &generate](const SDatasetStep& step) {
          SCaboodleEntry<TUnit>& entry = m_lstVizadivas.emplace_back();
          entry.m_sDatasetID = step.m_sDatasetID;
          entry.m_sName = step.m_sName;
          entry.m_crColor = step.m_crColor;
          entry.m_crLightColor = step.m_crLightColor;
          return step.m_pFrame != nullptr && generate(entry.m_Vizadiva, *step.m_pFrame, *step.m_pSettings);
        },
        m_sFilterDescription);
  }
};

class CVizadivaWindShearProfileBySectorCaboodle
    : public CVizadivaWindShearProfileCaboodleOf<CVizadivaWindShearProfileBySector> {
 public:
  ~CVizadivaWindShearProfileBySectorCaboodle() override;

  // The datasets with speeds at several heights; the listed datasets; the
  // datasets with their direction columns.
  bool GenerateVizadivas(const CWorkbook& workbook, const CVizadivaSettingsWindShear& settings);
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                         const CVizadivaSettingsWindShear& settings);
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<DatasetDirection>& datasets,
                         const CVizadivaSettingsWindShear& settings);
};

// The caboodles that also make one unit per two-height column combination
// of one frame.
template <class TUnit>
class CVizadivaWindShearProfileCombinationCaboodle : public CVizadivaWindShearProfileCaboodleOf<TUnit> {
 public:
  // The datasets with speeds at several heights; the listed datasets. The
  // or of the units' results (false for units that report none).
  bool GenerateVizadivas(const CWorkbook& workbook, const CVizadivaSettingsWindShear& settings);
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                         const CVizadivaSettingsWindShear& settings);
  // False always; without combinations in the settings the entries and
  // the description stay as they were.
  bool GenerateVizadivasForCombinations(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);
};

// Whole profiles side by side: one per dataset with speeds at several
// heights (or per listed dataset), or one per column set of one frame; the
// wind-shear window, the summary graphs and the remote-sensing comparison
// draw and tabulate them.
class CVizadivaWindShearProfileCaboodle
    : public CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfile> {
 public:
  ~CVizadivaWindShearProfileCaboodle() override;
};

class CVizadivaWindShearProfileByHourCaboodle
    : public CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByHour> {
 public:
  ~CVizadivaWindShearProfileByHourCaboodle() override;
};

class CVizadivaWindShearProfileByMonthOfYearCaboodle
    : public CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByMonthOfYear> {
 public:
  ~CVizadivaWindShearProfileByMonthOfYearCaboodle() override;
};

// The units cover different periods; the window shows them on one axis of
// calendar months from the earliest start to the latest end.
class CVizadivaWindShearProfileByMonthOfDatasetCaboodle
    : public CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByMonthOfDataset> {
 public:
  ~CVizadivaWindShearProfileByMonthOfDatasetCaboodle() override;

  // From the earliest start to the latest end of the units' periods; not
  // valid without entries or with a unit whose period is not.
  CDateRange GetOverallDateRange() const;
  // The calendar year and month of month i of the axis.
  CYearMonth GetYearMonth(std::int64_t month) const;
  // The entry's profile for month i of the axis: its monthly profile there,
  // null where it has none, its overall profile past the axis' last month;
  // null for an entry that is not there.
  const CVizadivaWindShearProfile* GetProfile(std::size_t entry, std::int64_t month) const;
};

extern template class CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfile>;
extern template class CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByHour>;
extern template class CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByMonthOfYear>;
extern template class CVizadivaWindShearProfileCombinationCaboodle<CVizadivaWindShearProfileByMonthOfDataset>;

}  // namespace aeolyx_engine_lib
