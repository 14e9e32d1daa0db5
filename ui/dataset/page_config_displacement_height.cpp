/*
 * Lets the user edit a dataset's displacement height as one constant, as a value per month or as a
 * value per wind direction sector. LoadControls copies the frame's settings into the controls. A
 * change by the user takes the other way: its handler writes to the pending settings, applies
 * them, then redraws the rose and shows the controls that fit the frame's mode. The constant and
 * backup edits are two views of one stored height, and the mode decides which one counts. The
 * lists have to be filled before LoadControls, which selects their entries by item data.
 */
#include "ui/dataset/page_config_displacement_height.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/site/displacement_height_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_displacement_height.h"
#include "plotting/plot_polar_rose.h"
#include "platform/window_message_event.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "ui/dataset/dlg_configure_dataset.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDisplacementHeightSettings;
using EVariation = aeolyx_engine_lib::EDisplacementHeightVariation;

// The most sectors the list offers.
constexpr int kMaxSectors = 72;
// The layout in pixels: the page's margin, the gap between a label and its
// field, the least width of the lists, the backup edit's width and the
// rose's top (the backup row lies above it).
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kFieldWidth = 140;
constexpr int kBackupWidth = 60;
constexpr int kRoseTop = 100;
// The primary direction sensor's entry in the direction list.
constexpr std::int64_t kPrimaryEntry = -3842;
// Red sits in the lowest byte and blue in the highest, so this is a light blue; read as RRGGBB it
// would be pink.
constexpr platform::ColorRef kRoseColor = 0xFFB7B7;  // red 183, green 183, blue 255

// Both list fillers use this test, so "varies by direction" is offered just when the direction
// list has an entry besides the primary one.
bool IsMeanDirection(const aeolyx_engine_lib::CDataColumn& column) {
  return column.GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD) &&
         column.GetSubtype() == static_cast<std::int32_t>(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
}

// Reads the mode the frame holds, not the one selected in the mode list; the two differ until a
// new choice has been applied.
EVariation GetMode(const CDataFrame& frame) { return frame.GetMetadata().m_displacementHeightSettings.m_eVariation; }

}  // namespace

CPageConfigDisplacementHeight::CPageConfigDisplacementHeight(CDlgConfigureDataset& dialog)
    : CPageConfig(dialog, kTemplateID),
      m_pcmbMode(MakeControlWithID<CComboBoxOfIntegers>(this, kModeID)),
      m_pConstantLabel(MakeLabelWithID(this, kConstantLabelID, "Constant displacement height (m)")),
      m_pConstant(MakeControlWithID<QLineEdit>(this, kConstantID)),
      m_pDirectionLabel(MakeLabelWithID(this, kDirectionLabelID, "Direction sensor")),
      m_pcmbDirection(MakeControlWithID<CComboBoxOfIntegers>(this, kDirectionID)),
      m_pSectorsLabel(MakeLabelWithID(this, kSectorsLabelID, "Sectors")),
      m_pcmbSectors(MakeControlWithID<CComboBoxOfSectors>(this, kSectorsID)),
      m_pBackupLabel(MakeLabelWithID(this, kBackupLabelID, "Backup displacement height (m)")),
      m_pBackup(MakeControlWithID<QLineEdit>(this, kBackupID)),
      m_pCalculate(MakeButton(this, kCalculateID, "Calculate")),
      m_pMonthGrid(MakeControlWithID<CGridDisplacementHeightByMonth>(this, kMonthGridID)),
      m_pSectorGrid(MakeControlWithID<CGridDisplacementHeightBySector>(this, kSectorGridID)),
      m_pRose(new plotting::MPlotRose(this)),
      m_pModeLabel(MakeLabelWithID(this, kModeLabelID, "Displacement height")) {
  WriteToLogWithTimeStamp("Constructing displacement height tab");
  setWindowTitle(QStringLiteral("Displacement Height"));
  m_pConstant->setAlignment(Qt::AlignRight);
  SetNumberField(*m_pConstant, m_pConstantLabel->text(), 0.0, 1000.0);
  m_pBackup->setAlignment(Qt::AlignRight);
  // Stays hidden until UpdateControlStates finds the sector mode; with no frame that method
  // returns early and the rose remains hidden.
  m_pRose->hide();
  WriteToLogWithTimeStamp("Finished constructing displacement height tab");
}

