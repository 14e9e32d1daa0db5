#pragma once
// One deletion over several datasets: a delete-data settings object per
// dataset (its ID and its columns), all sharing the mechanism, the mode,
// the date range and the flags; with the previews of what it would do and
// its settings file (XML, or JSON by the path's extension).

#include <string>
#include <utility>
#include <vector>

#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/workbook_settings.h"

namespace aeolyx_engine_lib {

class CWorkbook;
class TriKey;

class CWorkbookSettingsDeleteData final : public IWorkbookSettings {
 public:
  // What the deletion would do to each dataset that exists and has a
  // current frame.
  class CPreviewOfEffects {
   public:
    CPreviewOfEffects() = default;
    CPreviewOfEffects(const CPreviewOfEffects&) = default;
    CPreviewOfEffects& operator=(const CPreviewOfEffects&) = default;
    virtual ~CPreviewOfEffects() = default;

    // (dataset ID, nickname) of the previews that lose steps at the start
    // (at the end).
    std::vector<std::pair<std::string, std::string>> GetDatasetsShortenedAtStart() const;
    std::vector<std::pair<std::string, std::string>> GetDatasetsShortenedAtEnd() const;

    std::vector<CModSettingsDeleteData::CPreviewOfEffect> m_aPreviews;
  };

  std::int32_t GetModificationKind() const override;
  std::vector<IModSettings*> GetModSettings() override;
  void SetSessionStep(std::int32_t step) override;

  // The first element's range; unset without elements.
  CDateRange GetDateRange() const;
  // One default element per ID; false, changing nothing, when the elements
  // already name those datasets in that order.
  bool SetDatasets(const std::vector<std::string>& datasetIDs);
  // The datasets of the keys that the workbook holds, in the workbook's
  // order, each with the column IDs of its keys in key order. Without a
  // workbook no element is left.
  void SetColumns(const CWorkbook* workbook, const std::vector<TriKey>& columnKeys);
  // No flags, mode IGNORE_FLAGS.
  void ClearFlagSelection();
  std::vector<std::string> GetDatasetIDs() const;
  // Per element, one key (dataset ID, no revision, column ID) per column.
  std::vector<TriKey> GetColumnKeys() const;
  CPreviewOfEffects GetPreviewOfEffects(const CWorkbook* workbook) const;

  // The root's "delete_data_settings": the first element's text form and
  // "columns", the column keys of every element. False, writing nothing,
  // without elements or when the file cannot be written.
  bool SaveToFile(const std::string& path) const;
  // Rebuilds the elements from the file's column keys (as SetColumns) with
  // the file's shared settings. False when the file cannot be opened; a
  // file without the node leaves no element and answers true. A file that
  // does not parse, or names an unknown mechanism or mode, throws and
  // leaves the elements as they were.
  bool LoadFromFile(const CWorkbook* workbook, const std::string& path);

  std::vector<CModSettingsDeleteData> m_aSettings;
};

}  // namespace aeolyx_engine_lib
