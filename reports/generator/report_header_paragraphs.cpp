// The paragraphs that head a report: the dataset, when and with which
// program the report was made, the filter, the data column and the period.

#include <sstream>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/markup_escaping.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_header_texts.h"

namespace ui {
namespace {


// Pieces of the value kinds 1 to 4 for the classic definition ids.
enum class EPiece { NONE, DATASET, CREATED, FILTER, DATA_COLUMN, PERIOD };

// Maps a definition id and a value number of 1 to 4 to the paragraph to write. The row is found by
// the id and the column by the number less one, so definition 300 with number 4 reads pieces[3]
// and gives DATA_COLUMN, while 200 with number 1 gives NONE. An id in no row gives NONE as well.
EPiece PieceOfValue(std::int32_t definitionID, std::uint64_t kind) {
  struct SRow {
    std::initializer_list<std::int32_t> ids;
    EPiece pieces[4];
  };
  // Each id stands in one row only, as the first match wins. The id lists are written in place
  // because an initializer_list merely refers to its array; bound here, that array lives as long
  // as the static table.
  static const SRow rows[] = {
      {{50, 100, 150, 155, 420}, {EPiece::DATASET, EPiece::CREATED, EPiece::FILTER, EPiece::NONE}},
      {{200, 400, 401, 402, 403}, {EPiece::NONE, EPiece::CREATED, EPiece::PERIOD, EPiece::NONE}},
      {{300}, {EPiece::NONE, EPiece::CREATED, EPiece::FILTER, EPiece::DATA_COLUMN}},
  };
  // Must come before the lookup: kind is unsigned, so 0 less one would wrap round and index far
  // outside the four pieces.
  if (kind < 1 || kind > 4) {
    return EPiece::NONE;
  }
  for (const SRow& row : rows) {
    for (const std::int32_t id : row.ids) {
      if (id == definitionID) {
        return row.pieces[kind - 1];
      }
    }
  }
  return EPiece::NONE;
}

std::string ParagraphStart(std::int32_t fontSize) {
  return "<p style ='font-size:" + std::to_string(fontSize) + "pt;'>";
}

}  // namespace

// Converts the time to local time itself, so the caller passes the value of SDateTime::Now()
// unconverted, as PieceText does.
std::string MakeReportCreatedText(const aeolyx_engine_lib::SDateTime& now) {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  return "<strong>Report Created:</strong>  " +
         date_time_functions::FormatDateTime(date_time_functions::ToLocalTime(now), 1, 3, ' ', false, false) +
         " using " + preferences.GetProductName() + " " + utilities::GetVersionText(preferences.GetVersion());
}

std::string MakeReportFilterText(const aeolyx_engine_lib::CFilterCriteria& filter,
                                 const aeolyx_engine_lib::CWorkbook& workbook) {
  std::ostringstream os;
  filter.Describe(workbook, true, true, os);
  // The description holds column labels read from files: escaped.
  std::string text = utilities::EscapeAngleBrackets(os.str());
  // The copy starts at the escaped text's length and grows by one character for each tab, since ",
  // " takes two places.
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c == '\t') {
      result += ", ";
    } else {
      result += c;
    }
  }
  return "<strong>Filter Settings:</strong> " + result;
}

namespace {

// Gives the inner text of one piece, without paragraph or line breaks, which the two callers add
// in their own ways. It dereferences the main dataset at once, whatever the piece, so both callers
// return early when there is none.
std::string PieceText(const CReportGenerator& generator, EPiece piece) {
  const aeolyx_engine_lib::CDataset& dataset = *generator.GetMainDataset();
  switch (piece) {
    case EPiece::DATASET:
      // The dataset's name stands alone, without the bold heading that the other pieces carry.
      return utilities::EscapeAngleBrackets(dataset.m_sDatasetID);
    case EPiece::CREATED:
      return MakeReportCreatedText(aeolyx_engine_lib::SDateTime::Now());
    case EPiece::FILTER:
      return MakeReportFilterText(generator.GetFilter(), generator.GetWorkbook());
    case EPiece::DATA_COLUMN: {
      const aeolyx_engine_lib::CDataColumn* pColumn = generator.GetWorkbook().GetDataColumn(generator.GetColumnKey());
      // Without a chosen column each figure reads the dataset's primary
      // column of its type: an empty name would say nothing of that.
      return pColumn != nullptr
                 ? "<strong>Data Column:</strong> '" + utilities::EscapeAngleBrackets(pColumn->GetLabel(false)) + "'"
                 : std::string("<strong>Data Column:</strong> ") + kReportNoDataColumnText;
    }
    case EPiece::PERIOD: {
      std::string text = "<strong>Report Period:</strong> ";
      // Without a main frame there is no range to ask the filter for, and the heading is written
      // with nothing after it.
      if (const aeolyx_engine_lib::CDataFrame* pFrame = generator.GetMainFrame()) {
        text += MakeReportPeriodText(generator.GetFilter().GetDateRange(*pFrame));
      }
      return text;
    }
    case EPiece::NONE:
      break;
  }
  return {};
}

}  // namespace

std::string MakeReportPeriodText(const aeolyx_engine_lib::CDateRange& range) {
  return date_time_functions::GetTimeSpanText(range, false, false, false);
}

// Builds one paragraph from the pieces switched on in the element. Without a main dataset it
// returns false and leaves m_strOutput as it was; with all switches off it still returns true and
// writes an empty paragraph.
bool CReportGenerator::GenerateNewReportSettings(Def::CNewReportSettings& element) {
  if (GetMainDataset() == nullptr) {
    return false;
  }
  // Reading never changes the settings block's font size.
  std::string text = ParagraphStart(8);
  // The order here is the order on the page, whatever order the element's switches have.
  const std::pair<bool, EPiece> switches[] = {{element.m_bDatasetName, EPiece::DATASET},
                                              {element.m_bDate, EPiece::CREATED},
                                              {element.m_bFilters, EPiece::FILTER},
                                              {element.m_bDataColumns, EPiece::DATA_COLUMN},
                                              {element.m_bReportPeriod, EPiece::PERIOD}};
  for (const auto& [bOn, piece] : switches) {
    if (bOn) {
      text += PieceText(*this, piece) + "<br>\r\n<br>\r\n";
    }
  }
  text += std::string("</p>") + kReportLineEnd;
  element.m_strOutput = std::move(text);
  return true;
}

// Writes a single piece chosen by the definition's id and the element's number. It reads
// m_pReportDefinition without a check, so a definition must be set before the call. On false, for
// a missing dataset or a pair without a piece, m_strOutput is left unchanged.
bool CReportGenerator::GenerateReportValue(Def::CReportValue& element) {
  if (GetMainDataset() == nullptr) {
    return false;
  }
  const EPiece piece = PieceOfValue(m_pReportDefinition->m_iID, element.m_nID);
  if (piece == EPiece::NONE) {
    return false;
  }
  // Here the font size comes from the element, unlike the fixed 8 points of the settings block.
  std::string text = ParagraphStart(element.m_iFontPoint) + PieceText(*this, piece) + "</p>" + kReportLineEnd;
  // The extra breaks follow the closed paragraph: m_nNewLines of 2 appends "<br>\n" twice, and 0
  // appends nothing.
  for (std::uint64_t i = 0; i < element.m_nNewLines; ++i) {
    text += "<br>\n";
  }
  element.m_strOutput = std::move(text);
  return true;
}

}  // namespace ui
