// The comparison of a master column with an appended column before an
// append.

#include <algorithm>
#include <cmath>

#include "engine/vocabulary/discrepancy_list.h"
#include "engine/vocabulary/domain_preferences.h"
#include "engine/foundation/number_format.h"
#include "engine/model/append_links.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/measurement_types.h"
#include "engine/model/data_column_query.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kNote = CDiscrepancy::DISCREPANCY;
constexpr std::int32_t kConflict = CDiscrepancy::CONFLICT;
constexpr std::int32_t kQualityType = 1;
constexpr float kRelativeHeightTolerance = 1e-4f;

// Falls back to the number when the preferences hold no name, so that the entry still tells the
// two codes apart.
std::string NameOrNumber(const std::string& name, std::int32_t code) {
  return name.empty() ? utilities::ToText(code) : name;
}

std::string TypeName(std::int32_t type) { return NameOrNumber(GetUserPreferences().GetTypeName(type, 0), type); }

std::string SubtypeName(std::int32_t subtype) {
  return NameOrNumber(GetUserPreferences().GetSubtypeName(subtype, 0), subtype);
}

// One name for the pair is preferred; without it the two names are joined, and either may itself
// be a number, as in "3/1".
std::string TypeAndSubtypeName(const CDataColumn& column) {
  const std::string name =
      GetDomainPreferences().GetColumnTypeKeyText(STypeSubtypeKey{column.m_iType, column.m_iSubtype}, true, 0);
  return name.empty() ? TypeName(column.m_iType) + "/" + SubtypeName(column.m_iSubtype) : name;
}

// Relatively equal with the master's height as reference; next to 0 within
// 1e-4.
bool AreHeightsEqual(float master, float appended) {
  if (master == 0.0f) {
    return std::fabs(appended) <= kRelativeHeightTolerance;
  }
  if (appended == 0.0f) {
    return std::fabs(master) <= kRelativeHeightTolerance;
  }
  // Dividing by the master makes the tolerance grow with it: a master of 80 accepts a difference
  // of about 0.008. The zero cases above keep the division away from a zero master.
  return std::fabs((master - appended) / master) <= kRelativeHeightTolerance;
}

std::uint32_t GetShownColor(const CDataColumn& column) {
  return column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) ? column.GetAutomaticColor() : column.GetCustomColor();
}

}  // namespace

// The order of the lists does not matter. A calculated column needs a column with the same ID in
// the second list, any other column one that the append links pair with it. Lists of different
// length fail at once, and two empty lists are equivalent.
bool AreColumnListsEquivalent(const std::vector<SDataColumnLink>& links, const std::vector<CDataColumn*>& first,
                              const std::vector<CDataColumn*>& second) {
  if (first.size() != second.size()) {
    return false;
  }
  return std::all_of(first.begin(), first.end(), [&](const CDataColumn* a) {
    return std::any_of(second.begin(), second.end(), [&](const CDataColumn* b) {
      return a->IsCalculated() ? a->m_idColumn == b->m_idColumn : IsLinkedTo(links, a->m_idColumn, b->m_idColumn);
    });
  });
}

