// The triple plot's loading operations: columns of a workbook, a frame or a
// list turned into graph records, the legend's categories, headings and
// channels, and the hand-over to the panel.
#include <algorithm>
#include <array>
#include <set>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/flags/flag.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/triple_plot_graph_data.h"
#include "engine/history/history_phrases.h"
#include "widgets/utilities/graph_data_object.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CColumnExpression;
using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CWorkbook;

// All three bytes are equal, so the grey is the same whichever order red and blue are stored in.
constexpr platform::ColorRef kGreyedColor = 0xD1D1D1;
const char* const kLoadingTask = "Adding data to time series graph";

// The column groups of the time-series axes, the id being the group's code.
constexpr std::int32_t kLastColumnGroup = 22;

// The category ids are the group codes themselves, 0 to 22 inclusive. AssignTypeCategory returns
// the same codes, which is how a channel finds its category.
void AddTypeCategories(CTriplePlotLegend& legend) {
  for (std::int32_t id = 0; id <= kLastColumnGroup; ++id) {
    legend.AddCategory(aeolyx_engine_lib::modification_texts::GetColumnGroupName(id), id);
  }
}

// Switches on the listed categories and leaves the others as they are. Callers add the categories
// first.
void ShowCategories(CTriplePlotLegend& legend, std::initializer_list<std::int32_t> ids) {
  for (const std::int32_t id : ids) {
    legend.SetCategoryShown(id, true);
  }
}

// The columns of a frame, of any type, in the given order.
std::vector<CDataColumn*> FrameColumns(const CDataFrame& frame, const std::string& datasetID,
                                       aeolyx_engine_lib::EColumnSortOrder order) {
  // Neither visibility nor origin restricts the search; callers differ only in the dataset ID and
  // the order they ask for. The pointers returned are not owned by the caller.
  const CColumnExpression expression(datasetID, {}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                                     aeolyx_engine_lib::EColumnOriginFilter::ANY, order);
  return aeolyx_engine_lib::CColumnFinderDF(&frame).FindColumns(expression);
}

// The frame a dataset shows: resampled onto the step from its reference
// date floored to the step grid, or its own.
const CDataFrame* DatasetFrame(CDataset& dataset, const std::int64_t* pTimeStep,
                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // A missing step and a step of 0 both mean no resampling.
  if (pTimeStep == nullptr || *pTimeStep == 0) {
    return dataset.m_pDataFrame.get();
  }
  // With a step of 10 minutes, a reference date of 12:07 is floored to 12:00. Datasets with
  // different reference dates thus share grid points.
  const aeolyx_engine_lib::CTimeContext grid(
      date_time_functions::FloorToTimeStep(dataset.m_pDataFrame->GetReferenceDate(), *pTimeStep), *pTimeStep);
  return dataset.GetResampledDataFrame(grid, receiver);
}

// The dataset's columns with their colours, as ShowWorkbook and
// UpdateWorkbookFlags walk them.
struct SWorkbookColumn {
  // Not owned; it points into the frame the dataset shows, which may be the resampled one.
  const CDataColumn* m_pColumn;
  platform::ColorRef m_crColor;
  // Kept beside the colour because it also greys the flag marks and keeps the column out of the
  // series brought to front.
  bool m_bGrey;
};