bool CPageConfigDisplacementHeight::OnInitDialog() {
  WriteToLogWithTimeStamp("Initializing displacement height tab");
  CPageConfig::OnInitDialog();
  // The three lists and both grids are set up before LoadControls, which needs their entries to
  // select from and their cells to fill.
  FillModeList();
  FillDirectionList();
  m_pcmbSectors->Fill(kMaxSectors, false);
  m_pMonthGrid->CreateGrid();
  m_pMonthGrid->SetEditable(true);
  m_pSectorGrid->CreateGrid();
  m_pSectorGrid->SetEditable(true);
  // The constant field's numbers.
  for (CUltimateGrid* pGrid : {static_cast<CUltimateGrid*>(m_pMonthGrid), static_cast<CUltimateGrid*>(m_pSectorGrid)}) {
    pGrid->SetNumberColumn(-1, {m_pConstantLabel->text(), 0.0, 1000.0});
  }
  // Qt emits activated only for a choice by the user, so filling a list or selecting an entry in
  // code doesn't run these handlers.
  connect(m_pcmbMode, QOverload<int>::of(&QComboBox::activated), this, [this] { OnModeChanged(); });
  connect(m_pcmbDirection, QOverload<int>::of(&QComboBox::activated), this, [this] { OnDirectionChanged(); });
  connect(m_pcmbSectors, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSectorsChanged(); });
  // textEdited, unlike textChanged, isn't emitted by setText, so LoadControls can write the edits
  // without storing the value again. OnCalculate relies on this too and emits the signal itself.
  connect(m_pConstant, &QLineEdit::textEdited, this, [this] { OnValueEdited(m_pConstant); });
  connect(m_pBackup, &QLineEdit::textEdited, this, [this] { OnValueEdited(m_pBackup); });
  connect(m_pCalculate, &QPushButton::clicked, this, [this] { OnCalculate(); });
  LoadControls();
  // After the load: the backup edit gives the rose its ring.
  RedrawRose();
  UpdateControlStates();
  ArrangeControls();
  const char* tip =
      "The height above the surface at which the wind speed profile reaches zero. Aeolyte subtracts this from the "
      "nominal height to calculate effective height.";
  m_ToolTip.AddTool(m_pConstantLabel, tip);
  m_ToolTip.AddTool(m_pConstant, tip);
  WriteToLogWithTimeStamp("Finished initializing displacement height tab");
  return false;
}

// Repeats the steps of OnInitDialog that depend on the frame. The connections aren't made again,
// as each handler would then run twice per change. The sector list is the same for every dataset
// and isn't refilled.
void CPageConfigDisplacementHeight::ReactToDatasetSelection() {
  FillModeList();
  FillDirectionList();
  // The lists are as wide as their new entries.
  ArrangeControls();
  LoadControls();
  RedrawRose();
  UpdateControlStates();
  NoteDatasetSelection();
}

