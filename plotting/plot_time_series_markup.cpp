/*
 * Controls the markup labels and highlighted date band of a time series plot, and adds the labels
 * to its legend. Markup is kept per series but addressed by label, so one legend entry can stand
 * for objects of several series. Switching a label changes all objects that carry it.
 */
#include <algorithm>

#include "plotting/plot_time_series.h"

namespace plotting {

namespace {

constexpr platform::ColorRef kHighlightColor = platform::MakeColorRef(255, 255, 150);

}  // namespace

void MPlotTimeSeries::ShowColumnMarkup(const std::string& label, bool shown) {
  for (std::size_t i = 0; i < GetSeriesCount(); ++i) {
    ui::CDataColumnMarkup* markup = GetColumnMarkup(i);
    if (markup == nullptr) {
      continue;
    }
    for (ui::CDataColumnMarkup::CDataColumnMarkupObject& object : markup->GetObjects()) {
      if (object.m_strLabel == label) {
        object.m_bShown = shown;
      }
    }
  }
}

void MPlotTimeSeries::HighlightDateRange(const aeolyx_engine_lib::CDateRange& range) {
  // Both lists are replaced together, so there is one colour for the one range and an earlier
  // highlight is dropped.
  m_aHighlightedRanges = {range};
  m_aHighlightColors = {kHighlightColor};
  m_bShowDateRangeBands = true;
}

void MPlotTimeSeries::GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const {
  MPlotCartesian::GetLegendEntries(entries, listed);
  // The search for a label starts here, so a series that happens to be named like a markup label
  // keeps its own entry.
  const std::size_t firstMarkupEntry = entries.size();
  for (std::size_t i = 0; i < GetSeriesCount(); ++i) {
    const ui::CDataColumnMarkup* markup = GetColumnMarkupConst(i);
    if (markup == nullptr) {
      continue;
    }
    for (const ui::CDataColumnMarkup::CDataColumnMarkupObject& object : markup->GetObjects()) {
      const auto found = std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(firstMarkupEntry), entries.end(),
                                      [&](const CLegendEntry& e) { return e.m_strLabel == object.m_strLabel; });
      if (found != entries.end()) {
        found->m_bShown = found->m_bShown || object.m_bShown;
        continue;
      }
      CLegendEntry& entry = entries.emplace_back();
      entry.m_strLabel = object.m_strLabel;
      entry.m_crColor = object.m_crPrimary;
      entry.m_nSymbol = CLegendEntry::SYMBOL_PIN;
      entry.m_bShown = object.m_bShown;
    }
  }
  // Indices are collected only after all series are merged, because a later series can still turn
  // an entry on.
  for (std::size_t k = firstMarkupEntry; k < entries.size(); ++k) {
    if (entries[k].m_bShown) {
      listed.push_back(static_cast<int>(k));
    }
  }
}

}  // namespace plotting
