/*
 * Makes the preview tables for icing and for power-curve validity. Each registered table holds a
 * title and a lambda that runs the analysis on the given dataset, builds a formatter from the
 * result and hands both to the instance. When an analysis gives nothing to show, the instance
 * comes back without formatter or unit. Tables of one family share a maker template and differ in
 * the small callable that picks the formatter, but nothing is cached: each table runs its analysis
 * again. The dataset passed in must have a data frame, as the makers dereference it.
 */
#include <map>
#include <memory>
#include <utility>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/analysis/statistics/recovery/confusion_matrix.h"
#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/confusion_matrix_tables.h"
#include "grids/formatters/icing_events_tables.h"
#include "grids/formatters/power_curve_validity_tables.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

namespace engine = aeolyx_engine_lib;
using CPCV = engine::CModSettingsFlagPowerCurveValidity;

// Icing detection on the observed data of a dataset: its primary speed and
// temperature and its first mean humidity column.
engine::CModSettingsFlagIcingEvents MakeIcingSettings(const engine::CDataset& dataset) {
  engine::CModSettingsFlagIcingEvents settings;
  // Defaults come first, so that a humidity column found below replaces whatever they set; with no
  // mean RH column the default stays.
  settings.SetDefaultsFromDataFrame(*dataset.m_pDataFrame);
  for (const engine::CDataColumn* column : dataset.m_pDataFrame->GetColumns()) {
    if (column->GetMeasurementType() == engine::EMeasurementType::RH &&
        column->GetMeasurementSubtype() == engine::EMeasurementSubtype::MEAN) {
      settings.m_kRelativeHumidityColumn = column->GetTriKey();
      // Columns are taken in frame order, so with two mean humidity columns the earlier one is
      // used.
      break;
    }
  }
  return settings;
}

// The dataset's icing against the workbook's next dataset as reference,
// as the icing dialog compares them, with the matrix of ice formation.
struct SIcingUnits {
  // Both results sit in one struct so that a single shared_ptr keeps them alive for whichever
  // formatter reads them.
  engine::CVizadivaIcingComparison m_Comparison;
  engine::CVizadivaConfusionMatrix m_Matrix;
};

// Gives null when there are no months, when either side lacks a formation chain or when the matrix
// cannot be filled; the maker then leaves its instance empty.
std::shared_ptr<SIcingUnits> CompareIcing(const engine::CWorkbook& workbook, const engine::CDataset& dataset) {
  // A dataset alone is its own reference: the tables then show full
  // agreement.
  const engine::CDataset* reference = &dataset;
  for (const engine::CDataset* other : workbook.GetAllDatasets()) {
    // Datasets are compared by address, so the dataset never picks itself here; one without a
    // frame is passed over, as no settings could be made from it. With A, B and C listed in that
    // order, A is compared with B, and both B and C with A.
    if (other != &dataset && other->m_pDataFrame != nullptr) {
      reference = other;
      break;
    }
  }
  auto pUnits = std::make_shared<SIcingUnits>();
  engine::CVizadivaIcingComparison& comparison = pUnits->m_Comparison;
  comparison.m_reference.DetectIcingEvents(workbook, MakeIcingSettings(*reference));
  comparison.RunObserved(workbook, MakeIcingSettings(dataset));
  // Both chains are dereferenced for the matrix below, so the null tests have to stay ahead of
  // that call.
  if (comparison.m_aMonths.empty() || comparison.m_observed.m_pFormationChain == nullptr ||
      comparison.m_reference.m_pFormationChain == nullptr) {
    return nullptr;
  }
  pUnits->m_Matrix.m_sPositiveClass = L"Ice formation";
  pUnits->m_Matrix.m_sNegativeClass = L"No ice formation";
  if (!comparison.FillConfusionMatrix(*comparison.m_observed.m_pFormationChain,
                                      *comparison.m_reference.m_pFormationChain, pUnits->m_Matrix)) {
    return nullptr;
  }
  return pUnits;
}

template <class FMake>
SPreviewTable MakeIcingComparisonTable(const char* title, FMake make) {
  return {QString::fromUtf8(title), [make](const engine::CWorkbook& workbook, const engine::CDataset& dataset) {
            SPreviewTableInstance instance;
            std::shared_ptr<SIcingUnits> pUnits = CompareIcing(workbook, dataset);
            if (pUnits != nullptr) {
              // make reads the units through pUnits, so it must run before the pointer is moved
              // into the instance. The move passes on ownership only; the units keep their
              // address.
              instance.m_pFormatter = make(*pUnits);
              instance.m_pUnit = std::move(pUnits);
            }
            return instance;
          }};
}

// Power-curve validity of the dataset's temperature and of the shear its
// speeds give, over the dataset's default filter.
struct SPCVUnits {
  // Held together because the outputs are calculated from the analysis, and both then live as long
  // as the preview instance.
  engine::CVizadivaPowerCurveValidity m_Analysis;
  engine::CVizadivaPowerCurveValidityOutputs m_Outputs;
};