// Rows that share a place are never visible together: the constant row and the direction row have
// the same top, and the month grid covers the area of both.
void CPageConfigDisplacementHeight::ArrangeControls() {
  // The settings at the left under the mode list, each row its label then
  // its field; the backup value right of the mode list, above the rose.
  const int nRowHeight = m_pcmbMode->sizeHint().height();
  int nLabelWidth = 0;
  for (const QLabel* pLabel : {m_pModeLabel, m_pConstantLabel, m_pDirectionLabel, m_pSectorsLabel}) {
    nLabelWidth = std::max(nLabelWidth, pLabel->sizeHint().width());
  }
  const int nFieldLeft = kMargin + nLabelWidth + kGap;
  // The mode and direction lists may need more than the least width, and all fields take the
  // widest so that their right edges line up.
  const int nFieldWidth = std::max({kFieldWidth, m_pcmbMode->sizeHint().width(), m_pcmbDirection->sizeHint().width()});
  const auto placeRow = [&](QWidget* pLabel, QWidget* pField, int nTop) {
    pLabel->setGeometry(kMargin, nTop, nLabelWidth, nRowHeight);
    pField->setGeometry(nFieldLeft, nTop, nFieldWidth, nRowHeight);
  };
  placeRow(m_pModeLabel, m_pcmbMode, kMargin);
  // QRect::bottom() is the last row inside the rectangle, so one is added to get the first free
  // row. With a row height of 24 the mode list covers 8 to 31, this is 32, the next row starts at
  // 42 and the sectors row at 72.
  const int nModeBottom = m_pcmbMode->geometry().bottom() + 1;
  placeRow(m_pConstantLabel, m_pConstant, nModeBottom + 10);
  placeRow(m_pDirectionLabel, m_pcmbDirection, nModeBottom + 10);
  placeRow(m_pSectorsLabel, m_pcmbSectors, nModeBottom + 40);
  const int nModeRight = m_pcmbMode->geometry().right() + 1;
  int nX = nModeRight + kGap;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pBackupLabel, m_pBackup, m_pCalculate}) {
    // A line edit's size hint doesn't follow its number, so the backup edit has a fixed width
    // while the label and button fit their texts.
    const int nWidth = pControl == m_pBackup ? kBackupWidth : pControl->sizeHint().width();
    pControl->setGeometry(nX, nModeBottom + 10, nWidth, nRowHeight);
    nX += nWidth + kGap;
  }
  const int nBottom = height() - 3;
  const auto placeGrid = [&](QWidget* pGrid, int nTop) {
    // A QRect built from two points includes both corners. The max keeps the grid at least one
    // pixel high when the page is shorter than the grid's top; the rose below is guarded in the
    // same way.
    pGrid->setGeometry(QRect(QPoint(kMargin, nTop), QPoint(nModeRight - 1, std::max(nBottom - 1, nTop))));
  };
  placeGrid(m_pMonthGrid, nModeBottom + 2);
  placeGrid(m_pSectorGrid, m_pcmbSectors->geometry().bottom() + 1 + 2);
  m_pRose->setGeometry(QRect(QPoint(nModeRight + 2, kRoseTop), QPoint(std::max(width() - 3, nModeRight + 2),
                                                                       std::max(height() - 3, kRoseTop))));
}

// Without a frame, or without a mean direction column, only the constant and monthly modes are
// offered. Clearing the list loses the selection, which the callers restore through LoadControls.
void CPageConfigDisplacementHeight::FillModeList() {
  const QSignalBlocker blocker(m_pcmbMode);
  m_pcmbMode->clear();
  m_pcmbMode->AddItem("remains constant", static_cast<std::int64_t>(EVariation::CONSTANT));
  m_pcmbMode->AddItem("varies by month", static_cast<std::int64_t>(EVariation::VARIES_BY_MONTH));
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  for (const aeolyx_engine_lib::CDataColumn* pColumn : pFrame->GetColumns()) {
    if (IsMeanDirection(*pColumn)) {
      m_pcmbMode->AddItem("varies by direction", static_cast<std::int64_t>(EVariation::VARIES_BY_SECTOR));
      // One matching column is enough; going on would add the entry again for each further sensor.
      return;
    }
  }
}

void CPageConfigDisplacementHeight::FillDirectionList() {
  const QSignalBlocker blocker(m_pcmbDirection);
  m_pcmbDirection->clear();
  m_asDirectionColumns.clear();
  // Added before the frame check, so the list has this entry even without a dataset. Its negative
  // data can't be mistaken for an index into m_asDirectionColumns.
  m_pcmbDirection->AddItem("<primary>", kPrimaryEntry);
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  for (const aeolyx_engine_lib::CDataColumn* pColumn : pFrame->GetColumns()) {
    if (IsMeanDirection(*pColumn)) {
      // The item data is the index the column's ID is about to get, so the size must be read
      // before push_back. The third sensor gets 2; in the opposite order it would get 3 and point
      // past its own ID.
      m_pcmbDirection->AddItem(pColumn->GetLabel(false), static_cast<std::int64_t>(m_asDirectionColumns.size()));
      m_asDirectionColumns.push_back(pColumn->GetID());
    }
  }
}

