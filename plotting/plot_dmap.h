#pragma once
// One column's values as a colour map of calendar day (x) against the
// time of day (y, 0 to 24 hours): each time step with a value is a cell
// in the colour the scheme gives it, cut at the day boundaries it
// crosses; steps without a value show a grey cross hatch. The colour
// scale stands to the right. Owners take the settings group, call
// SetData, and apply the group again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "plotting/dmap_settings.h"
#include "plotting/plot_color_map.h"
#include "plotting/settings_groups.h"

namespace aeolyx_engine_lib {
class ITimeSeries;
}

namespace plotting {

class MPlotDMap : public MPlotRectangularColorMap {
 public:
  explicit MPlotDMap(QWidget* pParent = nullptr);
  ~MPlotDMap() override;

  // ---- Data ----

  // Shows the steps of `steps` of a series (a data column passes itself
  // and its values) over the whole days of `range`; steps beyond the
  // series' values, or on another grid, are left out. The label becomes
  // the title, the units the scale's title.
  void SetData(const aeolyx_engine_lib::ITimeSeries& series, const std::vector<float>& values,
               const aeolyx_engine_lib::CSegmentChain& steps, const aeolyx_engine_lib::CDateRange& range,
               const std::string& label, const std::string& units);
  // An hourly frame over the year 2013 with the value range 0 to 1; the
  // values stay.
  void ResetTimeFrame();

  // ---- The plot window ----

  void Draw(platform::CDrawContext& dc) override;
  // The same drawing, for owners that draw the map into a context of theirs.
  void DrawPlot(platform::CDrawContext& dc) { Draw(dc); }
  void Refresh() override { UpdateLayout(); }
  void UpdateLayout() override;
  // The colour scheme, its inversion and the hour axis's.
  void LoadSettings() override;
  void SaveSettings() override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  // 0 to 24 hours; with the hour axis inverted the labels stand where
  // their hours are drawn, midnight at the top.
  void CalcYRangeAndTicks() override;
  // Day divisions and labels from the date-range divider's compact ladder.
  void CalcXTicks() override;
  // 0 to the number of days; the x axis settings do not apply.
  void GetXAxisRange(float& min, float& max) const override;
  void GetDataXRange(float& min, float& max) const override;
  void GetDataYRange(float& min, float& max) const override;

  // ---- The colour scale ----

  // The user's title, else the units SetData gave.
  std::string GetDefaultLegendTitle() const override;
  // The smallest and largest value SetData read, the missing value left
  // out.
  bool GetDataRange(float& min, float& max) const override;

  // ---- Settings ----

  CSettingsGroupMPlotDMap GetSettingsGroup() const;
  // Takes the default texts too, so a group taken before SetData gives
  // back the title SetData replaced; the data's own texts only when the
  // group has them.
  void ApplySettingsGroup(const CSettingsGroupMPlotDMap& group);

  // The text of hour label `index`, counted from the other end when the
  // hour axis is inverted; empty outside the labels.
  std::string GetYAxisLabelText(int index) const;

  MPlotDMapSettings m_dmapSettings;
  // The day labels may carry the year (never for one calendar year).
  bool m_bYearInDateLabels = true;

  const aeolyx_engine_lib::SDateTime& GetDataStart() const { return m_dataStart; }
  std::int64_t GetTimeStepMicroseconds() const { return m_nTimeStepMicroseconds; }
  const std::vector<float>& GetValues() const { return m_aValues; }
  const aeolyx_engine_lib::CDateRange& GetDayRange() const { return m_dateRange; }
  std::uint64_t GetDayCount() const { return m_nDayCount; }

 protected:
  void DrawCells(platform::CDrawContext& dc);

  aeolyx_engine_lib::SDateTime m_dataStart;
  std::int64_t m_nTimeStepMicroseconds = 0;
  // One value per step from m_dataStart; the missing value where there is
  // none.
  std::vector<float> m_aValues;
  // Midnight of the first day to midnight after the last.
  aeolyx_engine_lib::CDateRange m_dateRange;
  std::uint64_t m_nDayCount = 0;
  float m_fValueMin = 0.0f;
  float m_fValueMax = 1.0f;
};

}  // namespace plotting