template <class FMake>
SPreviewTable MakePCVTable(const char* title, FMake make) {
  return {QString::fromUtf8(title), [make](const engine::CWorkbook& workbook, const engine::CDataset& dataset) {
            SPreviewTableInstance instance;
            CPCV settings;
            settings.m_idDataset = dataset.m_sDatasetID;
            settings.SetDefaultsForDataFrame(*dataset.m_pDataFrame);
            // These follow SetDefaultsForDataFrame, so that the defaults cannot overwrite the two
            // one-range choices.
            settings.m_mapDefinitions[CPCV::TEMPERATURE].m_eSetting = CPCV::ONE_RANGE;
            settings.m_mapDefinitions[CPCV::SHEAR].m_eSetting = CPCV::ONE_RANGE;
            const engine::CVizadivaSettings filter(dataset);
            auto pUnits = std::make_shared<SPCVUnits>();
            // The order matters: Calculate is given the analysis that Generate has worked on, and
            // && stops at the first failure. Outputs without a variable also give no table.
            if (pUnits->m_Analysis.Generate(*dataset.m_pDataFrame, settings, filter.m_FilterCriteria) &&
                pUnits->m_Outputs.Calculate(workbook, settings, filter.m_FilterCriteria, pUnits->m_Analysis) &&
                !pUnits->m_Outputs.m_aVariables.empty()) {
              // Taken from the speed bins of the outputs, so it is worked out only after
              // Calculate. Every make callable receives it; those for tables without bins leave
              // the parameter unnamed.
              const auto binDecimals = static_cast<std::uint64_t>(
                  utilities::GetDecimalPlacesNeededForValues(pUnits->m_Outputs.m_afSpeedBins, 7));
              instance.m_pFormatter = make(pUnits->m_Outputs, binDecimals);
              instance.m_pUnit = std::move(pUnits);
            }
            return instance;
          }};
}

}  // namespace

void RegisterFlaggingPreviews(CPreviewTableRegistry& registry) {
  registry.Add({QStringLiteral("Icing Events"), [](const engine::CWorkbook& workbook, const engine::CDataset& dataset) {
                  auto pUnit = std::make_shared<engine::CVizadivaIcingEvents>();
                  pUnit->DetectIcingEvents(workbook, MakeIcingSettings(dataset));
                  SPreviewTableInstance instance;
                  // An analysis without month counts gives an empty instance; this list, not a
                  // return value, decides.
                  if (!pUnit->m_aMonthCounts.empty()) {
                    instance.m_pFormatter = std::make_unique<CGridFormatterIcingEvents>(*pUnit);
                    instance.m_pUnit = std::move(pUnit);
                  }
                  return instance;
                }});
  registry.Add(MakeIcingComparisonTable("Icing Events Comparison", [](const SIcingUnits& units) {
    return std::make_unique<CGridFormatterIcingEventsComparison>(units.m_Comparison, false, 0);
  }));
  registry.Add(MakeIcingComparisonTable("Confusion Matrix", [](const SIcingUnits& units) {
    return std::make_unique<CGridFormatterConfusionMatrix>(units.m_Matrix);
  }));
  registry.Add(MakeIcingComparisonTable("Confusion Matrix Metrics", [](const SIcingUnits& units) {
    return std::make_unique<CGridFormatterConfusionMatrixMetrics>(units.m_Matrix);
  }));
  // As the flagging dialog makes them.
  registry.Add(MakePCVTable("Power Curve Validity Statistics",
                            [](const engine::CVizadivaPowerCurveValidityOutputs& outputs, std::uint64_t) {
                              return std::make_unique<CGridFormatterPCVStats>(outputs, 2);
                            }));
  registry.Add(MakePCVTable("Power Curve Validity Statistics per Bin",
                            [](const engine::CVizadivaPowerCurveValidityOutputs& outputs, std::uint64_t binDecimals) {
                              // The map is spelled out as std::map<int, int> because make_unique
                              // forwards its arguments and cannot deduce a type from a bare braced
                              // list.
                              return std::make_unique<CGridFormatterPCVStatsPerBin>(
                                  outputs, 9, binDecimals,
                                  std::map<int, int>{{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 1}, {5, 2}});
                            }));
  registry.Add(MakePCVTable("Power Curve Validity Data Points",
                            [](const engine::CVizadivaPowerCurveValidityOutputs& outputs, std::uint64_t) {
                              return std::make_unique<CGridFormatterPCVValidDataPoints>(outputs, 2);
                            }));
  registry.Add(MakePCVTable("Power Curve Validity Data Points per Bin",
                            [](const engine::CVizadivaPowerCurveValidityOutputs& outputs, std::uint64_t binDecimals) {
                              return std::make_unique<CGridFormatterPCVValidDataPointsPerBin>(outputs, 1, 4,
                                                                                              binDecimals, 2);
                            }));
}

}  // namespace ui::preview
