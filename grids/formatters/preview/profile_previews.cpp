/*
 * Registers three profile tables: monthly profiles of up to two columns, and a diurnal profile of
 * one column, either as a whole or split by calendar month. Registration stores only a title and a
 * maker; the profiles are calculated when a maker is run on a dataset. Each maker then hands its
 * results to a formatter and returns an instance without a formatter when there is nothing to
 * show. No maker here fills m_pUnit, so nothing outside the formatter keeps the profiles alive
 * once the maker returns.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/formatters/monthly_profile_tables.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// The monthly profiles of the dataset's first two columns side by side
// under the frame's filter, the second on a tint.
SPreviewTable MakeMonthlyProfilesPreview() {
  return {QStringLiteral("Monthly Profiles"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            auto pFormatter = std::make_unique<CGridFormatterMultipleMonthlyProfile>();
            const platform::ColorRef colors[] = {platform::MakeColorRef(255, 255, 255),
                                                 platform::MakeColorRef(255, 230, 200)};
            for (const aeolyx_engine_lib::CDataColumn* column : frame.GetColumns()) {
              aeolyx_engine_lib::CVizadivaSingleMonthlyProfile profile;
              // The size test comes first, so once two profiles are in, the remaining columns are
              // passed over without calculating them. A column whose calculation fails is skipped
              // and takes no place: if the first of three fails, the second and third are shown.
              if (pFormatter->m_aData.size() < 2 &&
                  profile.Calculate(frame, column->GetID(), aeolyx_engine_lib::CFilterCriteria(frame))) {
                // The number of profiles already added picks the colour: 0 gives white, 1 gives
                // the tint. The limit of two above also keeps this index inside the array, so a
                // third profile would need a third colour.
                pFormatter->AddProfile(profile, column->GetLabel(false), 2, colors[pFormatter->m_aData.size()]);
              }
            }
            SPreviewTableInstance instance;
            if (!pFormatter->m_aData.empty()) {
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

// The diurnal profile of the dataset's first column by hour, and by hour
// of each calendar month.
SPreviewTable MakeDiurnalProfilePreview(bool byMonth) {
  // The maker runs long after this function has returned, so it captures byMonth by value.
  return {byMonth ? QStringLiteral("Diurnal Profile by Month") : QStringLiteral("Diurnal Profile"),
          [byMonth](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            SPreviewTableInstance instance;
            // Must come before front(), which is undefined on an empty list. The column is taken
            // by position alone, whatever it measures.
            if (frame.GetColumns().empty()) {
              return instance;
            }
            const aeolyx_engine_lib::CDataColumn& column = *frame.GetColumns().front();
            std::vector<aeolyx_engine_lib::CVizadivaDiurnalProfile> profiles(byMonth ? 12 : 1);
            for (std::size_t m = 0; m < profiles.size(); ++m) {
              // A new filter for each pass, so that no month carries over from the one before.
              // Index 0 becomes month 1 and index 11 month 12; without byMonth the single profile
              // uses the frame's filter unchanged.
              aeolyx_engine_lib::CFilterCriteria filter(frame);
              if (byMonth) {
                filter.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
              }
              // All or nothing: one month that fails leaves the whole table out, even if the other
              // eleven succeeded.
              if (!profiles[m].Calculate(frame, column.GetID(), filter)) {
                return instance;
              }
            }
            if (byMonth) {
              auto pFormatter = std::make_unique<CGridFormatterDiurnalProfileMonthly>();
              pFormatter->AddProfiles(profiles, column.GetLabel(false), 2, platform::MakeColorRef(255, 255, 255));
              instance.m_pFormatter = std::move(pFormatter);
            } else {
              auto pFormatter = std::make_unique<CGridFormatterDiurnalProfileAnnual>();
              pFormatter->AddProfile(profiles.front(), column.GetLabel(false), 2, platform::MakeColorRef(255, 255, 255));
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

}  // namespace

void RegisterProfilePreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeMonthlyProfilesPreview());
  registry.Add(MakeDiurnalProfilePreview(false));
  registry.Add(MakeDiurnalProfilePreview(true));
}

}  // namespace ui::preview
