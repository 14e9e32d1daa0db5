/*
 * Fills three stacked time-series panes and a legend from one set of records, then keeps
 * visibility, layout and marks consistent between them. A channel is known by its index, which is
 * the same in the panes, the legend and the shared block. Data goes in through SetGraphData, and a
 * RefreshPlots call then builds the drawing data, the flag entries and the layout. Legend clicks
 * arrive as callbacks, change the panes' series and pass through OnChannelVisibilityChanged, which
 * tells the frame. RecalcLayout sizes the panes from the stored shown counts, so ReadShownCounts
 * has to run before it whenever visibility has changed.
 */
#include "plotting/triple_ts_plot_with_legend.h"

#include <QPainter>
#include <algorithm>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "platform/wait_cursor.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/utilities/graph_data_object.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;

// Indexed by EPane, so the order has to stay upper, middle, lower.
const char* const kPaneTexts[] = {"Top", "Middle", "Bottom"};

// The values of a record that has none.
const std::shared_ptr<const std::vector<float>>& NoValues() {
  // One empty vector serves every record without values, so the block never holds a null pointer
  // for them.
  static const auto kNone = std::make_shared<const std::vector<float>>();
  return kNone;
}

}  // namespace

CTripleTSPlotWithLegend::CTripleTSPlotWithLegend(QWidget* pParent) : QWidget(pParent), m_legend(this) {
  for (int pane = 0; pane < kPanes; ++pane) {
    auto* pPane = new MPlotTimeSeriesWithCommonData(m_data, this);
    pPane->setObjectName(QString::fromUtf8(kPaneTexts[pane]));
    // The panes take 1000 to 1002, and the legend follows with 1003.
    ui::SetControlID(*pPane, 1000 + pane);
    pPane->SetDoubleBuffered(true);
    // The panes' own legends show only on export, below the graph.
    pPane->GetSettings().m_legend.m_nMode = MPlotSettings::LEGEND_ONLY_ON_EXPORT;
    pPane->GetSettings().m_legend.m_nPlacement = MPlotSettings::LEGEND_OUTSIDE_BELOW;
    pPane->SetAutoAxisTitles(true);
    pPane->m_pOwner = this;
    // Only the lower pane tells how to copy.
    pPane->SetCopyHintShown(pane == PANE_LOWER);
    m_apPanes[pane] = pPane;
  }
  for (int a = 0; a < kPanes; ++a) {
    // Links each pair once: 0 with 1, 0 with 2, and 1 with 2.
    for (int b = a + 1; b < kPanes; ++b) {
      MPlotCartesian::LinkMargins(*m_apPanes[a], *m_apPanes[b]);
    }
  }
  m_legend.setObjectName(QStringLiteral("Legend"));
  ui::SetControlID(m_legend, 1003);
  m_legend.m_pCallback = this;
  m_legend.show();
  // Needs the panes to exist, as the channel count is read from the lower one.
  UpdateLegendButtons();
}

CTripleTSPlotWithLegend::~CTripleTSPlotWithLegend() {
  // The panes read the block to the end.
  for (MPlotTimeSeriesWithCommonData*& pPane : m_apPanes) {
    // Left to QWidget, the panes would be deleted too late: members such as m_data are destroyed
    // before the base class deletes its children.
    delete pPane;
    pPane = nullptr;
  }
}

// ---- Filling ----

void CTripleTSPlotWithLegend::ClearPanes() {
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->RemoveAllSeries();
  }
  m_aShownChannels.clear();
}

