/*
 * Carries box plot settings between the live plot, the profile, one group object and the copies a
 * dialog edits, and writes the plotted boxes as a tab-separated table. Edited copies are laid over
 * the current group, and that group is then taken or refused as a whole. Of these settings, just
 * the bar thickness goes to the profile. The export walks the series in shown order and takes
 * units from the axis a series is on.
 */
#include <algorithm>
#include <ostream>

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_boxplot.h"
#include "plotting/plot_dialogs.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::MissingValue;

// The thirteenth box of a monthly series is the whole year's.
constexpr std::size_t kAnnualRow = 12;

}  // namespace

// ---- Settings ----

void MPlotBoxplot::LoadSettings() {
  // The present value doubles as the fallback, so a profile without this entry leaves the
  // thickness unchanged.
  m_boxSettings.m_nBarThickness = ReadSettingInt("BarThickness", m_boxSettings.m_nBarThickness);
}

void MPlotBoxplot::SaveSettings() { WriteSettingInt("BarThickness", m_boxSettings.m_nBarThickness); }

CSettingsGroupMPlotBoxplot MPlotBoxplot::GetSettingsGroup() const {
  CSettingsGroupMPlotBoxplot group;
  group.m_Plot.CopyValues(m_settings);
  group.m_Rectangular = m_rectSettings;
  group.m_Cartesian = m_cartSettings;
  group.m_Boxplot = m_boxSettings;
  return group;
}

// All or nothing: with two series and a group of one channel it returns false before any member is
// touched, so the general and axis settings stay as they were too.
bool MPlotBoxplot::ApplySettingsGroup(const CSettingsGroupMPlotBoxplot& group) {
  // A dialog opened before the series changed no longer speaks of them.
  if (group.m_Boxplot.m_channels.size() != m_data.size()) {
    return false;
  }
  // Held by scope, so the wait cursor lasts through the refresh below until the function returns.
  const platform::CWaitCursor wait;
  m_settings.CopyValues(group.m_Plot);
  m_rectSettings = group.m_Rectangular;
  m_cartSettings = group.m_Cartesian;
  m_boxSettings = group.m_Boxplot;
  OnSettingsChanged();
  Refresh();
  return true;
}

void MPlotBoxplot::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotCartesian::GetSettingsCopies(copies);
  copies.boxplot = m_boxSettings;
  copies.placementName = "DlgBoxplotSettings";
}

void MPlotBoxplot::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  // Starting from the current group lets a copy without one of the optional parts keep the plot's
  // own values for it.
  CSettingsGroupMPlotBoxplot group = GetSettingsGroup();
  group.m_Plot.CopyValues(copies.general);
  if (copies.rectangular) {
    group.m_Rectangular = *copies.rectangular;
  }
  if (copies.cartesian) {
    group.m_Cartesian = *copies.cartesian;
  }
  if (copies.boxplot) {
    group.m_Boxplot = *copies.boxplot;
  }
  ApplySettingsGroup(group);
}

bool MPlotBoxplot::ShowSettingsDialog() {
  if (GetPlotDialogs() == nullptr) {
    return false;
  }
  StoreRangesInAxisSettings();
  if (!EditSettingsInDialog()) {
    return false;
  }
  // The listener hears that the dialog was confirmed, whether or not ApplySettingsGroup accepted
  // the result.
  if (m_pSettingsListener != nullptr) {
    m_pSettingsListener->OnBoxplotSettingsChanged();
  }
  return true;
}

// ---- Text export ----

bool MPlotBoxplot::ExportDataToTextFile(const std::string& path) {
  return WriteTextFile(path, [this](std::ostream& out) {
    WriteDataText(out);
    return true;
  });
}

void MPlotBoxplot::WriteDataText(std::ostream& out) const {
  for (const std::size_t n : m_shownOrder) {
    const std::vector<CBoxplotBox>& boxes = m_data[n].m_boxes;
    out << (m_shownOrder.size() == 1 ? GetTitle() : GetSeriesLabel(n)) << "\n\n";
    float largest = 0.0f;
    bool bFound = false;
    for (const CBoxplotBox& box : boxes) {
      if (box.fRangeMax != MissingValue) {
        // The first maximum found replaces the starting zero, so maxima of -5 and -3 give -3 and
        // not 0.
        largest = bFound ? std::max(largest, box.fRangeMax) : box.fRangeMax;
        bFound = true;
      }
    }
    // One precision serves the whole table; it drops by one with each order of magnitude of the
    // largest value and stops at zero.
    const int digits = std::max(5 - utilities::GetOrderOfMagnitude(largest), 0);
    out << "Month\tMinimum\tDaily low\tAverage\tDaily high\tMaximum\n";
    const std::string& units =
        m_series[n].bOnLeftAxis ? m_rectSettings.GetText(TEXT_Y_UNITS) : m_cartSettings.GetUnits();
    for (int k = 0; k < 5; ++k) {
      out << '\t' << units;
    }
    out << '\n';
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const CBoxplotBox& box = boxes[i];
      // Index 12 alone is the annual row. Later indices go to GetMonthNames unchanged, so 13 reads
      // Feb and 24 reads Jan.
      out << (i == kAnnualRow
                  ? std::string("Ann")
                  : std::string(date_time_functions::GetMonthNames(static_cast<std::int64_t>(i)).m_sShortName));
      for (float v : {box.fMinimum, box.fLowerQuartile, box.fMedian, box.fUpperQuartile, box.fMaximum}) {
        out << '\t';
        // A level never measured is an empty cell, not a number.
        if (box.nCount != 0 && v != MissingValue) {
          out << utilities::FormatWithDecimalsNeeded(v, digits - 1);
        }
      }
      out << '\n';
    }
  }
}

}  // namespace plotting
