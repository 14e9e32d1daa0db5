#pragma once
// A vertical wind profile: the measured value at each height as markers
// and the fitted power and log laws as lines up to a chosen height, height
// on the vertical axis. Filled from one profile (the user's edits kept),
// from a frame and shear settings (computed on the spot), from profiles
// side by side, or from layered shear models with their layer bands.

#include <string>

#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CDataFrame;
class CVizadivaSettingsWindShear;
class CVizadivaWindShearProfile;
class CVizadivaWindShearProfileCaboodle;
class CVizadivaWindShearProfileCompositeCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearProfile : public plotting::MPlotCurvilinear {
 public:
  CPlotWindShearProfile();
  ~CPlotWindShearProfile() override;

  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile);
  void SetData(const aeolyx_engine_lib::CDataFrame& frame, const aeolyx_engine_lib::CVizadivaSettingsWindShear& settings);
  // One marker series (named by the entry and its fit) and one line per
  // entry with measurements, in the entry's colour, for m_iFitLaw.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle& caboodle);
  // The modelled curve of each composite; the layers as bands, the
  // selected one tinted (none for a negative layer), and a line at every
  // boundary above the lowest.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle& caboodle, int selectedLayer);

  // " (alpha = 0.143)" and " (z0 = 0.0123 m)"; empty unless
  // m_bShowFitParameters is on and the fit is valid.
  std::string GetPowerLawFitText(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile) const;
  std::string GetLogLawFitText(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile) const;

  bool m_bShowFitParameters = false;
  // The law the side-by-side fill draws: 1 the power law, 0 the log law,
  // anything else neither.
  int m_iFitLaw = 1;
};

}  // namespace ui