// Adds one entry to the list for a property that differs, filed under the master's ID; the list is
// the sole result. Differences in type, units, height or linked columns count as conflicts, while
// those in ID, label, colour or calibration history are notes. The query's own column is the
// master and must not be null.
void CDataColumnQuery::CompareColumnProperties(const CDataColumn& appended, const std::vector<SDataColumnLink>& links,
                                             CDiscrepancyList& list) const {
  const CDataColumn& master = *m_pColumn;
  const std::string& id = master.m_idColumn;
  const auto add = [&](const char* property, const std::string& lhs, const std::string& rhs, std::int32_t state) {
    list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, id, property, lhs, rhs, state);
  };

  // A link may pair columns with different IDs, so the ID is noted just when no link joins the
  // two.
  if (!IsLinkedTo(links, id, appended.m_idColumn)) {
    add("Column ID", id, appended.m_idColumn, kNote);
  }

  // The label switch on: the label is the automatic one.
  const bool masterAutomatic = master.GetBoolProperty(CDataColumn::AUTOMATIC_LABEL);
  const bool appendedAutomatic = appended.GetBoolProperty(CDataColumn::AUTOMATIC_LABEL);
  // When both labels are automatic no branch applies, so differing texts go unreported. The last
  // branch is reached just when both labels are set by hand, and it alone fills in the master's
  // side.
  if (masterAutomatic && !appendedAutomatic) {
    add("Label", std::string(), appended.GetLabel(false), kNote);
  } else if (!masterAutomatic && appendedAutomatic) {
    add("Label", std::string(), "<per CDS>", kNote);
  } else if (!masterAutomatic && master.GetLabel(false) != appended.GetLabel(false)) {
    add("Label", master.GetLabel(false), appended.GetLabel(false), kNote);
  }

  const bool sameType = master.m_iType == appended.m_iType;
  const bool sameSubtype = master.m_iSubtype == appended.m_iSubtype;
  // At most one entry covers type and subtype: 3/1 against 4/1 reports the type, 3/1 against 4/2
  // the pair, and 3/1 against 3/2 the subtype.
  if (!sameType && sameSubtype) {
    add("Type", TypeName(master.m_iType), TypeName(appended.m_iType), kConflict);
  } else if (!sameType) {
    add("Type/subtype", TypeAndSubtypeName(master), TypeAndSubtypeName(appended), kConflict);
  } else if (!sameSubtype) {
    add("Subtype", SubtypeName(master.m_iSubtype), SubtypeName(appended.m_iSubtype), kConflict);
  }

  if (master.GetUnitsText() != appended.GetUnitsText()) {
    add("Units", master.GetUnitsText(), appended.GetUnitsText(), kConflict);
  }
  if (!AreHeightsEqual(master.GetHeight(), appended.GetHeight())) {
    list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, id, "Height (m)", master.GetHeightInMetres(),
                        appended.GetHeightInMetres(), kConflict);
  }
  if (master.m_eVisibility != appended.m_eVisibility) {
    list.AddVisibilityDiscrepancy(id, "Visibility", static_cast<std::int32_t>(master.m_eVisibility),
                                  static_cast<std::int32_t>(appended.m_eVisibility));
  }
  if (master.GetCustomColor() != appended.GetCustomColor()) {
    list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, id, "Color", GetShownColor(master), GetShownColor(appended),
                        kNote);
  }
  CompareLinkedColumns(appended, links, list);
  // The columns' own histories, not those of the columns they take theirs
  // from.
  if (master.m_calibrationEvents.GetEvents() != appended.m_calibrationEvents.GetEvents()) {
    // Both texts stay empty: the entry says that the histories differ, not how.
    add("Calibration history", std::string(), std::string(), kNote);
  }
}

// One kind of link is compared per call. If either column has statistics, these decide alone; the
// columns that a quality column qualifies are looked at just when neither side has any.
void CDataColumnQuery::CompareLinkedColumns(const CDataColumn& appended, const std::vector<SDataColumnLink>& links,
                                          CDiscrepancyList& list) const {
  const CDataColumn& master = *m_pColumn;
  if (master.HasLinkOfKind(LINK_TO_STATISTIC) || appended.HasLinkOfKind(LINK_TO_STATISTIC)) {
    const std::vector<CDataColumn*> masterChildren = master.GetLinkedColumns(LINK_TO_STATISTIC);
    const std::vector<CDataColumn*> appendedChildren = appended.GetLinkedColumns(LINK_TO_STATISTIC);
    // A master with children against an appended column without any gives lists of different
    // length, which is reported as a conflict too.
    if (!AreColumnListsEquivalent(links, masterChildren, appendedChildren)) {
      list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, master.m_idColumn, "Child columns",
                          JoinQuotedColumnIDs(masterChildren), JoinQuotedColumnIDs(appendedChildren), kConflict);
    }
  } else if (master.m_iType == kQualityType &&
             !AreColumnListsEquivalent(links, master.GetLinkedColumns(LINK_TO_QUALIFIED),
                                       appended.GetLinkedColumns(LINK_TO_QUALIFIED))) {
    list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, master.m_idColumn, "Associated columns", std::string(),
                        std::string(), kConflict);
  }
}

}  // namespace aeolyx_engine_lib