// Channel numbers start at 0 on each call while the panes append their series, so the panes have
// to be empty beforehand or the legend's indexes would no longer match theirs.
void CTripleTSPlotWithLegend::SetGraphData(ui::CGraphDataObject& graph) {
  const aeolyx_engine_lib::IEngineLibDomainPreferences& preferences = aeolyx_engine_lib::GetDomainPreferences();
  std::uint64_t i = 0;
  for (ui::SGraphDataSeries& record : graph.m_aSeries) {
    const aeolyx_engine_lib::CTimeContext& context = record.m_timeContext;
    if (!context.GetReferenceDate().IsValid() || context.GetTimeStep() < 1) {
      return;
    }
    // A units ID of 0 means the record carries its units as plain text; any other ID is turned
    // into text by the preferences.
    const std::string units = record.m_iUnitsID != 0 ? preferences.GetUnitsText(record.m_iUnitsID) : record.m_sUnits;
    float min = 0.0f;
    float max = 1.0f;
    // The range and the count are read before the values are moved out of the record below.
    MPlot::GetValueRange(record.GetValues(), min, max);
    const auto count = static_cast<std::int64_t>(record.GetValues().size());
    // A record without values still adds an entry, which keeps the index in m_aValues equal to the
    // channel number.
    m_data.m_aValues.push_back(record.m_pValues != nullptr ? std::move(record.m_pValues) : NoValues());
    record.m_pValues.reset();
    for (int pane = 0; pane < kPanes; ++pane) {
      // Each pane gets the series, but only the lower one may start with it drawn.
      const bool shown = pane == PANE_LOWER && record.m_bInitiallyShown;
      m_apPanes[pane]->AddSeriesWithTimeContext(min, max, count, context, record.m_crColor, record.m_sLabel, units,
                                                shown);
      m_apPanes[pane]->SetLastSeriesKey(record.m_key);
    }
    m_legend.SetShownInPane(PANE_UPPER, i, false);
    m_legend.SetShownInPane(PANE_MIDDLE, i, false);
    m_legend.SetShownInPane(PANE_LOWER, i, record.m_bInitiallyShown);
    if (record.m_bInitiallyShown &&
        std::find(m_aShownChannels.begin(), m_aShownChannels.end(), i) == m_aShownChannels.end()) {
      m_aShownChannels.push_back(i);
    }
    // The record is spent, as its values are.
    m_data.m_aMarkups.push_back(std::move(record.m_markup));
    // Mark-ups and chains get one entry per record as well, so a channel number indexes all three
    // lists of the block.
    m_data.m_aChains.push_back(std::move(record.m_segments));
    ++i;
  }
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->UpdateTimeRanges();
  }
}

// The counts are read after the panes are refreshed and before RecalcLayout, which divides the
// height by them.
void CTripleTSPlotWithLegend::RefreshPlots() {
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->Refresh();
  }
  RebuildFlagEntries();
  ReadShownCounts();
  m_legend.UpdateCategoryStates();
  RecalcLayout();
  // The rows of a new filling in place, those of the last one hidden.
  m_legend.Layout();
  UpdateLegendButtons();
}

void CTripleTSPlotWithLegend::RefreshPlots(const MPlotTripleTSVisibilitySettings& visibility) {
  ApplyVisibilitySettings(visibility);
  UpdateLegendButtons();
}

// Has to follow each change of pane visibility: RecalcLayout and SetMarkedRange trust the stored
// counts and do not ask the panes.
void CTripleTSPlotWithLegend::ReadShownCounts() {
  bool anyShown = false;
  for (int pane = 0; pane < kPanes; ++pane) {
    m_anShownCounts[pane] = m_apPanes[pane]->GetShownOrder().size();
    anyShown = anyShown || m_anShownCounts[pane] > 0;
  }
  // Columns to draw but none ticked yet: the one pane shown says how,
  // instead of showing empty axes.
  MPlotTimeSeriesWithCommonData& lower = *m_apPanes[PANE_LOWER];
  lower.SetNothingToShowReason(!anyShown && lower.GetSeriesCount() > 0
                                   ? "Nothing drawn yet: tick a column in the list on the right to draw its values."
                                   : "");
}

// Walks the lower pane's mark-ups and merges objects by label. Objects A shown, B hidden, A hidden
// give the entries A and B, both hidden, since the last A decides. An entry's colour comes from
// the first object of its label.
void CTripleTSPlotWithLegend::RebuildFlagEntries() {
  m_aFlagEntries.clear();
  // Each entry takes the state of its last object: set once per entry, as
  // every setting reaches all the objects of its label.
  std::vector<bool> shown;
  MPlotTimeSeriesWithCommonData& lower = *m_apPanes[PANE_LOWER];
  for (std::size_t i = 0; i < lower.GetSeriesCount(); ++i) {
    const ui::CDataColumnMarkup* pMarkup = lower.GetColumnMarkupConst(i);
    if (pMarkup == nullptr) {
      continue;
    }
    for (const ui::CDataColumnMarkup::CDataColumnMarkupObject& object : pMarkup->GetObjects()) {
      const auto it = std::find_if(m_aFlagEntries.begin(), m_aFlagEntries.end(),
                                   [&](const CTriplePlotLegend::SFlagEntry& e) { return e.m_sText == object.m_strLabel; });
      // Taken before push_back, which may invalidate the iterator. For a new label the distance
      // equals the old size, which is the index the new entry gets.
      std::size_t entry = static_cast<std::size_t>(it - m_aFlagEntries.begin());
      if (it == m_aFlagEntries.end()) {
        m_aFlagEntries.push_back({object.m_strLabel, object.m_crPrimary});
        shown.push_back(false);
      }
      shown[entry] = object.m_bShown;
    }
  }
  for (std::size_t entry = 0; entry < shown.size(); ++entry) {
    SetFlagVisible(entry, shown[entry]);
  }
  m_legend.SetFlagEntries(m_aFlagEntries);
  m_legend.CreateRowControls();
}

