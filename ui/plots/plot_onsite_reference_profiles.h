#pragma once
// A long-term adjustment's on-site dataset beside its reference over the
// hours of the day and over the months of the year: for a chosen quantity
// and period (the on-site and the reference series), or for wind speed the
// on-site data and the reference over the concurrent period with the
// reference over all its data. The processed switch picks the figures over
// the adjustment's comparison range instead of over all data.

#include <cstdint>

#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_monthly_means_profile.h"

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotOnsiteReferenceDiurnalProfile : public CPlotDiurnalProfile {
 public:
  CPlotOnsiteReferenceDiurnalProfile();
  ~CPlotOnsiteReferenceDiurnalProfile() override;

  // Temperature for column type 6, wind speed otherwise; the x axis names
  // the time zone of the workbook's first dataset.
  void SetData(const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CLongTermAdjustment& adjustment,
               std::int32_t columnType, bool concurrent, bool processed);
  void SetDataProcessed(const aeolyx_engine_lib::CLongTermAdjustment& adjustment, bool processed);
};

class CPlotOnsiteReferenceMonthlyMeans : public CPlotMonthlyMeansProfile {
 public:
  CPlotOnsiteReferenceMonthlyMeans();
  ~CPlotOnsiteReferenceMonthlyMeans() override;

  void SetData(const aeolyx_engine_lib::CLongTermAdjustment& adjustment, std::int32_t columnType, bool concurrent,
               bool processed);
  void SetDataProcessed(const aeolyx_engine_lib::CLongTermAdjustment& adjustment, bool processed);
};

}  // namespace ui
