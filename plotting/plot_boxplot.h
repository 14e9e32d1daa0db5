#pragma once
// Box-and-whisker boxes over a category x axis (one category per month,
// for example, and one for the year): each series is a list of boxes, one
// per category, drawn side by side with the first series on top. A small
// key beside the legend names the five levels of a sample box. The monthly
// table of each shown series is the plot's text form.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "plotting/boxplot_settings.h"
#include "plotting/plot_cartesian.h"
#include "plotting/settings_groups.h"

namespace plotting {

// One box: the values it summarises by their five levels, the single
// values beyond the whiskers, and how it is shown.
class CBoxplotBox {
 public:
  CBoxplotBox() = default;
  CBoxplotBox(const CBoxplotBox&) = default;
  CBoxplotBox& operator=(const CBoxplotBox&) = default;
  virtual ~CBoxplotBox() = default;

  // The largest (smallest) of the single values above (below) the box, its
  // whisker end and its quartile; the missing value is not skipped. Filling
  // code calls both after storing the values.
  void ComputeRangeMaximum();
  void ComputeRangeMinimum();

  // 0: the box is not drawn and its levels are not exported.
  std::uint64_t nCount = 0;
  std::vector<float> aUpperExtremes;  // crosses
  std::vector<float> aUpperOutliers;  // hollow circles
  float fMaximum = 0.0f;
  float fUpperQuartile = 0.0f;
  float fMedian = 0.0f;
  float fLowerQuartile = 0.0f;
  float fMinimum = 0.0f;
  std::vector<float> aLowerOutliers;
  std::vector<float> aLowerExtremes;
  platform::ColorRef crFill = 0;
  // Under the box on the x axis.
  std::string strLabel;
  float fRangeMax = 0.0f;
  float fRangeMin = 0.0f;
};

// One series: a box per category, its name and units.
class MPlotBoxplotData {
 public:
  MPlotBoxplotData() = default;
  MPlotBoxplotData(std::vector<CBoxplotBox> boxes, std::string name, std::string units)
      : m_boxes(std::move(boxes)), m_strName(std::move(name)), m_strUnits(std::move(units)) {}
  MPlotBoxplotData(const MPlotBoxplotData&) = default;
  MPlotBoxplotData& operator=(const MPlotBoxplotData&) = default;
  virtual ~MPlotBoxplotData() = default;

  std::vector<CBoxplotBox> m_boxes;
  std::string m_strName;
  std::string m_strUnits;
};

// Told when the settings dialog closed with OK.
class IBoxplotSettingsListener {
 public:
  virtual ~IBoxplotSettingsListener() = default;
  virtual void OnBoxplotSettingsChanged() = 0;
};

class MPlotBoxplot : public MPlotCartesian {
 public:
  explicit MPlotBoxplot(QWidget* pParent = nullptr);
  ~MPlotBoxplot() override;

  // Adds a series with at least one box: its channel (coloured by its
  // first box), its record on the left axis's range, its name and units as
  // the left axis's default title and units; then shows it. Owners then
  // Refresh.
  void AddData(const MPlotBoxplotData& series);

  // ---- The plot window ----

  // The legend, then the key.
  void DrawLegendIfShown(platform::CDrawContext& dc) override;
  int GetLegendWidth() const override;
  // The base layout, then the key's place beside the legend.
  void RecalcLayout() override;
  // Only the bar thickness.
  void LoadSettings() override;
  void SaveSettings() override;
  // One block per shown series: heading, column header, units line and a
  // row per box ("Jan" to "Dec", "Ann" for the thirteenth).
  bool ExportDataToTextFile(const std::string& path) override;
  bool ShowSettingsDialog() override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  // Applied only when the dialog's channels still match the series.
  void ApplySettingsCopies(const SPlotSettingsCopies& copies) override;
  // Tick marks at the category borders and the boxes' labels under their
  // centres.
  void CalcXTicks() override;
  // 0 to the number of categories; the x axis settings do not apply.
  void GetXAxisRange(float& min, float& max) const override;
  void GetDataXRange(float& min, float& max) const override;

  // ---- Series ----

  std::string GetSeriesLabel(std::size_t i) const override;
  std::string GetSeriesUnits(std::size_t i) const override;
  platform::ColorRef GetSeriesColor(std::size_t i) const override;
  void SetSeriesUserColor(std::size_t i, platform::ColorRef color) override;
  void SetSeriesAutoColor(std::size_t i, platform::ColorRef color, bool clearUserColor) override;
  std::size_t GetSeriesCount() const override { return m_data.size(); }
  void RemoveAllSeries() override;
  void DrawSeries(platform::CDrawContext& dc) override;

  // The x value of the centre of category i.
  virtual float GetCategoryX(int i) const { return static_cast<float>(i) + 0.5f; }

  CSettingsGroupMPlotBoxplot GetSettingsGroup() const;
  // Applies the whole group when its channels match the series; false,
  // changing nothing, when they do not.
  bool ApplySettingsGroup(const CSettingsGroupMPlotBoxplot& group);
  // Writes the monthly tables.
  void WriteDataText(std::ostream& out) const;

  MPlotBoxplotSettings& GetBoxplotSettings() { return m_boxSettings; }
  const MPlotBoxplotSettings& GetBoxplotSettings() const { return m_boxSettings; }
  const std::vector<MPlotBoxplotData>& GetData() const { return m_data; }
  const platform::SPixelRect& GetKeyRect() const { return m_rcKey; }
  void SetKeyShown(bool bShown) { m_bShowKey = bShown; }
  // Not owned; null: nobody is told.
  void SetSettingsListener(IBoxplotSettingsListener* pListener) { m_pSettingsListener = pListener; }

 protected:
  void DrawKey(platform::CDrawContext& dc);
  void DrawBox(platform::CDrawContext& dc, const CBoxplotBox& box, int m, int h, int q, bool onLeftAxis);

  platform::SPixelRect m_rcKey;
  bool m_bShowKey = true;
  MPlotBoxplotSettings m_boxSettings;
  std::vector<MPlotBoxplotData> m_data;
  IBoxplotSettingsListener* m_pSettingsListener = nullptr;
};

}  // namespace plotting
