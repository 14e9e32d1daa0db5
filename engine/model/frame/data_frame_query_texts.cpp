// Names, units, colours, statistics, flags and date checks of the
// frame's queries.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The height in fixed notation with at most `maximumDecimals` of its
// needed decimals, "," grouping and "." as the decimal separator.
std::string FormatHeight(float height, int maximumDecimals) {
  // The sign is left out when judging size and precision, and comes back when the value itself is
  // printed.
  const float magnitude = std::fabs(height);
  const int order = utilities::GetOrderOfMagnitude(magnitude);
  // Larger heights get fewer decimals: with a maximum of 4 and an order of 2, at most 2 are
  // allowed. A negative order raises the limit instead, so -2 allows 6. The difference is held at
  // 0 because a negative number cast to unsigned would become enormous.
  unsigned decimals =
      utilities::GetDecimalPlacesNeeded(magnitude, static_cast<unsigned>(std::max(maximumDecimals - order, 0)));
  // Capping at 12 also bounds the text: a sign, up to 39 digits for the largest float, the point,
  // 12 decimals and the terminator make 54 characters, which fit the buffer.
  decimals = std::min(decimals, 12u);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(decimals), static_cast<double>(height));
  std::string text(buffer);
  utilities::InsertDigitGrouping(text, false);
  return text;
}

}  // namespace

std::string CDataFrameQuery::GetColumnName(const std::string& columnID, std::int32_t namingStyle) const {
  const CDataColumn* column = m_pDataFrame->FindColumnByID(columnID);
  return column != nullptr ? column->GetName(namingStyle) : std::string();
}

// Looks in this frame first and goes to the workbook only for keys of other frames. Without a
// workbook the key's own text is returned; with one, a key that leads to no column gives an empty
// name.
std::string CDataFrameQuery::GetColumnNameOfKey(const TriKey& key, std::int32_t namingStyle) const {
  if (IsKeyOfThisDataFrame(key)) {
    return GetColumnName(key.m_sColumnID, namingStyle);
  }
  const CDataset* dataset = m_pDataFrame->GetDataset();
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    return key.ToString();
  }
  const CDataColumn* column = dataset->m_pWorkbook->GetDataColumn(key);
  return column != nullptr ? column->GetName(namingStyle) : std::string();
}

std::string CDataFrameQuery::GetColumnLabelOfKey(const TriKey& key, bool withFrameName) const {
  if (IsKeyOfThisDataFrame(key)) {
    return m_pDataFrame->FindColumnByID(key.m_sColumnID)->GetLabel(withFrameName);
  }
  const CDataset* dataset = m_pDataFrame->GetDataset();
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    // With no workbook to ask, the bare column ID stands in for the label, where
    // GetColumnNameOfKey returns the whole key as text.
    return key.m_sColumnID;
  }
  const CDataColumn* column = dataset->m_pWorkbook->GetDataColumn(key);
  return column != nullptr ? column->GetLabel(withFrameName) : std::string();
}

std::vector<std::string> CDataFrameQuery::GetColumnNames(const std::vector<std::string>& columnIDs) const {
  std::vector<std::string> names;
  for (const CDataColumn* column : m_pDataFrame->FindColumnsByIDs(columnIDs)) {
    names.push_back(column->GetLabel(false));
  }
  return names;
}

// The separator depends on position, not on whether a column was found, so an unknown ID keeps its
// place as an empty item between separators.
std::string CDataFrameQuery::JoinColumnNames(const std::vector<std::string>& columnIDs) const {
  std::string text;
  for (std::size_t i = 0; i < columnIDs.size(); ++i) {
    if (i > 0) {
      text += " | ";
    }
    if (const CDataColumn* column = m_pDataFrame->FindColumnByID(columnIDs[i])) {
      text += column->GetLabel(false);
    }
  }
  return text;
}

SUnits CDataFrameQuery::GetColumnUnits(const std::string& columnID) const {
  const CDataColumn* column = m_pDataFrame->FindColumnByID(columnID);
  return column != nullptr ? column->GetUnits() : SUnits();
}

// The nickname is used only when the dataset belongs to a workbook, and may be empty. A dataset
// outside a workbook is named by its ID, and a frame without a dataset gets the fixed placeholder.
std::string CDataFrameQuery::GetDatasetName() const {
  const CDataset* dataset = m_pDataFrame->GetDataset();
  if (dataset == nullptr) {
    return "<unnamed>";
  }
  if (dataset->m_pWorkbook != nullptr) {
    return dataset->m_pDataFrame != nullptr ? dataset->m_pDataFrame->GetMetadata().m_sNickname : std::string();
  }
  return m_pDataFrame->GetDatasetID();
}