// An entry is an index into m_aFlagEntries, valid only until the next rebuild; the panes are
// addressed by the label's text instead.
void CTripleTSPlotWithLegend::SetFlagVisible(std::size_t entry, bool shown) {
  if (entry >= m_aFlagEntries.size()) {
    return;
  }
  const platform::CWaitCursor wait;
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->ShowColumnMarkup(m_aFlagEntries[entry].m_sText, shown);
  }
  m_legend.SetFlagEntryShown(static_cast<int>(entry), shown);
}

// A channel out of range leaves the mark-ups as they are, but the flag entries are rebuilt in
// either case.
void CTripleTSPlotWithLegend::SetSeriesMarkup(std::uint64_t channel, const ui::CDataColumnMarkup& markup) {
  if (channel < GetChannelCount() && channel < m_data.m_aMarkups.size()) {
    m_data.m_aMarkups[channel] = markup;
  }
  RebuildFlagEntries();
}

void CTripleTSPlotWithLegend::BringSeriesToFront(const std::vector<std::uint64_t>& channels) {
  for (const std::uint64_t channel : channels) {
    for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
      pPane->BringSeriesToFront(channel);
    }
  }
  update();
}

// ---- Layout ----

void CTripleTSPlotWithLegend::RecalcLayout() {
  const int left = 0;
  const int top = 0;
  // The floors of 100 and 75 keep the coordinates below usable while the widget is still tiny.
  const int right = std::max(width(), left + 100);
  const int bottom = std::max(height(), top + 75);
  // The legend gets the width it asks for, up to a quarter of the widget. At width 1000 and a
  // request of 300 it gets 250: x becomes 734, the panes span 0 to 734 and the legend 750 to 1000,
  // with a gap of 16.
  const int legendWidth = std::min(m_legend.GetRequiredWidth(), width() / 4);
  const int x = legendWidth > 0 ? right - 16 - legendWidth : right - 16;
  m_legend.setGeometry(x + 16, top, legendWidth, bottom - top);
  std::vector<int> showing;
  for (int pane = 0; pane < kPanes; ++pane) {
    if (m_anShownCounts[pane] > 0) {
      showing.push_back(pane);
    }
  }
  // With no channel drawn anywhere the lower pane takes the whole height, which gives the hint set
  // in ReadShownCounts a place to appear.
  if (showing.empty()) {
    showing.push_back(PANE_LOWER);
  }
  const int height = bottom - top;
  std::array<std::pair<int, int>, kPanes> spans{};
  // A pane that shows nothing keeps this span of zero height at the bottom edge.
  spans.fill({bottom, bottom});
  // The middle pane takes the rounding remainder: a height of 601 gives 0 to 200, 200 to 401 and
  // 401 to 601.
  if (showing.size() == 3) {
    spans[0] = {top, top + height / 3};
    spans[1] = {top + height / 3, bottom - height / 3};
    spans[2] = {bottom - height / 3, bottom};
  } else if (showing.size() == 2) {
    spans[static_cast<std::size_t>(showing[0])] = {top, (top + bottom) / 2};
    spans[static_cast<std::size_t>(showing[1])] = {(top + bottom) / 2, bottom};
  } else {
    spans[static_cast<std::size_t>(showing[0])] = {top, bottom};
  }
  // The lowest showing pane alone carries the time axis and the zone text, on behalf of those
  // above it.
  const int lowest = showing.back();
  // Read from the lower pane even when it is not showing, because each channel is added to all
  // three panes.
  const std::string zone = date_time_functions::GetTimeZoneText(
      m_apPanes[PANE_LOWER]->GetDataRange().GetStart().m_oiUTCOffsetMinutes, false);
  // The panes share their margins: a pane laid out before the others
  // measured their labels is laid out again only if the shared margins
  // moved after it.
  std::array<std::array<int, 3>, kPanes> margins{};
  const auto sharedMargins = [](const MPlotTimeSeriesWithCommonData& p) {
    return std::array<int, 3>{p.GetLeftMargin(), p.GetRightMargin(), p.GetLegendWidth()};
  };
  for (int pane = 0; pane < kPanes; ++pane) {
    MPlotTimeSeriesWithCommonData& p = *m_apPanes[pane];
    const bool isLowest = pane == lowest;
    p.SetHideAxes(!isLowest, false);
    p.GetRectangularSettings().m_astrDefaultTexts[TEXT_CORNER_BOTTOM_RIGHT] = isLowest ? zone : std::string();
    // Only the topmost showing pane keeps its title; a pane with a showing one above it hides its
    // own.
    p.SetTitleHidden(std::any_of(showing.begin(), showing.end(), [pane](int s) { return s < pane; }));
    p.setGeometry(left, spans[pane].first, x - left, spans[pane].second - spans[pane].first);
    p.UpdatePlotSize();
    // Remembers the margins this pane was laid out with, for the comparison in the second pass.
    margins[static_cast<std::size_t>(pane)] = sharedMargins(p);
  }
  for (int pane = 0; pane < kPanes; ++pane) {
    MPlotTimeSeriesWithCommonData& p = *m_apPanes[pane];
    if (sharedMargins(p) != margins[static_cast<std::size_t>(pane)]) {
      p.UpdateLayout();
    }
  }
}

