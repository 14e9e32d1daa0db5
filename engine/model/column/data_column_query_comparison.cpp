// The comparison of a master column with an appended column before an
// append.

#include <algorithm>
#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "engine/model/append/append_links.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Differences in ID, label, colour and calibration history are entered as notes; those in type,
// subtype, units, height and linked columns are entered as conflicts.
constexpr std::int32_t kNote = CDiscrepancy::DISCREPANCY;
constexpr std::int32_t kConflict = CDiscrepancy::CONFLICT;
// Serves as a ratio between two nonzero heights and as an absolute bound when one of them is 0.
constexpr float kRelativeHeightTolerance = 1e-4f;

// A code without a name appears as its number, so an entry in the list does not end up with a
// blank side.
std::string NameOrNumber(const std::string& name, std::int32_t code) {
  return name.empty() ? utilities::ToText(code) : name;
}

std::string TypeName(std::int32_t type) { return NameOrNumber(GetUserPreferences().GetTypeName(type, 0), type); }

std::string SubtypeName(std::int32_t subtype) {
  return NameOrNumber(GetUserPreferences().GetSubtypeName(subtype, 0), subtype);
}

// The joint name of the pair is preferred. Without one the two parts are named separately, each
// falling back to its number, so a wholly unnamed pair 3 and 1 reads "3/1".
std::string TypeAndSubtypeName(const CDataColumn& column) {
  const std::string name =
      GetDomainPreferences().GetColumnTypeKeyText(STypeSubtypeKey{column.GetType(), column.GetSubtype()}, true, 0);
  return name.empty() ? TypeName(column.GetType()) + "/" + SubtypeName(column.GetSubtype()) : name;
}

// Relatively equal with the master's height as reference; next to 0 within
// 1e-4.
bool AreHeightsEqual(float master, float appended) {
  // A master height of 0 cannot be the divisor, so the appended height is measured against 0
  // directly.
  if (master == 0.0f) {
    return std::fabs(appended) <= kRelativeHeightTolerance;
  }
  // Without this case the relative difference to an appended 0 would be 1 for every master height,
  // and 0.00005 against 0 would differ although 0 against 0.00005 matches.
  if (appended == 0.0f) {
    return std::fabs(master) <= kRelativeHeightTolerance;
  }
  // Heights 80 and 80.005 differ by 6.25e-5 of the master and match; 80 and 80.01 differ by
  // 1.25e-4 and do not. A NaN height matches nothing, not even another NaN.
  return std::fabs((master - appended) / master) <= kRelativeHeightTolerance;
}

// The custom colour can be set while the automatic one is in use, so the switch decides which of
// them is reported.
std::uint32_t GetShownColor(const CDataColumn& column) {
  return column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) ? column.GetAutomaticColor() : column.GetCustomColor();
}

}  // namespace

bool AreColumnListsEquivalent(const std::vector<SDataColumnLink>& links, const std::vector<CDataColumn*>& first,
                              const std::vector<CDataColumn*>& second) {
  if (first.size() != second.size()) {
    return false;
  }
  // The order of the lists does not matter, and two empty lists are equivalent.
  return std::all_of(first.begin(), first.end(), [&](const CDataColumn* a) {
    return std::any_of(second.begin(), second.end(), [&](const CDataColumn* b) {
      // The column from the first list decides how the pair is matched. The links are not
      // consulted for a calculated column, which needs the identical ID on the other side.
      return a->IsCalculated() ? a->GetID() == b->GetID() : IsLinkedTo(links, a->GetID(), b->GetID());
    });
  });
}

