#pragma once
// The workbook counts a flag in calculations by its ID, the same in every
// dataset (a filter takes an ID excluded anywhere as excluded everywhere),
// and the import makes the datasets' flags alike. A dataset that arrives
// with a flag of an ID the workbook has, but counted otherwise, would see
// its figures change without a word: it keeps its flag under an ID of its
// own instead, and the import says so.

#include <span>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataset;
class CModResultsFileImport;
class CWorkbook;

// The import's warning of a kept flag; its detail names the flag, the
// dataset and the new ID.
inline constexpr char kKeptFlagWarningKey[] = "WARNING_IMPORT_FLAG_KEPT_UNDER_NEW_ID";
// The same within one file: a workbook saved with one flag ID counted in
// two ways by its datasets (as an earlier release let an undo leave it).
inline constexpr char kKeptFileFlagWarningKey[] = "WARNING_IMPORT_FILE_FLAG_KEPT_UNDER_NEW_ID";

struct SKeptFlagSetting {
  const CDataset* m_pDataset = nullptr;  // the arriving dataset, in whichever workbook holds it
  std::string m_sArrivingDatasetID;      // its ID before it moved
  std::string m_sFlagID;                 // the workbook's spelling
  std::string m_sNewFlagID;              // the dataset's flag from now on
  bool m_bIncludedInCalculations = false;  // the arriving dataset's switch
  std::string m_sHeldByDatasetID;          // the earlier source dataset whose flag it met; empty: the target's
};

// Before the source's datasets move into the target: each flag that a
// source dataset carries on some step and that the target (or a source
// dataset before it, also into an empty target) defines under the same ID
// with the other include-in-calculations switch is renamed to a new ID, as
// a revision of the dataset: with its steps, the dataset's flag rules, its
// shear model's filter and special-purpose IDs (which the import then
// makes the workbook's), and the flag the source's long-term adjustments
// of the dataset set.
std::vector<SKeptFlagSetting> KeepArrivingFlagSettings(const CWorkbook& target, CWorkbook& source);

// The import's warning of the kept flags, on the result of the file that
// brought each dataset (the first result when none names it), naming the
// dataset by the ID it has at the call.
void AddKeptFlagWarnings(const std::vector<SKeptFlagSetting>& kept, std::span<CModResultsFileImport> results);

}  // namespace aeolyx_engine_lib