void CTripleTSPlotWithLegend::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  RecalcLayout();
  update();
}

void CTripleTSPlotWithLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The background goes first, as the legend's decorations are drawn over it on this same widget.
  painter.fillRect(rect(), palette().color(QPalette::Button));
  platform::CDrawContext dc(painter);
  m_legend.DrawDecorations(dc, *this);
}

// ---- View ----

bool CTripleTSPlotWithLegend::ZoomToSpan(std::int64_t spanTicks) {
  // The anchor is settled before any pane zooms, so that all three zoom around the same range.
  CDateRange anchor = m_apPanes[PANE_LOWER]->GetViewRange();
  for (const MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    if (pPane->IsSelectionShown()) {
      anchor = pPane->m_drSelection;
      break;
    }
  }
  bool all = true;
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    // The call stands left of && so that it runs for each pane, even after an earlier one returned
    // false.
    all = pPane->ZoomToDuration(spanTicks, false, anchor) && all;
  }
  return all;
}

CDateRange CTripleTSPlotWithLegend::GetMarkedRange() const {
  for (const MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    if (pPane->IsSelectionShown()) {
      return pPane->m_drSelection;
    }
  }
  // With no selection shown in any pane, this returns whatever range the lower pane still holds.
  return m_apPanes[PANE_LOWER]->m_drSelection;
}

// The ranges of all panes are reset first, so the new one stands in a single pane. The list starts
// from the bottom: with all three showing, k = 0 is the lower pane, 1 the middle and 2 the upper.
void CTripleTSPlotWithLegend::SetMarkedRange(const CDateRange& range, std::int32_t& randomState) {
  std::vector<int> showing;
  for (const int pane : {PANE_LOWER, PANE_MIDDLE, PANE_UPPER}) {
    if (m_anShownCounts[pane] > 0) {
      showing.push_back(pane);
    }
  }
  if (showing.empty()) {
    // Keeps the list from being empty, which would make the upper bound of the random index -1.
    showing.push_back(PANE_LOWER);
  }
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->SetMarkedDateRange(CDateRange());
  }
  const std::int32_t k = utilities::GetRandomInteger(0, static_cast<std::int32_t>(showing.size()) - 1, randomState);
  m_apPanes[showing[static_cast<std::size_t>(k)]]->SetMarkedDateRange(range);
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->update();
  }
}

std::int64_t CTripleTSPlotWithLegend::GetStepIndex(const SDateTime& t) const {
  const MPlotTimeSeriesWithCommonData& lower = *m_apPanes[PANE_LOWER];
  const std::int64_t step = lower.GetScrollStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
  // A step of zero or less gives index 0 instead of a division by zero. The result is cut toward
  // zero, so a time half a step before the start also gives 0.
  return step > 0 ? date_time_functions::GetDifference(t, lower.GetDataRange().GetStart()) / step : 0;
}