// Calls visit twice for each dataset: first with an empty list and true, then with its columns and
// false. The order of the columns is the channel numbering: ShowWorkbook numbers its series by it
// and UpdateWorkbookFlags counts through it again, so a change of order or of what is skipped must
// hold for both.
template <typename F>
void ForEachWorkbookColumn(const CWorkbook& workbook, const std::int64_t* pTimeStep,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                           const std::string& highlightedID, bool useShades, F&& visit) {
  for (const std::string& id : workbook.GetDatasetIDs(true)) {
    CDataset* pDataset = workbook.GetDataset(id);
    // A dataset that is not found or has no frame gets no visit at all, hence neither a heading
    // nor channel numbers.
    if (pDataset == nullptr) {
      continue;
    }
    const CDataFrame* pFrame = DatasetFrame(*pDataset, pTimeStep, receiver);
    if (pFrame == nullptr) {
      continue;
    }
    const std::vector<CDataColumn*> columns = FrameColumns(*pFrame, id, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
    // Without a highlighted dataset nothing is grey. With one, every other dataset is.
    const bool grey = !highlightedID.empty() && highlightedID != id;
    // The base colour comes from the dataset's own frame even when a resampled one is shown. One
    // shade is requested per column, since shades[k] below is indexed by column.
    const std::vector<std::uint32_t> shades =
        utilities::GetColorShades(pDataset->m_pDataFrame->GetMetadata().m_crColor, columns.size());
    // Announced before its columns, so that a heading can take the index of the dataset's first
    // channel. A dataset without columns is announced too.
    visit(id, std::vector<SWorkbookColumn>{}, true);
    std::vector<SWorkbookColumn> listed;
    for (std::size_t k = 0; k < columns.size(); ++k) {
      // Grey wins over the shades, and the shades win over the column's own display colour.
      const platform::ColorRef color =
          grey ? kGreyedColor
               : useShades ? shades[k] : static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*columns[k]));
      listed.push_back({columns[k], color, grey});
    }
    visit(id, listed, false);
  }
}

}  // namespace

std::int32_t ColumnTypeToTripleTSChannel(std::int32_t typeCode) {
  return aeolyx_engine_lib::modification_texts::GetColumnGroupOfMeasurementType(typeCode);
}

std::int32_t AssignTypeCategory(std::int32_t type, std::int32_t subtype) {
  // Only subtype 1 is sorted into a category, and group 0 counts as none. Subtype 1 with group 3
  // gives 3; any other subtype gives -1, which AddChannel takes as no category.
  const std::int32_t category = subtype == 1 ? ColumnTypeToTripleTSChannel(type) : 0;
  return category != 0 ? category : -1;
}