// The name matters only when there is something to distinguish it from: true as soon as the
// workbook lists a dataset with another ID.
bool CDataFrameQuery::IsDatasetNameNeeded() const {
  const CDataset* dataset = m_pDataFrame->GetDataset();
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    return false;
  }
  for (const std::string& id : dataset->m_pWorkbook->GetDatasetIDs(true)) {
    if (id != dataset->m_sDatasetID) {
      return true;
    }
  }
  return false;
}

std::vector<std::pair<TriKey, std::uint32_t>> CDataFrameQuery::GetColumnKeysAndColors(
    const std::vector<std::string>& columnIDs) const {
  std::vector<std::pair<TriKey, std::uint32_t>> entries;
  for (const std::string& id : columnIDs) {
    const CDataColumn* column = m_pDataFrame->FindColumnByID(id);
    if (column == nullptr) {
      // An unknown ID still yields an entry, with a default key and colour 0, so that entry i
      // continues to belong to columnIDs[i].
      entries.emplace_back(TriKey(), 0u);
      continue;
    }
    const std::uint32_t color =
        column->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) ? column->GetAutomaticColor() : column->GetCustomColor();
    entries.emplace_back(column->GetTriKey(), color);
  }
  return entries;
}

// The number and the unit text both come from the frame's height units, so no conversion is
// needed.
std::string CDataFrameQuery::GetColumnHeightText(const std::string& columnID) const {
  return FormatHeight(GetColumnHeight(columnID), 4) +
         GetDomainPreferences().GetUnitsText(m_pDataFrame->GetMetadata().m_iHeightUnits);
}

std::string CDataFrameQuery::MakeColumnIDForHeight(const std::string& base, float height, const std::string& suffix1,
                                                 const std::string& suffix2) const {
  // A unit code of 0 is shown as metres. This selects the unit text only; the height is printed as
  // passed in, so callers supply it in the frame's units.
  const std::int32_t units =
      m_pDataFrame->GetMetadata().m_iHeightUnits != 0 ? m_pDataFrame->GetMetadata().m_iHeightUnits : ToCode(EUnit::METRES);
  std::string text = base + " " + FormatHeight(height, 3) + GetDomainPreferences().GetUnitsText(units);
  if (!suffix1.empty()) {
    text += " " + suffix1;
  }
  if (!suffix2.empty()) {
    text += " " + suffix2;
  }
  // Uniqueness is settled last, on the complete text, since a suffix added afterwards could make
  // the ID collide again.
  return m_pDataFrame->MakeUniqueColumnID(text);
}

std::string CDataFrameQuery::MakeDefaultCalculatedColumnName() const {
  const std::size_t count =
      Search({}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::STATIC_OR_USER_GENERATED, EColumnSortOrder::NONE)
          .size();
  // The number follows the count of static and user-generated columns, hidden ones included: with
  // 4 of them the name is "Column 5".
  return "Column " + std::to_string(count + 1);
}

bool CDataFrameQuery::HasFlaggedColumns() const {
  // Held in a local so that begin and end refer to the same vector, however GetColumns returns it.
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  return std::any_of(columns.begin(), columns.end(), [](const CDataColumn* column) {
    const std::set<std::string> flags = column->GetFlaggedSegments().GetFlagIDs();
    // A listed flag ID is not enough: it counts only if the column has steps flagged with it.
    // GetFlagIDsInUse applies the same test, so it returns a non-empty set exactly when this
    // method returns true.
    return std::any_of(flags.begin(), flags.end(),
                       [column](const std::string& flag) { return column->GetFlaggedSegments().HasFlaggedSteps(flag); });
  });
}

std::set<std::string> CDataFrameQuery::GetFlagIDsInUse() const {
  std::set<std::string> ids;
  for (const CDataColumn* column : m_pDataFrame->GetColumns()) {
    for (const std::string& flag : column->GetFlaggedSegments().GetFlagIDs()) {
      if (column->GetFlaggedSegments().HasFlaggedSteps(flag)) {
        ids.insert(flag);
      }
    }
  }
  return ids;
}