// Shows the frame's settings, not the pending ones, so a handler has to apply its change before
// calling this or the old values come back.
void CPageConfigDisplacementHeight::LoadControls() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  // While this is set the change handlers return at once, so a message from a half-loaded page
  // can't overwrite the settings being read.
  m_bLoading = true;
  const CDisplacementHeightSettings& settings = pFrame->GetMetadata().m_displacementHeightSettings;
  // QString::number gives up to six significant digits, which hides float noise: a stored 0.1f
  // shows as 0.1, not 0.100000001.
  m_pConstant->setText(QString::number(settings.m_fHeight));
  m_pBackup->setText(QString::number(settings.m_fHeight));
  {
    const QSignalBlocker blocker(m_pcmbMode);
    m_pcmbMode->SelectItemData(static_cast<std::int64_t>(settings.m_eVariation));
  }
  m_pMonthGrid->SetValues(settings.m_afMonthlyHeights);
  m_pSectorGrid->SetValues(settings.m_afSectorHeights);
  {
    const QSignalBlocker blocker(m_pcmbDirection);
    // The stored column ID is turned back into its list index. An ID that isn't in the list, such
    // as the empty one stored for the primary sensor, selects the primary entry.
    const auto it = std::find(m_asDirectionColumns.begin(), m_asDirectionColumns.end(), settings.m_sDirectionColumnId);
    m_pcmbDirection->SelectItemData(it == m_asDirectionColumns.end() ? kPrimaryEntry
                                                                     : it - m_asDirectionColumns.begin());
  }
  {
    const QSignalBlocker blocker(m_pcmbSectors);
    // The sector count isn't stored on its own here; the number of heights stands for it.
    m_pcmbSectors->SelectItemData(static_cast<std::int64_t>(settings.m_afSectorHeights.size()));
  }
  m_bLoading = false;
}

// Follows the frame's mode, so it must run after a mode change has been applied. Without a frame
// the controls keep their last state.
void CPageConfigDisplacementHeight::UpdateControlStates() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  const EVariation mode = GetMode(*pFrame);
  m_pConstantLabel->setVisible(mode == EVariation::CONSTANT);
  m_pConstant->setVisible(mode == EVariation::CONSTANT);
  m_pConstant->setEnabled(mode != EVariation::VARIES_BY_MONTH);
  m_pMonthGrid->setVisible(mode == EVariation::VARIES_BY_MONTH);
  const bool bBySector = mode == EVariation::VARIES_BY_SECTOR;
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pSectorGrid, m_pDirectionLabel, m_pcmbDirection, m_pSectorsLabel,
                                       m_pcmbSectors, m_pBackupLabel, m_pBackup, m_pCalculate, m_pRose}) {
    pControl->setVisible(bBySector);
  }
}

// Handlers write through this reference and then call ApplyPendingChanges; the page itself reads
// the frame only through const pointers.
CDisplacementHeightSettings& CPageConfigDisplacementHeight::GetPendingSettings() {
  return PendingCopyOfFrame(m_dialog.GetSettings().m_pDisplacementHeightSettings,
                            &aeolyx_engine_lib::SDataFrameMetadata::m_displacementHeightSettings);
}

// An empty ID means the primary sensor. With two listed columns, entries 0 and 1 give their IDs,
// while the primary entry, a missing selection or an index past the end gives the empty string.
std::string CPageConfigDisplacementHeight::GetChosenDirectionColumn() const {
  std::int64_t entry = kPrimaryEntry;
  if (!m_pcmbDirection->GetSelectedItemData(entry) || entry < 0 ||
      static_cast<std::size_t>(entry) >= m_asDirectionColumns.size()) {
    return {};
  }
  return m_asDirectionColumns[static_cast<std::size_t>(entry)];
}