// Fills the markup with one entry per flag that has segments in the column. The segments come from
// the column, the flag's definition from its frame, and the colour from the workbook if there is
// one.
void BuildFlagMarkup(const CDataColumn& column, ui::CDataColumnMarkup& markup, bool includeHidden, bool grey) {
  const CDataFrame* pFrame = column.GetDataFrame();
  // Without a frame there are no flag definitions; the markup is left as the caller passed it.
  if (pFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CColumnSegmentChainCollection& chains = column.GetFlaggedSegments();
  const std::set<std::string> ids = chains.GetFlagIDs();
  markup.Clear(ids.size());
  const CDataset* pDataset = pFrame->GetDataset();
  const CWorkbook* pWorkbook = pDataset != nullptr ? pDataset->m_pWorkbook : nullptr;
  for (const std::string& id : ids) {
    const std::vector<aeolyx_engine_lib::CFlag>& flags = pFrame->GetFlagManager().GetFlagList();
    const auto flag = std::find_if(flags.begin(), flags.end(), [&id](const aeolyx_engine_lib::CFlag& f) {
      // The column's segments and the frame's flag list may spell an ID with different capitals,
      // so case is ignored.
      return utilities::AreEqualIgnoringCase(f.m_sFlagID, id);
    });
    const aeolyx_engine_lib::CSegmentChain* pChain = chains.FindChain(id);
    // Segments whose flag the frame does not define are left out, as there is no colour or display
    // setting for them.
    if (flag == flags.end() || pChain == nullptr) {
      continue;
    }
    // This setting is read from the frame's flag even where the colour comes from the workbook.
    if (!flag->m_bDisplayInTimeSeriesGraphs && !includeHidden) {
      continue;
    }
    platform::ColorRef color = flag->m_iColor;
    if (pWorkbook != nullptr) {
      const std::vector<aeolyx_engine_lib::CFlag> byID = aeolyx_engine_lib::CWorkbookQuery(pWorkbook).GetFlagsByID({id});
      // The workbook's colour counts only if exactly one flag has this ID. With none or several
      // the colour is 0, not the frame's.
      color = byID.size() == 1 ? byID.front().m_iColor : 0;
    }
    if (!pChain->IsEmpty()) {
      // The markup gets the flag's real colour and the one to draw with; in a grey dataset only
      // the latter is replaced.
      markup.Add(id, color, grey ? kGreyedColor : color, *pChain);
    }
  }
}

// ---- Loading ----

namespace {

// The column's record with the name and colour given.
void AddChannel(CTriplePlotLegend& legend, ui::CGraphDataObject& graph, const CDataColumn& column,
                const std::string& name, platform::ColorRef color, bool grey) {
  // The legend's channel number is the place the record is about to take in the graph. Each call
  // must therefore append exactly one record, or the legend and the series drift apart.
  const std::uint64_t index = graph.m_aSeries.size();
  ui::SGraphDataSeries record = ui::MakeColumnSeries(column);
  record.m_sLabel = name;
  record.m_crColor = color;
  BuildFlagMarkup(column, record.m_markup, false, grey);
  const std::int32_t category = AssignTypeCategory(column.GetType(), column.GetSubtype());
  // Columns without a category still become channels; they are just not sorted under one.
  if (category >= 0) {
    legend.SetChannelCategory(index, category);
  }
  legend.AddChannel(index, record.m_sLabel, record.m_crColor);
  // Must come last: the move empties the record, and the legend reads its label and colour just
  // before.
  graph.m_aSeries.push_back(std::move(record));
}

// The heading of a frame: its name, and the dataset's ID when it has one.
std::string FrameHeading(const CDataFrame& frame) {
  // A nickname "Run" in dataset "D1" gives "Run (D1)". The text is empty only for a frame with
  // neither a nickname nor a dataset.
  std::string text = frame.GetMetadata().m_sNickname;
  if (const CDataset* pDataset = frame.GetDataset()) {
    text += " (" + pDataset->m_sDatasetID + ")";
  }
  return text;
}

}  // namespace

void CTripleTimeSeriesPlot::FinishLoading(ui::CGraphDataObject& graph, const CSettingsGroupTripleTimeSeriesPlot& kept,
                                          const MPlotTripleTSVisibilitySettings& visibility) {
  // The records go in first, then each pane's earlier settings, and last the refresh that applies
  // the visibility settings. The callers take those earlier settings before they clear the panes.
  m_panel.SetGraphData(graph);
  // The settings' own layouts would be undone by the refresh that follows.
  const std::array<const CSettingsGroupTimeSeriesPlot*, CTripleTSPlotWithLegend::kPanes> groups = {
      &kept.m_Top, &kept.m_Middle, &kept.m_Bottom};
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    MPlotTimeSeriesWithCommonData& p = m_panel.GetPane(pane);
    p.SuspendLayout(true);
    p.ApplyTimeSeriesSettingsGroup(*groups[static_cast<std::size_t>(pane)], true);
    p.SuspendLayout(false);
  }
  m_panel.RefreshPlots(visibility);
}

void CTripleTimeSeriesPlot::ShowWorkbook(const CWorkbook& workbook, const std::int64_t* pTimeStep,
                                         const MPlotTripleTSVisibilitySettings& visibility,
                                         const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                                         const std::string& highlightedID, bool useShades) {
  // The receiver is held weakly, so it may be gone by now; loading then goes on without a status
  // text.
  if (const std::shared_ptr<callbacks::ICallbackReceiver> pReceiver = receiver.lock()) {
    pReceiver->SetStatusText("Constructing time series graph", false);
  }
  // A copy, taken before ClearPanes and the legend's reset, so the user's pane settings outlast
  // the reload. FinishLoading puts them back.
  const CSettingsGroupTripleTimeSeriesPlot kept = m_panel.GetSettingsGroup();
  ClearPanes();
  CTriplePlotLegend& legend = m_panel.GetLegend();
  legend.Reset();
  AddTypeCategories(legend);
  ShowCategories(legend, {2, 3, 4, 5, 1});
  const std::vector<std::string> ids = workbook.GetDatasetIDs(true);
  // With two or more datasets the labels carry the frame's name, as equal column names could not
  // be told apart otherwise.
  const bool withFrameNames = ids.size() >= 2;
  ui::CGraphDataObject graph;
  std::vector<std::uint64_t> front;
  callbacks::CProgressTask task(receiver, kLoadingTask, ids.size(), callbacks::kDefaultProgressIntervalMs);
  ForEachWorkbookColumn(workbook, pTimeStep, receiver, highlightedID, useShades,
                        [&](const std::string& id, const std::vector<SWorkbookColumn>& columns, bool starting) {
                          if (starting) {
                            // The number of series so far is the index of the dataset's first
                            // channel: after a dataset of 4 columns the next heading stands at 4.
                            legend.AddHeading(graph.m_aSeries.size(), id);
                            return;
                          }
                          task.Step();
                          for (const SWorkbookColumn& c : columns) {
                            // Noted before AddChannel appends the record, while the series count
                            // is still this column's index.
                            if (!c.m_bGrey) {
                              front.push_back(graph.m_aSeries.size());
                            }
                            AddChannel(legend, graph, *c.m_pColumn, c.m_pColumn->GetLabel(withFrameNames),
                                       c.m_crColor, c.m_bGrey);
                          }
                        });
  FinishLoading(graph, kept, visibility);
  // Without a highlighted dataset every channel would be in the list, so there is nothing to bring
  // forward.
  if (!highlightedID.empty()) {
    BringSeriesToFront(front);
  }
}