std::map<std::string, std::string> CDataFrameQuery::GetFlagLabels() const {
  utilities::StringList ids;
  for (const CFlag& flag : m_pDataFrame->GetFlagManager().GetFlags(true, false)) {
    ids.push_back(flag.m_sFlagID);
  }
  // The codes are made for the whole list in one call, so the code of one flag may depend on which
  // others are present. Codes are matched to IDs by index, and the loop below stops at the shorter
  // list.
  const utilities::StringList labels = utilities::MakeSingleLetterCodes(ids);
  std::map<std::string, std::string> byFlag;
  for (std::size_t i = 0; i < ids.size() && i < labels.size(); ++i) {
    byFlag.emplace(ids[i], labels[i]);
  }
  return byFlag;
}

bool CDataFrameQuery::AreAllUsedFlagsDefined() const { return m_pDataFrame->GetFlagManager().AreFlagsComplete(); }

// For each flag, columns with identical flagged segments are gathered into one group. If A and C
// have the same chain and B another, the flag gets the groups A, C and B, in order of first
// appearance. A flag with no flagged steps in the given columns has no entry in the map.
std::map<std::string, std::vector<CDataFrameQuery::SFlaggedColumns>> CDataFrameQuery::GetFlaggedSegmentsByFlag(
    const std::set<std::string>& flagIDs, const std::vector<std::string>& columnIDs) const {
  std::map<std::string, std::vector<SFlaggedColumns>> byFlag;
  const std::vector<CDataColumn*> columns = m_pDataFrame->FindColumnsByIDs(columnIDs);
  for (const std::string& flag : flagIDs) {
    std::vector<SFlaggedColumns> groups;
    for (const CDataColumn* column : columns) {
      const CSegmentChain* chain = column->GetFlaggedSegments().FindChain(flag);
      if (chain == nullptr || chain->IsEmpty()) {
        continue;
      }
      // Chains must be equal as a whole; columns whose flagged periods merely overlap stay in
      // separate groups.
      const auto group =
          std::find_if(groups.begin(), groups.end(), [chain](const SFlaggedColumns& g) { return g.m_chain == *chain; });
      if (group != groups.end()) {
        group->m_asColumnIDs.push_back(column->GetID());
      } else {
        groups.push_back({{column->GetID()}, *chain});
      }
    }
    if (!groups.empty()) {
      byFlag.emplace(flag, std::move(groups));
    }
  }
  return byFlag;
}

// Returns true when there is a problem, not when the range is good, and message then says which.
// Only the first failure is reported, the start being tested before the end and the order of the
// two last.
bool CDataFrameQuery::CheckDateRange(const ITimeSpan& range, std::string& message) const {
  message.clear();
  const CDateRange frame = m_pDataFrame->GetDateRange();
  // First and last instants are used only for a valid range; otherwise the raw start and end stand
  // in, so that an unusable range can still be compared and reported.
  const SDateTime frameStart = frame.IsValid() ? frame.GetFirstInstant() : frame.GetStart();
  const SDateTime start = range.IsValid() ? range.GetFirstInstant() : range.GetStart();
  const SDateTime end = range.IsValid() ? range.GetLastInstant() : range.GetEnd();
  // The start is wrong both before the frame's first instant and after the frame's end. For a
  // frame from day 1 to day 30, a range from day 40 to day 50 is therefore reported as a start
  // error, although its end is out of bounds too.
  if (date_time_functions::IsBefore(start, frameStart) ||
      date_time_functions::IsBefore(frame.GetEnd(), range.GetStart())) {
    message = "Invalid start date.";
  } else if (date_time_functions::IsBefore(end, frame.GetStart()) ||
             date_time_functions::IsBefore(frame.GetEnd(), range.GetEnd())) {
    // Both ends lie within the frame by now, so what remains is their order. A range whose start
    // equals its end is rejected as well as a reversed one.
    message = "Invalid end date.";
  } else if (!date_time_functions::IsBefore(range.GetStart(), range.GetEnd())) {
    message = "Invalid date range.";
  }
  return !message.empty();
}

void CDataFrameQuery::WriteColumnPropertyTable(std::ostream& stream) const {
  // Twelve tab-separated headings. WritePropertyRow writes the matching rows, so a change to the
  // names or their order here has to be made there too.
  stream << "ColumnID\tLabel\tUnits\tHeight\tType\tSubtype\tVisibility\tCCType\tAssociatedSD\tAssociatedMax\t"
            "AssociatedMin\tAssociatedHWS\n";
  for (const CDataColumn* column : m_pDataFrame->GetColumns()) {
    CDataColumnQuery(column).WritePropertyRow(stream);
  }
}

}  // namespace aeolyx_engine_lib
