/*
 * Gathers the names and descriptions of a dataset into one list, then goes through it twice: first
 * for NUL characters, which stop the export, then for blanks at the ends, which only bring a
 * warning. Because the NUL pass ends first, a refused export reports no blanks.
 */
#include "engine/io/database/database_export_texts.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/database/database_connection.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

struct SExportText {
  std::string m_sWhat;
  std::string m_sText;
  bool m_bBlanksWarned;
};

// Control characters such as tab and newline count as blanks too. The cast keeps bytes above 127
// from turning negative and passing the test. An empty text has no ends, hence false.
bool HasBlankAtAnEnd(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32 || c == 127; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

std::vector<SExportText> ExportTextsOf(const CDataset& dataset) {
  const CDataFrame& frame = *dataset.m_pDataFrame;
  std::vector<SExportText> texts{{"the dataset name", dataset.m_sDatasetID, true},
                                 {"the dataset description", frame.GetMetadata().m_sSiteDescription, false}};
  for (const auto& column : frame.GetColumnSlots()) {
    texts.push_back({"the ID of a column", column->GetID(), true});
  }
  // The flag's ID is listed before its description, so a NUL in the ID is reported before that ID
  // is quoted in the description's label.
  for (const CFlag& flag : frame.GetFlagManager().GetFlagList()) {
    texts.push_back({"the ID of a flag", flag.m_sFlagID, false});
    texts.push_back({"the description of the flag `" + flag.m_sFlagID + "`", flag.m_sDescription, true});
  }
  return texts;
}

}  // namespace

bool CheckExportTexts(const CDataset& dataset, CDatabaseConnection& connection) {
  const std::vector<SExportText> texts = ExportTextsOf(dataset);
  for (const SExportText& text : texts) {
    const std::size_t nul = text.m_sText.find('\0');
    if (nul != std::string::npos) {
      // The quoted text stops at the NUL, so the detail stays printable to its end.
      const std::string detail = text.m_sWhat + ": `" + text.m_sText.substr(0, nul) + "`";
      connection.ReportStatus("The export was not started: " + detail + " holds a NUL character.");
      connection.ReportError("ERROR_DB_TEXT_HOLDS_NUL_CHARACTER", detail, 3);
      return false;
    }
  }
  for (const SExportText& text : texts) {
    if (text.m_bBlanksWarned && HasBlankAtAnEnd(text.m_sText)) {
      connection.ReportError("WARNING_DB_TEXT_BLANKS_AT_ENDS", text.m_sWhat + ": `" + text.m_sText + "`", 1);
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