// Walks the workbook as ShowWorkbook did and replaces colours and marks by channel number; the
// data values are not loaded again. If datasets or columns have been added, removed or reordered
// since, the numbers point at other series.
void CTripleTimeSeriesPlot::UpdateWorkbookFlags(const CWorkbook& workbook, const std::int64_t* pTimeStep,
                                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                                                const std::string& highlightedID, bool useShades) {
  std::vector<platform::ColorRef> colours;
  std::vector<std::uint64_t> front;
  ForEachWorkbookColumn(workbook, pTimeStep, receiver, highlightedID, useShades,
                        [&](const std::string&, const std::vector<SWorkbookColumn>& columns, bool) {
                          for (const SWorkbookColumn& c : columns) {
                            // The count of colours gathered so far is the channel number. The
                            // announcing visit has an empty list and so does not advance it.
                            const std::uint64_t channel = colours.size();
                            if (!c.m_bGrey) {
                              front.push_back(channel);
                            }
                            colours.push_back(c.m_crColor);
                            ui::CDataColumnMarkup markup;
                            BuildFlagMarkup(*c.m_pColumn, markup, false, c.m_bGrey);
                            m_panel.SetSeriesMarkup(channel, markup);
                          }
                        });
  // Set in one go after the walk, since the list must hold one colour per channel, in channel
  // order.
  m_panel.SetChannelColours(colours);
  if (!highlightedID.empty()) {
    BringSeriesToFront(front);
  }
}

void CTripleTimeSeriesPlot::ShowDataFrame(const CDataFrame& frame, const MPlotTripleTSVisibilitySettings& visibility,
                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, bool addHeading) {
  // Taken before the panes are cleared, as in ShowWorkbook.
  const CSettingsGroupTripleTimeSeriesPlot kept = m_panel.GetSettingsGroup();
  ClearPanes();
  CTriplePlotLegend& legend = m_panel.GetLegend();
  legend.ClearChannels();
  AddTypeCategories(legend);
  ShowCategories(legend, {1, 2, 3, 4});
  if (addHeading) {
    const std::string text = FrameHeading(frame);
    if (!text.empty()) {
      // Index 0, because no series has been added yet: the heading stands above all of them.
      legend.AddHeading(0, text);
    }
  }
  ui::CGraphDataObject graph;
  // The columns keep the frame's own order here, whereas a workbook's come in display order.
  const std::vector<CDataColumn*> columns = FrameColumns(frame, {}, aeolyx_engine_lib::EColumnSortOrder::NONE);
  callbacks::CProgressTask task(receiver, kLoadingTask, columns.size(), 0);
  for (const CDataColumn* pColumn : columns) {
    AddChannel(legend, graph, *pColumn, pColumn->GetLabel(false),
               static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pColumn)), false);
    task.Step();
  }
  FinishLoading(graph, kept, visibility);
  m_panel.RefreshPlots();
  // The bar's range and the zoom buttons depend on the data, so they are set only once it has been
  // loaded.
  UpdateScrollBar();
}