// ---- Visibility ----

void CTripleTSPlotWithLegend::SetChannelVisible(int pane, std::uint64_t channel, bool shown, bool report) {
  {
    // The inner scope ends the wait cursor before the frame's callbacks run. Layout and legend
    // boxes are left to the caller, which can then change many channels and lay out once.
    const platform::CWaitCursor wait;
    MPlotTimeSeriesWithCommonData& p = *m_apPanes[pane];
    p.SetSeriesVisible(channel, shown);
    p.Refresh();
    p.UpdateLayout();
    for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
      pPane->update();
    }
  }
  OnChannelVisibilityChanged(channel, shown, report);
}

// Keeps m_aShownChannels as the channels drawn in at least one pane, and calls the frame only when
// a channel enters or leaves that list. A channel drawn in the upper and lower panes stays listed
// when the upper one hides it, and leaves once the lower one does too.
void CTripleTSPlotWithLegend::OnChannelVisibilityChanged(std::uint64_t channel, bool shown, bool report) {
  const auto it = std::find(m_aShownChannels.begin(), m_aShownChannels.end(), channel);
  if (shown) {
    if (it == m_aShownChannels.end()) {
      m_aShownChannels.push_back(channel);
      if (m_pCallback != nullptr) {
        m_pCallback->OnSeriesShown(channel);
      }
    }
  } else {
    // The panes have to hold their new state by now, as this reads it from them and not from the
    // arguments.
    const bool hiddenEverywhere = std::none_of(m_apPanes.begin(), m_apPanes.end(), [channel](const auto* pPane) {
      return channel < pPane->GetSeries().size() && pPane->GetSeries()[channel].bShown;
    });
    if (hiddenEverywhere && it != m_aShownChannels.end()) {
      // OnSeriesHiding runs while the channel is still listed, OnSeriesHidden after it is gone.
      // The first must not change the list, because the iterator is used right after it.
      if (m_pCallback != nullptr) {
        m_pCallback->OnSeriesHiding(channel);
      }
      m_aShownChannels.erase(it);
      if (m_pCallback != nullptr) {
        m_pCallback->OnSeriesHidden(channel);
      }
    }
  }
  ReadShownCounts();
  // Callers that change several channels pass false and update the buttons once at the end.
  if (report) {
    UpdateLegendButtons();
  }
}

void CTripleTSPlotWithLegend::SyncLegendShownLists() {
  for (int pane = 0; pane < kPanes; ++pane) {
    const std::vector<std::size_t>& order = m_apPanes[pane]->GetShownOrder();
    m_legend.SetShownList(pane, std::vector<std::uint64_t>(order.begin(), order.end()));
    m_legend.SyncCheckBoxes();
  }
}

MPlotTripleTSVisibilitySettings CTripleTSPlotWithLegend::GetVisibilitySettings() const {
  MPlotTripleTSVisibilitySettings settings;
  settings.m_top = m_apPanes[PANE_UPPER]->GetVisibilitySettings();
  settings.m_middle = m_apPanes[PANE_MIDDLE]->GetVisibilitySettings();
  settings.m_bottom = m_apPanes[PANE_LOWER]->GetVisibilitySettings();
  const std::vector<int>& shownFlags = m_legend.GetShownFlags();
  for (std::size_t k = 0; k < m_aFlagEntries.size(); ++k) {
    // Stored by label and not by index, as a rebuild may give the same flag another position.
    settings.m_commonSeries.m_shown[m_aFlagEntries[k].m_sText] =
        std::find(shownFlags.begin(), shownFlags.end(), static_cast<int>(k)) != shownFlags.end();
  }
  return settings;
}

