#pragma once
// The fitted shear parameter (power-law exponent or roughness length) over
// January to December, from a by-month-of-year set or computed for a frame.
// A month without a valid fit is a gap.

#include <string>

#include "plotting/plot_curvilinear.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace aeolyx_engine_lib {
class CDataFrame;
class CFilterCriteria;
class CVizadivaWindShearProfileByMonthOfYear;
class CVizadivaWindShearProfileByMonthOfYearCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearByMonthOfYear : public plotting::MPlotCurvilinear {
 public:
  CPlotWindShearByMonthOfYear();
  ~CPlotWindShearByMonthOfYear() override;

  // One curve of the kind, the user's edits of the plot kept; the stored
  // kind stays.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear& set, int kind);
  // The set of the frame under the filter, of the frame's shear law.
  void SetData(const aeolyx_engine_lib::CDataFrame& frame, const aeolyx_engine_lib::CFilterCriteria& filter);
  // One curve per entry in its colour, of the stored kind.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYearCaboodle& caboodle);
  // The twelve months of the set, of the stored kind.
  void AddMonthlySeries(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear& set, const std::string& name,
                        platform::ColorRef color);

  // Back to power-law exponents: the stored kind, a linear value axis and
  // its default texts; the user's texts and the data stay until the next
  // fill.
  void ShowPowerLawExponent();

  int m_iFitLaw = kShearKindPowerLaw;
};

}  // namespace ui