void CTripleTimeSeriesPlot::LoadColumnList(const std::vector<SNamedColumn>& columns,
                                           const MPlotTripleTSVisibilitySettings& visibility, bool addCategories) {
  // Returns before anything is cleared: an empty list leaves the present plot as it is and the
  // owner hears nothing.
  if (columns.empty()) {
    return;
  }
  const CSettingsGroupTripleTimeSeriesPlot kept = m_panel.GetSettingsGroup();
  ClearPanes();
  CTriplePlotLegend& legend = m_panel.GetLegend();
  legend.ClearChannels();
  if (addCategories) {
    AddTypeCategories(legend);
    ShowCategories(legend, {1, 2, 3, 4});
  }
  ui::CGraphDataObject graph;
  // A heading is added where the frame's nickname changes, so the order of the list matters.
  // Columns from frames A, A, B, A get headings at 0, 2 and 3, and neighbouring frames with the
  // same nickname share one.
  std::string group;
  for (const SNamedColumn& named : columns) {
    const CDataFrame* pFrame = named.m_pColumn->GetDataFrame();
    const std::string text = pFrame != nullptr ? pFrame->GetMetadata().m_sNickname : std::string();
    if (text != group) {
      legend.AddHeading(graph.m_aSeries.size(), FrameHeading(*pFrame));
      group = text;
    }
    // Never greyed, as a list has no highlighted dataset; name and colour are used as the caller
    // gave them.
    AddChannel(legend, graph, *named.m_pColumn, named.m_sName, named.m_crColor, false);
  }
  FinishLoading(graph, kept, visibility);
}

void CTripleTimeSeriesPlot::MarkChannelsAsMeasured() {
  // Reaches only the channels the panes hold at this moment, so it has to be called after the
  // loading.
  for (int nPane = 0; nPane < CTripleTSPlotWithLegend::kPanes; ++nPane) {
    for (CChannelPropertiesMPlot& channel : m_panel.GetPane(nPane).GetCurvilinearSettings().m_channels) {
      channel.m_bStandsWithoutData = true;
    }
  }
}

void CTripleTimeSeriesPlot::ShowNamedColumns(const std::vector<SNamedColumn>& columns,
                                             const MPlotTripleTSVisibilitySettings& visibility) {
  LoadColumnList(columns, visibility, true);
}

void CTripleTimeSeriesPlot::ShowColumns(const std::vector<const CDataColumn*>& columns,
                                        const MPlotTripleTSVisibilitySettings& visibility, bool addCategories) {
  std::vector<SNamedColumn> named;
  // Labels include the frame's name, since the columns may come from different frames. The list's
  // order becomes the channel order.
  for (const CDataColumn* pColumn : columns) {
    named.push_back({pColumn, pColumn->GetLabel(true),
                     static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pColumn))});
  }
  LoadColumnList(named, visibility, addCategories);
}

// Takes the records as they are: no categories, no headings and no flag marks are added. The
// panes' settings are neither saved nor put back, and the owner gets no OnPanesCleared.
void CTripleTimeSeriesPlot::ShowGraphData(ui::CGraphDataObject& graph) {
  CTriplePlotLegend& legend = m_panel.GetLegend();
  legend.Reset();
  for (std::size_t i = 0; i < graph.m_aSeries.size(); ++i) {
    // Legend channel i must be series i of the graph, as later calls address series by that
    // number.
    legend.AddChannel(i, graph.m_aSeries[i].m_sLabel, graph.m_aSeries[i].m_crColor);
  }
  m_panel.SetGraphData(graph);
  m_panel.RefreshPlots();
  UpdateScrollBar();
}

// The channel is the series' index in the graph last loaded, the same number the legend uses.
void CTripleTimeSeriesPlot::SetSeriesMarkup(std::uint64_t channel, const ui::CDataColumnMarkup& markup) {
  m_panel.SetSeriesMarkup(channel, markup);
}

void CTripleTimeSeriesPlot::BringSeriesToFront(const std::vector<std::uint64_t>& channels) {
  m_panel.BringSeriesToFront(channels);
}

}  // namespace plotting