void CPageConfigDisplacementHeight::OnModeChanged() {
  std::int64_t mode = 0;
  if (m_bLoading || !m_pcmbMode->GetSelectedItemData(mode)) {
    return;
  }
  CDisplacementHeightSettings& pending = GetPendingSettings();
  pending.m_eVariation = static_cast<EVariation>(mode);
  // The direction list may show a sensor the settings don't name yet, so entering this mode stores
  // what it shows. The other modes leave the stored column alone.
  if (pending.m_eVariation == EVariation::VARIES_BY_SECTOR) {
    pending.m_sDirectionColumnId = GetChosenDirectionColumn();
  }
  // The three calls after this read the frame, so the change has to be applied first.
  ApplyPendingChanges();
  // The value edit of the new mode shows the stored value.
  LoadControls();
  RedrawRose();
  UpdateControlStates();
}

void CPageConfigDisplacementHeight::OnDirectionChanged() {
  if (m_bLoading) {
    return;
  }
  GetPendingSettings().m_sDirectionColumnId = GetChosenDirectionColumn();
  ApplyPendingChanges();
  RedrawRose();
  UpdateControlStates();
}

void CPageConfigDisplacementHeight::OnSectorsChanged() {
  if (m_bLoading) {
    return;
  }
  CDisplacementHeightSettings& pending = GetPendingSettings();
  const auto sectors = static_cast<std::size_t>(m_pcmbSectors->GetNumberOfSectors());
  if (sectors != pending.m_afSectorHeights.size()) {
    // Heights keep their index, not their angle. Going from 12 to 16 sectors keeps the 12 values
    // and appends four zeros; going back drops the last four.
    pending.m_afSectorHeights.resize(sectors, 0.0f);
  }
  ApplyPendingChanges();
  // The sector grid still shows the old number of heights and is loaded again from the resized
  // list.
  LoadControls();
  RedrawRose();
  UpdateControlStates();
  m_pcmbSectors->setFocus();
}

// Runs at each keystroke and doesn't reload the controls: LoadControls would turn a half-typed
// "1." into "1" under the user's cursor.
void CPageConfigDisplacementHeight::OnValueEdited(QLineEdit* pEdit) {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (m_bLoading || pFrame == nullptr) {
    return;
  }
  // The edit of the frame's mode holds the value; the other one is hidden.
  QLineEdit* pSource = GetMode(*pFrame) == EVariation::VARIES_BY_SECTOR ? m_pBackup : m_pConstant;
  // Both edits feed the same stored height, so a signal from the one that doesn't belong to the
  // mode is dropped, such as the backup edit's in constant mode.
  if (pSource != pEdit) {
    return;
  }
  GetPendingSettings().m_fHeight =
      static_cast<float>(utilities::StringToDouble(pSource->text().toStdString(), false, 0.0));
  ApplyPendingChanges();
  RedrawRose();
  UpdateControlStates();
}

void CPageConfigDisplacementHeight::OnGridCellChanged() {
  if (m_bLoading || m_dialog.GetDataFrame() == nullptr) {
    return;
  }
  // The whole grid of the current mode is copied, not just the changed cell, so the handler
  // needn't know which cell it was.
  CDisplacementHeightSettings& pending = GetPendingSettings();
  if (pending.m_eVariation == EVariation::VARIES_BY_MONTH) {
    for (int nRow = 0; nRow < m_pMonthGrid->GetNumberOfRows(); ++nRow) {
      // Rows beyond the stored values are skipped, so the grid can't write past the end of the
      // list or change its length.
      if (static_cast<std::size_t>(nRow) < pending.m_afMonthlyHeights.size()) {
        pending.m_afMonthlyHeights[static_cast<std::size_t>(nRow)] = m_pMonthGrid->GetCellFloat(0, nRow);
      }
    }
  } else if (pending.m_eVariation == EVariation::VARIES_BY_SECTOR) {
    for (int nRow = 0; nRow < m_pSectorGrid->GetNumberOfRows(); ++nRow) {
      if (static_cast<std::size_t>(nRow) < pending.m_afSectorHeights.size()) {
        pending.m_afSectorHeights[static_cast<std::size_t>(nRow)] = m_pSectorGrid->GetCellFloat(0, nRow);
      }
    }
  }
  ApplyPendingChanges();
  RedrawRose();
  UpdateControlStates();
}

