/*
 * Turns the warnings of a database import into text, for a message to the user and for notes in
 * the datasets' histories. DescribeImportWarnings makes the lines of one result, and the other two
 * functions build on it. Both pair results with items by index, so the two lists must be in the
 * same order; where one is longer, its surplus is ignored.
 */
#include "ui/exchange/database_import_warnings.h"

#include <cstddef>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/application_services.h"

namespace ui {
namespace {

constexpr char kLineBreak[] = "\r\n";

// "`name` (ID)", as the import's summary names a dataset.
std::string DatasetName(const aeolyx_engine_lib::SDatasetImportItem& item) {
  return "`" + item.m_parameters.m_strDatasetName + "` (" + item.m_parameters.m_strDatasetID + ")";
}

}  // namespace

std::string DescribeImportWarnings(const aeolyx_engine_lib::CModResultsFileImport& result) {
  std::string text;
  for (const aeolyx_engine_lib::SErrorOrWarningMessage& warning : result.m_aWarnings) {
    const std::string sentence = GetExceptionSentence(callbacks::general_exception(warning.m_sKey));
    // The result joins the details of one key by tabs.
    std::size_t begin = 0;
    // The loop body runs at least once, so a warning without details still gives its bare
    // sentence. A detail "a\tb" gives two lines, "(a)" then "(b)": the first pass cuts at index 1
    // and goes on from 2, the second finds no tab and ends the loop. After a trailing tab, begin
    // equals the length, which substr accepts and answers with an empty string.
    do {
      const std::size_t end = warning.m_sDetail.find('\t', begin);
      const std::string detail = warning.m_sDetail.substr(begin, end == std::string::npos ? end : end - begin);
      text += sentence + (detail.empty() ? std::string() : " (" + detail + ")") + kLineBreak;
      begin = end == std::string::npos ? end : end + 1;
    } while (begin != std::string::npos);
  }
  return text;
}

std::string DescribeDatabaseImportWarnings(const aeolyx_engine_lib::CWorkbookResultsAddData& results,
                                           const std::vector<aeolyx_engine_lib::SDatasetImportItem>& items) {
  std::string details;
  std::size_t datasets = 0;
  for (std::size_t n = 0; n < results.m_aImportResults.size() && n < items.size(); ++n) {
    const std::string lines = DescribeImportWarnings(results.m_aImportResults[n]);
    if (lines.empty()) {
      continue;
    }
    ++datasets;
    // The leading line break sets each dataset's block off from the heading, or from the block
    // before it, by a blank line.
    details += std::string(kLineBreak) + DatasetName(items[n]) + ":" + kLineBreak + lines;
  }
  if (datasets == 0) {
    return {};
  }
  // The heading counts the items of the whole import, not those with warnings: three items of
  // which one has warnings read "3 datasets", followed by one block. An item with warnings was
  // found above, so front() has an element.
  const std::string what = items.size() == 1 ? "the " + DatasetName(items.front()) + " dataset"
                                             : std::to_string(items.size()) + " datasets";
  return "Encountered warnings while importing " + what + " from the database:" + kLineBreak + details;
}

// Call this after the datasets have joined the workbook, since each is looked up there by its
// database ID; one that is not found gets no note.
void RecordDatabaseImportWarnings(aeolyx_engine_lib::CWorkbook& workbook,
                                  const aeolyx_engine_lib::CWorkbookResultsAddData& results,
                                  const std::vector<aeolyx_engine_lib::SDatasetImportItem>& items) {
  for (std::size_t n = 0; n < results.m_aImportResults.size() && n < items.size(); ++n) {
    const std::string lines = DescribeImportWarnings(results.m_aImportResults[n]);
    aeolyx_engine_lib::CDataset* dataset = workbook.FindDatasetByDatabaseKey(items[n].m_parameters.m_strDatasetID);
    if (lines.empty() || dataset == nullptr) {
      continue;
    }
    aeolyx_engine_lib::CDatasetChanger changer(*dataset);
    changer.AddProgramNote("Imported from the database as " + DatasetName(items[n]) + " with warnings:" + kLineBreak +
                           lines);
  }
}

}  // namespace ui