void CDataColumnQuery::CompareColumnProperties(const CDataColumn& appended, const std::vector<SDataColumnLink>& links,
                                             CDiscrepancyList& list) const {
  const CDataColumn& master = *m_pColumn;
  const std::string& id = master.GetID();
  // Shortens the entries whose two sides are text. Height, visibility and colour go to the list
  // directly, because their values are passed as numbers.
  const auto add = [&](const char* property, const std::string& lhs, const std::string& rhs, std::int32_t state) {
    list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, id, property, lhs, rhs, state);
  };

  // Linked columns may have different IDs without an entry. The remaining properties are compared
  // whether or not the link exists.
  if (!IsLinkedTo(links, id, appended.GetID())) {
    add("Column ID", id, appended.GetID(), kNote);
  }

  // The label switch on: the label is the automatic one.
  const bool masterAutomatic = master.GetBoolProperty(CDataColumn::AUTOMATIC_LABEL);
  const bool appendedAutomatic = appended.GetBoolProperty(CDataColumn::AUTOMATIC_LABEL);
  // Two automatic labels are not reported, even if their texts differ. The texts are compared when
  // both labels are custom.
  if (masterAutomatic && !appendedAutomatic) {
    add("Label", std::string(), appended.GetLabel(false), kNote);
  } else if (!masterAutomatic && appendedAutomatic) {
    add("Label", std::string(), "<per CDS>", kNote);
  } else if (!masterAutomatic && master.GetLabel(false) != appended.GetLabel(false)) {
    add("Label", master.GetLabel(false), appended.GetLabel(false), kNote);
  }

  const bool sameType = master.GetType() == appended.GetType();
  const bool sameSubtype = master.GetSubtype() == appended.GetSubtype();
  // At most one entry results from the pair. Against a master of type 3, subtype 1, an appended
  // 5/1 is reported as "Type", 5/2 as "Type/subtype" and 3/2 as "Subtype".
  if (!sameType && sameSubtype) {
    add("Type", TypeName(master.GetType()), TypeName(appended.GetType()), kConflict);
  } else if (!sameType) {
    add("Type/subtype", TypeAndSubtypeName(master), TypeAndSubtypeName(appended), kConflict);
  } else if (!sameSubtype) {
    add("Subtype", SubtypeName(master.GetSubtype()), SubtypeName(appended.GetSubtype()), kConflict);
  }

  if (master.GetUnitsText() != appended.GetUnitsText()) {
    add("Units", master.GetUnitsText(), appended.GetUnitsText(), kConflict);
  }
  if (!AreHeightsEqual(master.GetHeight(), appended.GetHeight())) {
    list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, id, "Height (m)", master.GetHeightInMetres(),
                        appended.GetHeightInMetres(), kConflict);
  }
  if (master.GetVisibility() != appended.GetVisibility()) {
    list.AddVisibilityDiscrepancy(id, "Visibility", static_cast<std::int32_t>(master.GetVisibility()),
                                  static_cast<std::int32_t>(appended.GetVisibility()));
  }
  if (master.GetCustomColor() != appended.GetCustomColor()) {
    list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, id, "Color", GetShownColor(master), GetShownColor(appended),
                        kNote);
  }
  CompareLinkedColumns(appended, links, list);
  // The columns' own histories, not those of the columns they take theirs
  // from.
  if (master.GetOwnCalibrationEvents().GetEvents() != appended.GetOwnCalibrationEvents().GetEvents()) {
    add("Calibration history", std::string(), std::string(), kNote);
  }
}

void CDataColumnQuery::CompareLinkedColumns(const CDataColumn& appended, const std::vector<SDataColumnLink>& links,
                                          CDiscrepancyList& list) const {
  const CDataColumn& master = *m_pColumn;
  // One side with statistic links is enough: two children against none differ in length and give a
  // conflict. The columns that a quality column qualifies are compared when neither side has
  // statistic links, and the master's type alone decides whether this applies.
  if (master.HasLinkOfKind(LINK_TO_STATISTIC) || appended.HasLinkOfKind(LINK_TO_STATISTIC)) {
    const std::vector<CDataColumn*> masterChildren = master.GetLinkedColumns(LINK_TO_STATISTIC);
    const std::vector<CDataColumn*> appendedChildren = appended.GetLinkedColumns(LINK_TO_STATISTIC);
    if (!AreColumnListsEquivalent(links, masterChildren, appendedChildren)) {
      list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, master.GetID(), "Child columns",
                          JoinQuotedColumnIDs(masterChildren), JoinQuotedColumnIDs(appendedChildren), kConflict);
    }
  } else if (master.GetMeasurementType() == EMeasurementType::QUALITY &&
             !AreColumnListsEquivalent(links, master.GetLinkedColumns(LINK_TO_QUALIFIED),
                                       appended.GetLinkedColumns(LINK_TO_QUALIFIED))) {
    list.AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, master.GetID(), "Associated columns", std::string(),
                        std::string(), kConflict);
  }
}

}  // namespace aeolyx_engine_lib
