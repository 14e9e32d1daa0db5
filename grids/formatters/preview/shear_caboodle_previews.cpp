/*
 * Registers the wind shear tables built for comparing several datasets, here filled with one
 * dataset alone. Seven of them share a template that generates a caboodle from common shear
 * settings and differs only in the caboodle type and the formatter. The other two have their own
 * makers, for a layered shear model and for a comparison by height. Nearly all the formatters are
 * given the address of the calculated object, so each maker stores that object in m_pUnit beside
 * the formatter; dropping it would leave the formatter with a dangling pointer.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "grids/formatters/wind_shear_valmerosa_table.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CWorkbook;

// The dataset's mean-speed shear over 16 sectors with the two-height
// combinations of its speeds.
CVizadivaSettingsWindShear MakeShearSettings(const CWorkbook& workbook, const CDataset& dataset) {
  // The settings take a list of datasets; a list of one restricts them to this dataset.
  CVizadivaSettingsWindShear settings(workbook, {dataset.m_sDatasetID}, 1);
  // Sixteen sectors are 22.5 degrees each. The sector tables then have 18 rows: the 16 sectors,
  // all sectors together and all data. The tests count these rows, so a change here has to be made
  // there too.
  settings.m_iSectors = 16;
  settings.m_bCalculateTwoHeightColumnCombinations = true;
  return settings;
}

// A caboodle of the dataset alone, shown by the formatter `make` makes.
template <class TCaboodle, class TMake>
SPreviewTable MakeCaboodlePreview(const char* title, TMake make) {
  // The maker keeps its own copy of `make`, since it is called after this function has returned.
  // `make` may return any formatter type, as its unique_ptr converts to the base class pointer of
  // the instance.
  return {QString::fromUtf8(title), [make](const CWorkbook& workbook, const CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pCaboodle = std::make_shared<TCaboodle>();
            pCaboodle->GenerateVizadivas(workbook, std::vector<std::string>{dataset.m_sDatasetID},
                                         MakeShearSettings(workbook, dataset));
            // Whether there is a table depends on the list of results, not on a return value: an
            // empty list leaves the formatter null.
            if (!pCaboodle->m_lstVizadivas.empty()) {
              instance.m_pFormatter = make(*pCaboodle);
              // Moving the shared pointer hands over ownership without moving the caboodle, so the
              // address `make` has just passed to the formatter stays valid.
              instance.m_pUnit = std::move(pCaboodle);
            }
            return instance;
          }};
}

// The dataset's shear model of two layers (split at 50 m).
SPreviewTable MakeCompositePreview() {
  return {QStringLiteral("Shear Model Layer Speeds"), [](const CWorkbook& workbook, const CDataset& dataset) {
            SPreviewTableInstance instance;
            aeolyx_engine_lib::CShearModel model;
            // The order matters: the model is set up from the frame, then split, and the names are
            // updated last so that they take in the added layer.
            model.InitialiseForDataFrame(*dataset.m_pDataFrame);
            model.AddHeightLayer(50.0f);
            model.UpdateLayerNames();
            auto pCaboodle = std::make_shared<aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle>();
            pCaboodle->GenerateVizadivas(workbook, {{dataset.m_sDatasetID, model}});
            if (!pCaboodle->m_aVizadivas.empty()) {
              instance.m_pFormatter = std::make_unique<CGridFormatterWindShearProfileCompositeCaboodleSpeeds>(pCaboodle.get());
              instance.m_pUnit = std::move(pCaboodle);
            }
            return instance;
          }};
}

// The dataset against itself as device and reference: its first speed with
// each lower one as the device's pairs, its second with each lower one as
// the reference's.
SPreviewTable MakeShearComparisonPreview() {
  return {QStringLiteral("Shear by Height Comparison"), [](const CWorkbook& workbook, const CDataset& dataset) {
            SPreviewTableInstance instance;
            const auto speeds = GetMeanColumns(*dataset.m_pDataFrame, aeolyx_engine_lib::EMeasurementType::HWS);
            // Two speeds serve as the upper ends and at least one more is needed to pair with
            // them. With only two the loop below would add no pairs.
            if (speeds.size() < 3) {
              return instance;
            }
            aeolyx_engine_lib::SRSDComparisonSettings settings;
            settings.m_RSDDataset.m_idDataset = dataset.m_sDatasetID;
            settings.m_ReferenceDataset.m_idDataset = dataset.m_sDatasetID;
            // Six speeds give four pairs a side: 0 with 2, 3, 4 and 5 for the device, 1 with the
            // same four for the reference. Both lists grow together, so entries at the same
            // position share their second speed. Lower means later in frame order here; the
            // heights themselves are not compared.
            for (std::size_t i = 2; i < speeds.size(); ++i) {
              settings.m_RSDDataset.m_aasShearColumnIDs.push_back({speeds[0]->GetID(), speeds[i]->GetID()});
              settings.m_ReferenceDataset.m_aasShearColumnIDs.push_back({speeds[1]->GetID(), speeds[i]->GetID()});
            }
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle>();
            if (pUnit->Generate(workbook, settings, aeolyx_engine_lib::CFilterCriteria(*dataset.m_pDataFrame))) {
              // The raw pointer is taken while pUnit still owns the object; after the move on the
              // next line, get() would return null.
              instance.m_pFormatter = std::make_unique<CGridFormatterWindShearKitAndCaboodle>(pUnit.get());
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

void RegisterShearCaboodlePreviews(CPreviewTableRegistry& registry) {
  using namespace aeolyx_engine_lib;
  // The lambda's argument refers to the caboodle on the heap, not to a temporary, so its address
  // can outlive the call for as long as the instance holds the unit.
  registry.Add(MakeCaboodlePreview<CVizadivaWindShearProfileByHourCaboodle>(
      "Shear by Hour of Datasets", [](const auto& caboodle) {
        return std::make_unique<CGridFormatterWindShearProfileByHourCaboodle>(&caboodle);
      }));
  registry.Add(MakeCaboodlePreview<CVizadivaWindShearProfileByMonthOfYearCaboodle>(
      "Shear by Month of Datasets", [](const auto& caboodle) {
        return std::make_unique<CGridFormatterWindShearProfileByMonthOfYearCaboodle>(&caboodle);
      }));
  registry.Add(MakeCaboodlePreview<CVizadivaWindShearProfileByMonthOfDatasetCaboodle>(
      "Shear by Calendar Month of Datasets", [](const auto& caboodle) {
        return std::make_unique<CGridFormatterWindShearProfileByMonthOfDatasetCaboodle>(&caboodle);
      }));
  registry.Add(MakeCaboodlePreview<CVizadivaWindShearProfileBySectorCaboodle>(
      "Shear by Sector of Datasets", [](const auto& caboodle) {
        return std::make_unique<CGridFormatterWindShearProfileBySectorCaboodle>(&caboodle);
      }));
  registry.Add(MakeCaboodlePreview<CVizadivaWindShearProfileBySectorValmerosaCaboodle>(
      "Shear by Sector with Two-Height Exponents", [](const auto& caboodle) {
        return std::make_unique<CGridFormatterWindShearProfileBySectorValmerosaCaboodle>(caboodle);
      }));
  // The same caboodle type serves this table and the next, once for its results and once for its
  // speeds. Each maker generates its own, so either can be removed without affecting the other.
  registry.Add(MakeCaboodlePreview<CVizadivaWindShearProfileCaboodle>(
      "Shear Results of Datasets", [](const auto& caboodle) {
        return std::make_unique<CGridFormatterWindShearProfileCaboodleResults>(&caboodle);
      }));
  registry.Add(MakeCaboodlePreview<CVizadivaWindShearProfileCaboodle>(
      "Shear Speeds of Datasets", [](const auto& caboodle) {
        return std::make_unique<CGridFormatterWindShearProfileCaboodleSpeeds>(&caboodle, false);
      }));
  registry.Add(MakeCompositePreview());
  registry.Add(MakeShearComparisonPreview());
}

}  // namespace ui::preview