void CTripleTSPlotWithLegend::ApplyVisibilitySettings(const MPlotTripleTSVisibilitySettings& settings) {
  // The entries have to match the current mark-ups before the settings are looked up by their
  // labels.
  RebuildFlagEntries();
  for (std::size_t k = 0; k < m_aFlagEntries.size(); ++k) {
    // A flag the settings do not know keeps the state it has, instead of counting as hidden.
    if (settings.m_commonSeries.HasEntry(m_aFlagEntries[k].m_sText)) {
      SetFlagVisible(k, settings.m_commonSeries.IsShown(m_aFlagEntries[k].m_sText));
    }
  }
  m_apPanes[PANE_UPPER]->ApplyVisibilitySettings(settings.m_top);
  m_apPanes[PANE_MIDDLE]->ApplyVisibilitySettings(settings.m_middle);
  m_apPanes[PANE_LOWER]->ApplyVisibilitySettings(settings.m_bottom);
  // Ranges and drawing data for what the panes show now; the layout below
  // places them.
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    // Layout is held back during the refresh, as the panes get their final sizes only in
    // RecalcLayout below.
    pPane->SuspendLayout(true);
    pPane->Refresh();
    pPane->SuspendLayout(false);
  }
  ReadShownCounts();
  for (const MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    for (const std::size_t channel : pPane->GetShownOrder()) {
      // A channel drawn in several panes is listed once. The frame gets no OnSeriesShown call for
      // channels added here.
      if (std::find(m_aShownChannels.begin(), m_aShownChannels.end(), channel) == m_aShownChannels.end()) {
        m_aShownChannels.push_back(channel);
      }
    }
  }
  SyncLegendShownLists();
  m_legend.UpdateCategoryStates();
  RecalcLayout();
  m_legend.Layout();
  m_legend.update();
  update();
}

CSettingsGroupTripleTimeSeriesPlot CTripleTSPlotWithLegend::GetSettingsGroup() const {
  CSettingsGroupTripleTimeSeriesPlot group;
  group.m_Top = m_apPanes[PANE_UPPER]->GetTimeSeriesSettingsGroup();
  group.m_Middle = m_apPanes[PANE_MIDDLE]->GetTimeSeriesSettingsGroup();
  group.m_Bottom = m_apPanes[PANE_LOWER]->GetTimeSeriesSettingsGroup();
  return group;
}

// Position in the list is the channel number, for the panes and the legend alike.
void CTripleTSPlotWithLegend::SetChannelColours(const std::vector<platform::ColorRef>& colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
      pPane->SetSeriesAutoColor(i, colours[i], true);
    }
    m_legend.SetChannelColor(i, colours[i]);
  }
  update();
}

void CTripleTSPlotWithLegend::SetShadedRanges(const std::vector<CDateRange>& ranges,
                                              const std::vector<platform::ColorRef>& colours) {
  // Range and colour are paired by position, so lists of unequal length leave the panes unchanged.
  if (ranges.size() != colours.size()) {
    return;
  }
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->m_aHighlightedRanges = ranges;
    pPane->m_aHighlightColors = colours;
    pPane->m_bShowDateRangeBands = true;
  }
}

void CTripleTSPlotWithLegend::AddAxisTitleForUnits(const std::string& units, const std::string& title) {
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->AddUnitTitle(units, title);
  }
}

void CTripleTSPlotWithLegend::UpdateLegendButtons() {
  const std::size_t channels = GetChannelCount();
  for (std::size_t i = 0; i < channels; ++i) {
    // An unchecked heading disables the channel's label and its boxes in all three panes, whatever
    // the panes could show.
    const bool underChecked = m_legend.IsChannelHeadingChecked(i);
    for (int pane = 0; pane < kPanes; ++pane) {
      m_legend.SetRowBoxEnabled(i, pane, underChecked && m_apPanes[pane]->CanShowSeries(i));
    }
    m_legend.SetRowLabelEnabled(i, underChecked);
  }
  for (std::size_t c = 0; c < m_legend.GetCategoryCount(); ++c) {
    for (int pane = 0; pane < kPanes; ++pane) {
      bool all = true;
      for (std::size_t i = 0; i < channels && all; ++i) {
        // Channels of other categories count as passed. If a category holds channels 2 and 5 and
        // the pane cannot show 5, its box is disabled; a category without channels keeps its box
        // enabled.
        all = m_legend.GetChannelCategory(i) != m_legend.GetCategoryID(c) || m_apPanes[pane]->CanShowSeries(i);
      }
      if (ui::CColorButton* pBox = m_legend.GetCategoryBox(c, pane)) {
        pBox->setEnabled(all);
      }
    }
  }
}

void CTripleTSPlotWithLegend::UpdateLegendFromSettings() {
  const MPlotTimeSeriesWithCommonData& lower = *m_apPanes[PANE_LOWER];
  const std::vector<CChannelPropertiesMPlot>& entries = lower.GetCurvilinearSettings().m_channels;
  // Stops at the shorter of the two lists, as the settings may hold fewer entries than there are
  // series.
  for (std::size_t i = 0; i < lower.GetSeriesCount() && i < entries.size(); ++i) {
    if (m_legend.HasChannel(i)) {
      m_legend.SetChannelColor(i, entries[i].GetColor());
      m_legend.SetChannelName(i, entries[i].GetText());
    }
  }
}

