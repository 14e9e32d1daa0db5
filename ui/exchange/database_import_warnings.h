#pragma once
// What a database import kept, dropped or cut in the datasets it brought
// (a stored column kept beside its calculation, a position off the globe
// dropped, a text cut at a NUL): told to the user after the import, as
// File > Open tells a file's warnings, and kept as a note in each such
// dataset's history.

#include <string>
#include <vector>

namespace aeolyx_engine_lib {
class CModResultsFileImport;
class CWorkbook;
class CWorkbookResultsAddData;
struct SDatasetImportItem;
}  // namespace aeolyx_engine_lib

namespace ui {

// One line a warning of the result, each detail of its key on its own:
// the catalogue's sentence, then the detail in brackets; lines end in
// "\r\n". Empty without warnings.
std::string DescribeImportWarnings(const aeolyx_engine_lib::CModResultsFileImport& result);

// "Encountered warnings while importing ...:", then per dataset with
// warnings its name and ID and its lines. Empty when no dataset came with
// warnings. The results are the items', in order.
std::string DescribeDatabaseImportWarnings(const aeolyx_engine_lib::CWorkbookResultsAddData& results,
                                           const std::vector<aeolyx_engine_lib::SDatasetImportItem>& items);

// Each imported dataset with warnings (found by its database key) gets a
// note of them in its history.
void RecordDatabaseImportWarnings(aeolyx_engine_lib::CWorkbook& workbook,
                                  const aeolyx_engine_lib::CWorkbookResultsAddData& results,
                                  const std::vector<aeolyx_engine_lib::SDatasetImportItem>& items);

}  // namespace ui