// Takes the sector heights from the frame but the ring's radius from the backup edit's text, so
// after a load or a typed value the edit must be up to date before this runs.
void CPageConfigDisplacementHeight::RedrawRose() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  m_pRose->ClearData();
  m_pRose->AddSeries(pFrame->GetMetadata().m_displacementHeightSettings.m_afSectorHeights, kRoseColor,
                     "Displacement Height", true);
  // back() needs a channel to exist, so the units are set after AddSeries.
  m_pRose->GetRoseSettings().m_channels.back().m_sUnits = 'm';
  m_pRose->GetPolarSettings().m_strTitle = "Displacement Height by Sector";
  m_pRose->GetPolarSettings().m_strRadialUnits = 'm';
  // Without this, the ring of each earlier backup height would stay on the rose beside the new
  // one.
  m_pRose->ClearCustomAxisLabels();
  m_pRose->AddCustomAxisLabel(static_cast<float>(utilities::StringToDouble(m_pBackup->text().toStdString(), false, 0.0)),
                              {});
  // The range is computed once the series and the ring are in place, the layout follows it, and
  // update() queues the repaint.
  m_pRose->RecomputeRadialRange();
  m_pRose->RecalcLayout();
  m_pRose->update();
}

// The grids report edits as window messages wrapped in Qt events. That one message is answered
// here and goes no further; the rest go to the base class.
bool CPageConfigDisplacementHeight::event(QEvent* pEvent) {
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    if (pMessage->GetMessage() == WMU_GRID_CELL_CHANGED) {
      OnGridCellChanged();
      pMessage->SetResult(0);
      return true;
    }
  }
  return CPageConfig::event(pEvent);
}

// Sets the backup height to the mean of the sector heights weighted by how often the wind comes
// from each sector. Heights 2, 4, 0 and 0 with frequencies 0.5, 0.25, 0.25 and 0 give 1 + 1 = 2,
// shown as 2.00.
void CPageConfigDisplacementHeight::OnCalculate() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  const CDisplacementHeightSettings& settings = pFrame->GetMetadata().m_displacementHeightSettings;
  const aeolyx_engine_lib::CDataColumn* pDirection = settings.GetDirectionColumn(*pFrame);
  // Stays zero when there is no direction column, no sector height or no frequency result, and
  // 0.00 then replaces the text in the edit.
  float backup = 0.0f;
  if (pDirection != nullptr && !settings.m_afSectorHeights.empty()) {
    aeolyx_engine_lib::CVizadivaFrequencyBySector frequencies;
    // The sector count is taken from the heights, so that each height has a frequency to pair
    // with.
    if (frequencies.Calculate(*pFrame, pDirection->GetID(), aeolyx_engine_lib::CFilterCriteria(*pFrame),
                              settings.m_afSectorHeights.size())) {
      backup = utilities::GetWeightedMean(settings.m_afSectorHeights, frequencies.GetSectorFrequencies());
    }
  }
  // The stored value is parsed back from this text, so it's the rounded one: a mean of 1.237 is
  // kept as 1.24.
  const QString text = QString::asprintf("%.2f", static_cast<double>(backup));
  // The text is set first because OnValueEdited reads it from the edit, not from the signal. The
  // emit then stores the height just as if the user had typed it.
  m_pBackup->setText(text);
  emit m_pBackup->textEdited(text);
}

}  // namespace ui