// ---- The panes' owner interface ----

void CTripleTSPlotWithLegend::OnPaneSettingsChanged() {
  if (m_pCallback != nullptr) {
    m_pCallback->OnPaneSettingsChanged();
  }
  UpdateLegendFromSettings();
  update();
}

void CTripleTSPlotWithLegend::OnTimeClicked(const SDateTime& stepStart) {
  if (m_pCallback != nullptr) {
    m_pCallback->OnTimeClicked(stepStart);
  }
}

void CTripleTSPlotWithLegend::OnMarkedRangeChanged() {
  if (m_pCallback != nullptr) {
    m_pCallback->OnMarkedRangeChanged();
  }
}

void CTripleTSPlotWithLegend::OnZoomToMarkedRange() {
  if (m_pCallback != nullptr) {
    m_pCallback->OnZoomToMarkedRange();
  }
}

// ---- The legend's owner interface ----

void CTripleTSPlotWithLegend::OnChannelShownInPane(int pane, std::uint64_t channel, bool) {
  MPlotTimeSeriesWithCommonData& p = *m_apPanes[pane];
  if (channel >= p.GetSeriesCount()) {
    return;
  }
  // The pane's own state decides, whatever the legend's box says.
  SetChannelVisible(pane, channel, !p.GetSeries()[channel].bShown, true);
  const std::vector<std::size_t>& order = p.GetShownOrder();
  m_legend.SetShownList(pane, std::vector<std::uint64_t>(order.begin(), order.end()));
  m_legend.SyncCheckBoxes();
  RecalcLayout();
  update();
}

void CTripleTSPlotWithLegend::OnFlagEntryShown(int entry, bool shown) {
  // A negative entry turns into a huge index here, which SetFlagVisible rejects by its range
  // check.
  SetFlagVisible(static_cast<std::size_t>(entry), shown);
  RecalcLayout();
  update();
  for (MPlotTimeSeriesWithCommonData* pPane : m_apPanes) {
    pPane->update();
  }
}

void CTripleTSPlotWithLegend::OnLegendChanged() { update(); }

void CTripleTSPlotWithLegend::OnChannelsShownInPane(int pane, const std::vector<std::uint64_t>& channels,
                                                    const std::vector<bool>& shown) {
  if (channels.size() != shown.size()) {
    return;
  }
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // Channels the pane does not have are skipped, and the rest of the list is still applied.
    if (channels[i] < m_apPanes[pane]->GetSeriesCount()) {
      SetChannelVisible(pane, channels[i], shown[i], false);
    }
  }
  UpdateLegendButtons();
  RecalcLayout();
  update();
}

void CTripleTSPlotWithLegend::OnChannelsShownInAllPanes(const std::vector<std::uint64_t>& channels,
                                                        const std::array<std::vector<bool>, kPanes>& shown) {
  // Each pane's list is read at the channel's position, so all three have to be as long as the
  // channel list.
  if (std::any_of(shown.begin(), shown.end(), [&](const std::vector<bool>& s) { return s.size() != channels.size(); })) {
    return;
  }
  {
    const platform::CWaitCursor wait;
    for (std::size_t i = 0; i < channels.size(); ++i) {
      bool any = false;
      for (int pane = 0; pane < kPanes; ++pane) {
        MPlotTimeSeriesWithCommonData& p = *m_apPanes[pane];
        if (channels[i] < p.GetSeriesCount()) {
          // Sets the panes directly and not through SetChannelVisible, which would report after
          // each pane. A channel moved from the upper pane to the lower would then be reported as
          // hidden and shown again; here it is reported once, after all three panes are set.
          p.SetSeriesVisible(channels[i], shown[pane][i]);
          p.Refresh();
          p.update();
        }
        any = any || shown[pane][i];
      }
      OnChannelVisibilityChanged(channels[i], any, false);
    }
  }
  update();
  UpdateLegendButtons();
  // Follows the loop because OnChannelVisibilityChanged has by then renewed the shown counts the
  // layout depends on.
  RecalcLayout();
  update();
}

}  // namespace plotting
