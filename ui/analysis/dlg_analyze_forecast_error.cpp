/*
 * Lays out a window for comparing true and forecast values from a table of controls, and wires up
 * the frame around it. The constructor builds the controls, finds them again by their IDs to form
 * the rows of the left column, then fits that column and moves the results' captions beside it.
 * Changes of workbook, dataset or filter all end in ReadControlsAndRepaint, which reads the filter
 * panel and repaints without any calculation.
 */
#include "ui/analysis/dlg_analyze_forecast_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {
namespace {

// One row of the table below. The kind picks the widget class; HIDDEN_LABEL makes an ordinary
// label that starts out hidden. Combos and edits ignore m_szText.
struct SControl {
  enum EKind { LABEL, COMBO, CHECK, EDIT, HIDDEN_LABEL };
  int m_nID;
  EKind m_eKind;
  const char* m_szText;
  QRect m_rect;
};

// The template's controls beside the frame's, in pixels.
const SControl kControls[] = {
    {6862, SControl::LABEL, "True values", {10, 8, 120, 18}},
    {3350, SControl::COMBO, "", {10, 56, 220, 24}},
    {4324, SControl::LABEL, "Forecast values", {10, 88, 120, 18}},
    {2964, SControl::COMBO, "", {10, 108, 220, 24}},
    {2962, SControl::COMBO, "", {10, 136, 220, 24}},
    {2854, SControl::LABEL, "Display", {10, 170, 80, 18}},
    {2852, SControl::COMBO, "", {95, 168, 135, 24}},
    {2830, SControl::LABEL, "Direction sensor", {10, 198, 80, 18}},
    {2828, SControl::COMBO, "", {95, 196, 135, 24}},
    {3192, SControl::LABEL, "Sectors", {10, 226, 80, 18}},
    {3188, SControl::COMBO, "", {95, 224, 135, 24}},
    {3976, SControl::LABEL, "Format", {10, 254, 80, 18}},
    {2578, SControl::LABEL, "Bin column", {10, 282, 80, 18}},
    {2576, SControl::COMBO, "", {95, 280, 135, 24}},
    {1814, SControl::CHECK, "Bin width", {10, 310, 80, 20}},
    {1160, SControl::EDIT, "", {95, 308, 60, 24}},
    {1162, SControl::LABEL, "m/s", {160, 310, 40, 18}},
    {4728, SControl::LABEL, "Summary grid", {250, 8, 300, 18}},
    {4414, SControl::LABEL, "Comparison grid", {250, 260, 300, 18}},
    {4400, SControl::HIDDEN_LABEL, "Grid by bin", {250, 280, 300, 18}},
    {4384, SControl::HIDDEN_LABEL, "Grid by direction", {250, 280, 300, 18}},
    {4392, SControl::HIDDEN_LABEL, "Grid by month", {250, 280, 300, 18}},
    {4402, SControl::HIDDEN_LABEL, "Grid by hour of day", {250, 280, 300, 18}},
    {4502, SControl::HIDDEN_LABEL, "Grid distribution of errors", {250, 280, 300, 18}},
    {4476, SControl::HIDDEN_LABEL, "Error details grid", {250, 280, 300, 18}},
};

// The results' captions stand right of the left column, this far from it.
constexpr int kResultsLeft = 250;
// With a fitted column of 215 the captions stay at 250, since 215 + 20 is less; with 260 they move
// to 280.
constexpr int kResultsGap = 20;
// The captions and the choices right of them.
constexpr std::initializer_list<int> kCaptionIDs = {2854, 2830, 3192, 3976, 2578, 1814};
// 3976 and 1814 have no partner here: their choices are the format buttons and the width field,
// which get rows of their own.
constexpr std::initializer_list<int> kChoiceIDs = {2852, 2828, 3188, 2576};
// Under the dataset combo, as wide.
constexpr std::initializer_list<int> kDatasetChoiceIDs = {3350, 2964, 2962};
// Both limits are in m/s, as the field's name in CreateControls says.
constexpr double kNarrowestBin = 0.01;
constexpr double kWidestBin = 100.0;

// The parent owns the new widget. The caller still has to set its ID, place and visibility.
QWidget* MakeControl(const SControl& control, QWidget& parent) {
  const QString text = QString::fromUtf8(control.m_szText);
  switch (control.m_eKind) {
    case SControl::COMBO:
      return new QComboBox(&parent);
    case SControl::CHECK:
      return new QCheckBox(text, &parent);
    case SControl::EDIT:
      return new QLineEdit(&parent);
    case SControl::LABEL:
    case SControl::HIDDEN_LABEL:
      return new QLabel(text, &parent);
  }
  return nullptr;
}

}  // namespace

