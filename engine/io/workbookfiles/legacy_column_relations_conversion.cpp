// What ties the columns of an older workbook to each other, restored once
// every column is in the new frame: statistic, turbulence and quality
// links, the associated speed and direction columns, and the check of the
// older calculated-column kinds.
#include <map>
#include <stdexcept>

#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/io/workbookfiles/legacy/legacy_calculated_columns.h"
#include "engine/io/workbookfiles/legacy/legacy_data_column.h"
#include "engine/io/workbookfiles/legacy_workbook_translation.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {
namespace legacy_relations {

constexpr std::int32_t kNearestColumn = LegacyFileOpen::kNoAssociatedColumn;
constexpr std::int32_t kAssociatedSpeed = LegacyFileOpen::kRelatedAssociated;
constexpr std::int32_t kAssociatedDirection = 9;

// The column at an older position; null for a column left out or for no
// position. A position the file never had is a lookup error.
CDataColumn* ColumnAt(std::int64_t index, const std::map<std::uint64_t, CDataColumn*>& columns) {
  return index < 0 ? nullptr : columns.at(static_cast<std::uint64_t>(index));
}

}  // namespace legacy_relations
}  // namespace

std::int32_t GetCurrentCalculatedColumnKind(std::int32_t legacyKind) {
  static const std::map<std::int32_t, std::int32_t> kKinds = [] {
    std::map<std::int32_t, std::int32_t> kinds{
        {300, 200},   {301, 800},   {400, 4200},  {500, 4100},  {600, 1800},  {601, 1810},  {602, 1900},  {603, 2000},
        {604, 1811},  {700, 600},   {800, 1200},  {900, 100},   {1000, 1400}, {1100, 1300}, {1300, 1600}, {1500, 400},
        {1550, 1500}, {1560, 1510}, {1600, 4000}, {1700, 1100}, {1800, 700},  {1900, 1700}, {2000, 1000}, {2100, 900},
    };
    for (std::int32_t i = 0; i <= 9; ++i) {
      kinds[100 + i] = 300 + i;
    }
    for (std::int32_t i = 0; i <= 3; ++i) {
      kinds[200 + i] = 500 + i;
    }
    for (std::int32_t i = 0; i <= 8; ++i) {
      kinds[1200 + i] = 3000 + i;
    }
    return kinds;
  }();
  const auto found = kKinds.find(legacyKind);
  if (found == kKinds.end()) {
    throw std::out_of_range("No current calculated-column kind for the older kind " + std::to_string(legacyKind));
  }
  return found->second;
}

void CWorkbookImporter::ConvertLegacyColumnLinks(CDataFrameChangerForImport& changer,
                                                 const std::map<std::uint64_t, CDataColumn*>& columns,
                                                 const std::vector<LegacyFileOpen::SLegacyDataColumn>& legacy) {
  namespace lr = legacy_relations;
  for (const auto& [index, column] : columns) {
    if (column == nullptr) {
      continue;
    }
    const LegacyFileOpen::SLegacyDataColumn& older = legacy.at(index);
    for (const auto& [kind, target] : older.m_relatedColumns) {
      if (kind < 0 || kind > 3) {
        continue;
      }
      if (const CDataColumn* other = lr::ColumnAt(target, columns)) {
        changer.AddColumnLink(column->GetID(), other->GetID(), kind == 3 ? LINK_TO_TI : LINK_TO_STATISTIC);
      }
    }
    for (const std::int32_t child : older.m_aiExtraIndexes) {
      if (const CDataColumn* other = lr::ColumnAt(child, columns)) {
        changer.AddColumnLink(column->GetID(), other->GetID(), LINK_TO_QUALIFIED);
      }
    }
  }
}

void CWorkbookImporter::ConvertLegacyColumnDefinitions(CDataFrameChangerForImport& changer,
                                                       const std::map<std::uint64_t, CDataColumn*>& columns,
                                                       const std::vector<LegacyFileOpen::SLegacyDataColumn>& legacy) {
  namespace lr = legacy_relations;
  const CDataFrame& frame = changer.GetDataFrame();
  for (const auto& [index, column] : columns) {
    if (column == nullptr) {
      continue;
    }
    const LegacyFileOpen::SLegacyDataColumn& older = legacy.at(index);
    for (const auto& [kind, target] : older.m_relatedColumns) {
      if (kind == lr::kAssociatedSpeed || kind == lr::kAssociatedDirection) {
        CColumnExpression expression;
        bool complete = true;
        if (target == lr::kNearestColumn) {
          const EMeasurementType type = kind == lr::kAssociatedSpeed ? EMeasurementType::HWS : EMeasurementType::WD;
          expression.SetColumnAnchor(column->GetTriKey(), frame.GetMetadata().m_fColocationThreshold, ToCode(type));
        } else if (const CDataColumn* other = lr::ColumnAt(target, columns)) {
          expression.SetLimitingColumn(other->GetTriKey());
        } else {
          complete = false;
        }
        // Only a mean finds associated columns; a statistic column follows
        // its mean's.
        if (complete && column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN &&
            !column->HasLinkOfKind(LINK_TO_MEAN)) {
          changer.SetColumnExpression(
              column->GetID(), kind == lr::kAssociatedSpeed ? ASSOCIATED_HWS_COLUMN : ASSOCIATED_WD_COLUMN, expression);
        }
      } else if (kind >= 4 && kind <= 7) {
        const CDataColumn* other = lr::ColumnAt(target, columns);
        if (other != nullptr && other->GetCalculator() == nullptr) {
          changer.AddColumnLink(column->GetID(), other->GetID(), kind + 3);
        }
      }
    }
    if (older.m_pDefinition) {
      if (older.m_bR == 0) {
        ReportStatus(kLegacyCalculatedMismatchText + older.m_sName);
      }
      // Every older kind must be known: an unknown one is a damaged file.
      GetCurrentCalculatedColumnKind(older.m_pDefinition->m_iTypeCode);
    }
  }
}

}  // namespace aeolyx_engine_lib
