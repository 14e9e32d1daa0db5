#pragma once
// The fitted shear parameter (power-law exponent or roughness length) over
// the calendar months of a measurement period, one curve of a set or one
// per dataset of a caboodle on the caboodle's common months. A month
// without a valid fit, or outside a dataset's period, is a gap.

#include <string>

#include "plotting/plot_curvilinear.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace aeolyx_engine_lib {
class CDateRange;
class CVizadivaWindShearProfileByMonthOfDataset;
class CVizadivaWindShearProfileByMonthOfDatasetCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearByMonthOfDataset : public plotting::MPlotCurvilinear {
 public:
  CPlotWindShearByMonthOfDataset();
  ~CPlotWindShearByMonthOfDataset() override;

  // One curve of the kind, the user's edits of the plot kept; the stored
  // kind stays. The month axis starts at the set's first month.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset& set, int kind);
  // One curve per entry in its colour, of the stored kind.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle& caboodle);
  // One value per calendar month of the period, of the stored kind.
  void AddDatasetSeries(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset& set,
                        const aeolyx_engine_lib::CDateRange& period, const std::string& name,
                        platform::ColorRef color);

  // Back to power-law exponents: the stored kind, a linear value axis and
  // its default texts; the user's texts and the data stay until the next
  // fill.
  void ShowPowerLawExponent();

  int m_iFitLaw = kShearKindPowerLaw;

 private:
  // The values of the kind for each calendar month of the period.
  static std::vector<float> GetValues(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset& set,
                                      const aeolyx_engine_lib::CDateRange& period, int kind);
  void StartMonthAxis(std::int64_t year, std::int64_t month);
};

}  // namespace ui
