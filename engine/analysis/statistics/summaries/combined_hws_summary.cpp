/*
 * Finds the speed columns calculated from two other mean speeds and sets each beside its inputs,
 * with the recovery and mean of all three under one filter. Generate collects the visible mean
 * speeds, matches each one's calculator against a table of combining kinds, and sends the column
 * and its two inputs through GetColumnRecovery by ID. Units and decimals are taken once, from the
 * first speed column found, whether or not that column is a combination.
 */
#include "engine/analysis/statistics/summaries/combined_hws_summary.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The calculated-column kinds that combine two speeds, with their names.
struct SCombiningKind {
  std::int32_t m_iKind;
  const char* m_sMethod;
};
// Two kinds share the name "Reconstruct and average", so only the kind code kept in the record
// tells them apart.
constexpr SCombiningKind kCombiningKinds[] = {
    {kCalculatedTypeCombineAverage, "Average"},
    {kCalculatedTypeCombinePrimaryBackup, "Primary-backup"},
    {kCalculatedTypeCombineMaximum, "Maximum"},
    {kCalculatedTypeCombineByBoomOrientation, "By boom orientation"},
    {kCalculatedTypeReconstructAndAverage, "Reconstruct and average"},
    {kCalculatedTypeReconstructAndAverageSDMax, "Reconstruct and average"},
};

const SCombiningKind* FindCombiningKind(const CDataColumn& column) {
  const CColumnCalculator* calculator = column.GetCalculator();
  // The calculator and its definition are tested here because the loop reads the type code through
  // both. Generate relies on this: a result that is not null lets it call GetCalculator without
  // testing again.
  if (!column.IsCalculated() || calculator == nullptr || calculator->GetDefinition() == nullptr) {
    return nullptr;
  }
  for (const SCombiningKind& kind : kCombiningKinds) {
    if (kind.m_iKind == calculator->GetDefinition()->m_iTypeCode) {
      // The table has static storage, so the pointer stays valid after the return.
      return &kind;
    }
  }
  return nullptr;
}

bool IsSpeedMean(const CDataColumn& column) {
  // Both codes have to match, so a speed column of another subtype, such as a standard deviation,
  // does not pass as an input.
  return column.GetType() == ToCode(EMeasurementType::HWS) && column.GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
}

}  // namespace

CVizadivaCombinedHWSSummary::~CVizadivaCombinedHWSSummary() = default;

SColumnRecoveryRecord CVizadivaCombinedHWSSummary::GetColumnRecovery(const CDataFrame& frame,
                                                                     const CFilterCriteria& filter,
                                                                     const std::string& columnID) {
  SColumnRecoveryRecord record;
  const CDataColumn* column = frame.FindColumnByID(columnID);
  // An unknown ID gives a record with empty texts and zeros, not an error.
  if (column == nullptr) {
    return record;
  }
  const CStatsDataColumn stats = *GetCachedStatsOfColumn(*column, filter, false);
  record.m_sLabel = column->GetLabel(false);
  // The height units are those of the column's own frame, with metres for a column that belongs to
  // none.
  const std::int32_t heightUnits =
      column->GetDataFrame() != nullptr ? column->GetDataFrame()->GetMetadata().m_iHeightUnits : ToCode(EUnit::METRES);
  record.m_sHeight = utilities::FormatSignificantValue(column->GetHeight(0.0f), 3) + " " +
                     GetDomainPreferences().GetUnitsText(heightUnits);
  record.m_iPossible = stats.m_nPossibleTimeSteps;
  record.m_iValid = stats.m_nCount;
  // Testing the possible count first avoids dividing by zero under a filter that leaves no time
  // steps. With 4320 steps possible and 3888 valid the result is 3888 * 100 / 4320 = 90.
  record.m_fRecoveryPercent =
      record.m_iPossible > 0 ? static_cast<float>(record.m_iValid) * 100.0f / static_cast<float>(record.m_iPossible)
                             : 0.0f;
  record.m_fMean = stats.m_fMean;
  return record;
}

bool CVizadivaCombinedHWSSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return false;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  m_aCombinations.clear();
  const CColumnExpression speeds(std::string(), MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
                                 EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY,
                                 EColumnSortOrder::HEIGHT_DESCENDING);
  const std::vector<CDataColumn*> columns = CColumnFinderDF(&frame).FindColumns(speeds);
  // A frame without visible mean speeds is a success with an empty table. Units and decimals then
  // keep the values they had before the call.
  if (columns.empty()) {
    return true;
  }
  m_iUnits = columns.front()->GetUnits().m_iUnits;
  m_iDecimals =
      GetDomainPreferences().GetPreferredDecimals({columns.front()->GetType(), columns.front()->GetSubtype()});
  for (const CDataColumn* column : columns) {
    const SCombiningKind* kind = FindCombiningKind(*column);
    if (kind == nullptr) {
      continue;
    }
    std::vector<const CDataColumn*> inputs;
    for (const CDataColumn* input : column->GetCalculator()->GetSourceColumns()) {
      // Directions may take part in a combination but are not averaged speeds, so a column made
      // from two speeds and one direction still counts as having two inputs.
      if (input->GetType() != ToCode(EMeasurementType::WD)) {
        inputs.push_back(input);
      }
    }
    // The size is tested first because the other two tests index the list.
    if (inputs.size() != 2 || !IsSpeedMean(*inputs[0]) || !IsSpeedMean(*inputs[1])) {
      continue;
    }
    // The braces fill SCombinedHWSRecord by position, so their order must follow its fields. The
    // inputs come from the calculator, not from the visible columns, so a hidden input is reported
    // too.
    m_aCombinations.push_back({GetColumnRecovery(frame, filter, column->GetID()),
                               GetColumnRecovery(frame, filter, inputs[0]->GetID()),
                               GetColumnRecovery(frame, filter, inputs[1]->GetID()), kind->m_iKind, kind->m_sMethod});
  }
  return true;
}

}  // namespace aeolyx_engine_lib
