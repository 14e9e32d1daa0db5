/*
 * Builds the sentence that tells which columns a shared filter reads and which datasets it leaves
 * without a step, and shows it in a label above a window's results. DescribeFilterReach composes
 * the text from the workbook, the criteria and the keys, without touching any widget.
 * ShowFilterReach puts that text in the label made by MakeFilterNote and reports a change.
 * PlaceFilterNote then needs the label's current text and hidden state, so it has to run after
 * ShowFilterReach.
 */
#include "ui/analysis/filter_reach.h"

#include <QLabel>
#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "ui/analysis/analysis_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::TriKey;

// The datasets of the keys that name a column of the workbook.
std::vector<std::string> GetDatasetsOf(const aeolyx_engine_lib::CWorkbook& workbook, const std::vector<TriKey>& keys) {
  // Keeps the order in which the keys first name each dataset, which is also the order of the
  // names in the note.
  std::vector<std::string> datasets;
  for (const TriKey& key : keys) {
    if (workbook.GetDataColumn(key) != nullptr &&
        std::find(datasets.begin(), datasets.end(), key.m_sDatasetID) == datasets.end()) {
      datasets.push_back(key.m_sDatasetID);
    }
  }
  return datasets;
}

// The name the windows show of the dataset: its nickname, or its ID
// where it has none.
std::string GetDatasetName(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID) {
  std::string nickname = aeolyx_engine_lib::CWorkbookQuery(&workbook).GetDatasetNickname(datasetID);
  return nickname.empty() ? datasetID : nickname;
}

// "a, b and c".
std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      // Two names give "a and b"; with three, i = 1 adds ", " and i = 2 adds " and ".
      text += i + 1 == names.size() ? " and " : ", ";
    }
    text += names[i];
  }
  return text;
}

// The datasets of the keys none of whose keys keeps a step.
std::vector<std::string> GetDatasetsLeftWithoutStep(const aeolyx_engine_lib::CWorkbook& workbook,
                                                    const aeolyx_engine_lib::CFilterCriteria& criteria,
                                                    const std::vector<TriKey>& keys,
                                                    const std::vector<std::string>& withoutResult) {
  std::vector<std::string> left;
  for (const std::string& datasetID : GetDatasetsOf(workbook, keys)) {
    // Each key is tried on its own, so one column that keeps a step is enough for its dataset,
    // even if the dataset's other columns keep none.
    const bool bAnyStep = std::any_of(keys.begin(), keys.end(), [&](const TriKey& key) {
      return key.m_sDatasetID == datasetID &&
             !aeolyx_engine_lib::GetFilteredSegmentChainForKeys(workbook, {key}, criteria).IsEmpty();
    });
    // A dataset listed in withoutResult counts as left even when the filter keeps steps of it. IDs
    // there that belong to none of the keys' datasets have no effect.
    if (!bAnyStep || std::find(withoutResult.begin(), withoutResult.end(), datasetID) != withoutResult.end()) {
      left.push_back(datasetID);
    }
  }
  // Concurrency across datasets keeps only the times that every dataset
  // keeps: one left without a step leaves them all without.
  if (!left.empty() &&
      criteria.m_concurrency.m_iMode == aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS) {
    return GetDatasetsOf(workbook, keys);
  }
  return left;
}

}  // namespace

std::string DescribeFilterReach(const aeolyx_engine_lib::CWorkbook& workbook,
                                const aeolyx_engine_lib::CFilterCriteria& criteria, const std::vector<TriKey>& keys,
                                const std::vector<std::string>& withoutResult) {
  const std::vector<std::string> left = GetDatasetsLeftWithoutStep(workbook, criteria, keys, withoutResult);
  // A filter of one dataset reads that dataset's own columns: it names
  // only that the dataset keeps no step, where it keeps none.
  if (GetDatasetsOf(workbook, keys).size() < 2) {
    // Also reached when no key names a column: left is then empty, and so is the text.
    return left.empty() ? std::string() : "No step of " + GetDatasetName(workbook, left.front()) + " passes the filter.";
  }
  std::vector<std::string> read;
  for (const TriKey& key : criteria.GetReferencedColumnKeys()) {
    const aeolyx_engine_lib::CDataColumn* pColumn = workbook.GetDataColumn(key);
    // A key whose column isn't in the workbook is still named, by its column ID.
    read.push_back(GetDatasetName(workbook, key.m_sDatasetID) + "'s " +
                   (pColumn != nullptr ? pColumn->GetLabel(false) : key.m_sColumnID));
  }
  std::string text;
  if (!read.empty()) {
    text = "The filter reads " + JoinNames(read) + " for every dataset";
    // The semicolon leads into the lower-case "no step of" clause below; without such a clause the
    // sentence ends here.
    text += left.empty() ? "." : "; ";
  }
  if (!left.empty()) {
    std::vector<std::string> names;
    for (const std::string& datasetID : left) {
      names.push_back(GetDatasetName(workbook, datasetID));
    }
    text += text.empty() ? "No step of " + JoinNames(names) + " passes the filter."
                         : "no step of " + JoinNames(names) + " passes it.";
  }
  return text;
}

QLabel* MakeFilterNote(QWidget& parent, int nID) {
  // The size is only a placeholder until PlaceFilterNote sets the geometry.
  auto* pNote = MakeAnalysisControl<QLabel>(parent, nID, {0, 0, 100, 20});
  pNote->setWordWrap(true);
  pNote->hide();
  return pNote;
}

bool ShowFilterReach(QLabel& note, const aeolyx_engine_lib::CWorkbook& workbook,
                     const aeolyx_engine_lib::CFilterCriteria& criteria, const std::vector<TriKey>& keys) {
  const QString text = QString::fromStdString(DescribeFilterReach(workbook, criteria, keys));
  // Compares the hidden state as well as the text. isHidden() reflects the label's own flag, so
  // the comparison also holds while the parent window isn't shown yet.
  if (note.text() == text && note.isHidden() == text.isEmpty()) {
    return false;
  }
  note.setText(text);
  note.setHidden(text.isEmpty());
  return true;
}

int PlaceFilterNote(QLabel& note, int nLeft, int nTop, int nWidth) {
  // A hidden note takes no room, so the results start at nTop itself.
  if (note.isHidden()) {
    return nTop;
  }
  // The text wraps, so the height follows from the width given.
  note.setGeometry(nLeft, nTop, nWidth, note.heightForWidth(nWidth));
  // Leaves 4 pixels below the note: with nTop 10 and a height of 20 the results start at 34.
  return nTop + note.height() + 4;
}

}  // namespace ui