// The controls must exist before LayoutControls, which looks them up by ID and moves them without
// testing for null.
CDlgAnalyzeForecastError::CDlgAnalyzeForecastError(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_FORECAST_ERROR, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  resize(880, 530);
  LayoutControls();
}

void CDlgAnalyzeForecastError::CreateControls() {
  // This makes the caption and the combo used on the next lines, so it has to come first.
  CreateDatasetCombo();
  // The template shows the combo without its caption.
  m_pDatasetCaption->hide();
  m_pcmbDatasets->setGeometry(10, 28, 220, 24);
  for (const SControl& control : kControls) {
    QWidget* pControl = MakeControl(control, *this);
    // Every later lookup, here and in LayoutControls, goes by this ID.
    SetControlID(*pControl, control.m_nID);
    pControl->setGeometry(control.m_rect);
    pControl->setVisible(control.m_eKind != SControl::HIDDEN_LABEL);
  }
  // Letters, not pictures, in this window.
  CreateFormatSwitch(false);
  m_pradGraphical->setGeometry(95, 252, 40, 20);
  m_pradTabular->setGeometry(140, 252, 40, 20);
  auto* pPlaceholder = new QWidget(this);
  SetControlID(*pPlaceholder, IDC_FILTER_PLACEHOLDER);
  pPlaceholder->setGeometry(10, 340, 230, 180);
  pPlaceholder->hide();

  // Turns IDs into widgets in the given order; it works only for controls the loop above has
  // already made.
  const auto controls = [this](std::initializer_list<int> ids) {
    std::vector<QWidget*> found;
    for (const int nID : ids) {
      found.push_back(FindControl(*this, nID));
    }
    return found;
  };
  std::vector<QWidget*> datasetChoices = controls(kDatasetChoiceIDs);
  // The frame's dataset combo is not in the table, so it is added by pointer to share the row with
  // the other three wide combos.
  datasetChoices.insert(datasetChoices.begin(), m_pcmbDatasets);
  const std::vector<QWidget*> captions = controls(kCaptionIDs);
  m_leftColumn.AddRow({controls({6862})});
  m_leftColumn.AddRow({controls({4324})});
  m_leftColumn.AddRow({datasetChoices});
  // The same list of captions opens this row and the next two, so the combos, the format buttons
  // and the width field are all set against one set of captions.
  m_leftColumn.AddRow({captions, controls(kChoiceIDs)});
  m_leftColumn.AddRow({captions, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({captions, controls({1160}), controls({1162})});
  m_leftColumn.AddRow({{pPlaceholder}});
  // The bin width keeps the number rule, though nothing reads it yet.
  auto* pBinWidth = FindControlAs<QLineEdit>(*this, 1160);
  SetNumberField(*pBinWidth, QStringLiteral("Bin width (m/s)"), kNarrowestBin, kWidestBin, true);
  connect(pBinWidth, &QLineEdit::textEdited, this, [this] { NumberFieldsKeepTheirRules(*this); });
}

// Captions are chosen by their x in the table, not by where they stand now, so repeated calls give
// the same place instead of drifting. Only x changes; y stays as in the table.
void CDlgAnalyzeForecastError::LayoutControls() {
  const int nResultsLeft = std::max(kResultsLeft, FitLeftColumn() + kResultsGap);
  for (const SControl& control : kControls) {
    if (control.m_rect.x() >= kResultsLeft) {
      FindControl(*this, control.m_nID)->move(nResultsLeft, control.m_rect.y());
    }
  }
}

// The combo is refilled before the selection is handled, and the layout comes last because the new
// dataset names can need another column width.
void CDlgAnalyzeForecastError::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  RefillDatasetCombo();
  OnDatasetSelectionChanged();
  LayoutControls();
}

void CDlgAnalyzeForecastError::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  ReadControlsAndRepaint();
}

void CDlgAnalyzeForecastError::OnFilterSettingsChanged() { ReadControlsAndRepaint(); }

// The filter panel may not exist yet, hence the test. QWidget::repaint paints at once, so the wait
// cursor lasts until the window is drawn; update() would only queue the painting.
void CDlgAnalyzeForecastError::ReadControlsAndRepaint() {
  const platform::CWaitCursor wait;
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  repaint();
}

}  // namespace ui
