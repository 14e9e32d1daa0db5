// The wind shear window's option column: the direction, sector and bin
// choices, the minimum-speed and displacement rows and the lists of the
// speed and speed deviation columns, stacked under the versus choice.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/wind_shear_choices.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"

namespace ui {
namespace {

// Full-width rows start at x 8 and so end at 258, the same right edge as the combos at 120 with
// width 138. Changing this alone would break that line.
constexpr int kLeftWidth = 250;
constexpr int kGroupGap = 6;
// Both places that fill the sector combo pass this same limit, so a sector count chosen before a
// refill is still on offer after it.
constexpr int kMaxSectors = 36;
// The three limits are the upper ends of the ranges given to the number fields; each range starts
// at 0. Their units are those in the fields' labels: m/s, m and degrees per 100 m.
constexpr double kFastestSpeed = 100.0;
constexpr double kHighestHeight = 10000.0;
constexpr double kSteepestVeer = 360.0;

// The direction combo asks for one type and subtype, while the bin column combo passes a default
// key for columns of every kind. The dataset ID is empty across datasets, but the expression then
// goes unused, because the callers hand RefillColumnCombo a null pointer.
aeolyx_engine_lib::CColumnExpression VisibleColumns(const std::string& datasetID,
                                                    const aeolyx_engine_lib::STypeSubtypeKey& key) {
  return aeolyx_engine_lib::CColumnExpression(datasetID, key, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                              aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// Refills the combo, keeping its choice where it is still offered.
void RefillColumnCombo(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CWorkbook& workbook,
                       const aeolyx_engine_lib::CColumnExpression* pExpression) {
  // The key has to be read before the clear, which takes the selection away with the items.
  const aeolyx_engine_lib::TriKey kept = combo.GetSelectedColumnKey();
  combo.clear();
  if (pExpression == nullptr) {
    // A null expression is how the caller says the choice does not apply; the combo stays empty
    // and the old choice is dropped.
    return;
  }
  combo.FillFromWorkbook(workbook, *pExpression, false);
  // Falls back to the first column when the old one is gone: with B chosen and a new list of A and
  // C, A is selected. The count test leaves an empty list without a selection.
  if (!combo.SelectColumnKey(&workbook, kept) && combo.count() > 0) {
    combo.setCurrentIndex(0);
  }
}

}  // namespace

// Every y given here is a placeholder of 0: ArrangeOptionControls stacks the rows later and keeps
// only x, width and height. The column lists' height of 100 is provisional too, as they are
// resized to the room left. This must run before ConnectOptionControls, which dereferences the
// edits made here.
void CDlgAnalyzeWindShear::CreateOptionControls() {
  m_plblDirection = MakeAnalysisControl<QLabel>(*this, 3424, {8, 0, 110, 20}, "Direction sensor");
  m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_SHEAR_DIRECTION, {120, 0, 138, 24});
  m_plblSectors = MakeAnalysisControl<QLabel>(*this, 3192, {8, 0, 110, 20}, "Direction sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_SHEAR_SECTORS, {120, 0, 138, 24});
  m_plblBinColumn = MakeAnalysisControl<QLabel>(*this, 2578, {8, 0, 110, 20}, "Bin column");
  m_pcmbBinColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_SHEAR_BIN_COLUMN, {120, 0, 138, 24});
  m_pBinHeading = MakeAnalysisControl<cdxCRotBevelLine>(*this, 5046, {8, 0, kLeftWidth, 18}, "Bin settings");
  m_pBinSettings = new CSubdlgBinSettings(this);
  // Set before CreateSubdialog, so the subdialog already has its callback for whatever it reports
  // while its controls are being made.
  m_pBinSettings->m_pCallback = this;
  m_pBinSettings->CreateSubdialog();
  m_pcmbSectors->Fill(kMaxSectors, false);

  m_pchkMinSpeed =
      MakeAnalysisControl<QCheckBox>(*this, IDC_SHEAR_MIN_SPEED_CHECK, {8, 0, 130, 22}, "Require speed above");
  m_pedtMinSpeed = MakeAnalysisControl<CSmartEdit>(*this, IDC_SHEAR_MIN_SPEED, {140, 0, 36, 22});
  m_plblMinSpeedUnits = MakeAnalysisControl<QLabel>(*this, 5512, {8, 0, 130, 20}, "m/s in sensor nearest");
  m_pedtMinSpeedHeight = MakeAnalysisControl<CSmartEdit>(*this, IDC_SHEAR_MIN_SPEED_HEIGHT, {140, 0, 36, 22});
  m_plblMinSpeedHeightUnits = MakeAnalysisControl<QLabel>(*this, 5510, {180, 0, 20, 20}, "m");
  m_pchkDisplacement = MakeAnalysisControl<QCheckBox>(*this, IDC_SHEAR_DISPLACEMENT_CHECK, {8, 0, 190, 22},
                                                      "Set displacement height to (m)");
  m_pedtDisplacement = MakeAnalysisControl<CSmartEdit>(*this, IDC_SHEAR_DISPLACEMENT, {200, 0, 50, 22});

  m_plblTimeSeriesNote =
      MakeAnalysisControl<QLabel>(*this, 6456, {8, 0, kLeftWidth, 20}, "* Using the TS-Mean shear aggregation method");
  m_plblExclude = MakeAnalysisControl<QLabel>(*this, 6951, {8, 0, kLeftWidth, 20}, "Exclude time steps in which:");
  m_pchkMaxVeer = MakeAnalysisControl<QCheckBox>(*this, IDC_SHEAR_MAX_VEER_CHECK, {8, 0, 190, 22},
                                                 "Wind veer rate exceeds (\u00B0/100m)");
  m_pedtMaxVeer = MakeAnalysisControl<CSmartEdit>(*this, IDC_SHEAR_MAX_VEER, {200, 0, 50, 22});
  m_pchkEverySensor = MakeAnalysisControl<QCheckBox>(*this, IDC_SHEAR_EVERY_SENSOR_CHECK, {8, 0, 190, 22},
                                                     "Wind speed is less than (m/s)");
  m_pedtEverySensor = MakeAnalysisControl<CSmartEdit>(*this, IDC_SHEAR_EVERY_SENSOR_MIN_SPEED, {200, 0, 50, 22});
  m_pCombinationsHeading =
      MakeAnalysisControl<cdxCRotBevelLine>(*this, 5242, {8, 0, kLeftWidth, 18}, "Speed column combinations");
  m_pchkSelectAllCombinations = MakeSelectAllBox(this, IDC_SHEAR_SELECT_ALL_COMBINATIONS);
  m_pchkSelectAllCombinations->setGeometry(8, 0, kLeftWidth, 20);
  m_plstCombinations =
      MakeAnalysisControl<CCheckboxListOfColumnArrays>(*this, IDC_SHEAR_COMBINATIONS, {8, 0, kLeftWidth, 100});
  m_pchkAbsoluteVeer = MakeAnalysisControl<QCheckBox>(*this, IDC_SHEAR_ABSOLUTE_VEER, {8, 0, kLeftWidth, 22},
                                                      "Plot absolute value of veer");
  m_plblPlottedPoints = MakeAnalysisControl<QLabel>(*this, IDC_SHEAR_PLOTTED_POINTS, {8, 0, kLeftWidth, 20});
  m_pSpeedHeading = MakeAnalysisControl<cdxCRotBevelLine>(*this, 5246, {8, 0, kLeftWidth, 18},
                                                          "Speed columns to use in calculations");
  m_pchkSelectAllSpeed = MakeSelectAllBox(this, IDC_SHEAR_SELECT_ALL_SPEED);
  m_pchkSelectAllSpeed->setGeometry(8, 0, kLeftWidth, 20);
  m_plstSpeed = MakeAnalysisControl<CCheckboxListOfColumns>(*this, IDC_SHEAR_SPEED_COLUMNS, {8, 0, kLeftWidth, 100});
  m_pSpeedSDHeading = MakeAnalysisControl<cdxCRotBevelLine>(*this, 5248, {8, 0, kLeftWidth, 18},
                                                            "Speed SD columns to use in calculations");
  m_pchkSelectAllSpeedSD = MakeSelectAllBox(this, IDC_SHEAR_SELECT_ALL_SPEED_SD);
  m_pchkSelectAllSpeedSD->setGeometry(8, 0, kLeftWidth, 20);
  m_pDirectionHeading = MakeAnalysisControl<cdxCRotBevelLine>(*this, 5098, {8, 0, kLeftWidth, 18},
                                                              "Direction columns to use in calculations");
  m_pchkSelectAllDirection = MakeSelectAllBox(this, IDC_SHEAR_SELECT_ALL_DIRECTION);
  m_pchkSelectAllDirection->setGeometry(8, 0, kLeftWidth, 20);
  m_plstDirection =
      MakeAnalysisControl<CCheckboxListOfColumns>(*this, IDC_SHEAR_DIRECTION_COLUMNS, {8, 0, kLeftWidth, 100});
  m_plblWeighting = MakeAnalysisControl<QLabel>(*this, 7052, {8, 0, kLeftWidth, 34},
                                                "Calculate vector mean for each direction sensor using:");
  m_plblWeighting->setWordWrap(true);
  // The order here fixes the meaning of each index in m_apradWeighting, which the layout also uses
  // to stack the buttons from top to bottom.
  const std::array<std::pair<int, const char*>, 3> weightings{
      {{IDC_SHEAR_WEIGHT_ASSOCIATED, "its associated speed sensor"},
       {IDC_SHEAR_WEIGHT_PRIMARY, "primary speed sensor"},
       {IDC_SHEAR_WEIGHT_NONE, "unit vectors"}}};
  // Qt makes radio buttons under one parent exclude each other unless they are grouped. The group
  // confines that to the three weightings, so picking one does not clear another set of radio
  // buttons in the window, such as the law or the format.
  auto* pWeightingGroup = new QButtonGroup(this);
  for (std::size_t n = 0; n < weightings.size(); ++n) {
    // Indented by 12 under the label and narrowed by as much, so the right edge stays at 20 + 238
    // = 258.
    m_apradWeighting[n] = MakeAnalysisControl<QRadioButton>(*this, weightings[n].first, {20, 0, kLeftWidth - 12, 22},
                                                            weightings[n].second);
    pWeightingGroup->addButton(m_apradWeighting[n]);
  }
  m_plstSpeedSD =
      MakeAnalysisControl<CCheckboxListOfColumns>(*this, IDC_SHEAR_SPEED_SD_COLUMNS, {8, 0, kLeftWidth, 100});
}

// Choices made by clicking pass true to Recalculate and typed text passes false. The signals are
// picked by whether code can raise them: activated, clicked and textEdited come only from the
// user, but itemChanged also follows changes made by code.
void CDlgAnalyzeWindShear::ConnectOptionControls() {
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pcmbDirection, m_pcmbSectors, m_pcmbBinColumn}) {
    // Refilling or reselecting in code does not emit activated, so FillColumnChoices can rebuild
    // these combos without starting a recalculation for each. The pointer is captured by value
    // because the loop variable is gone when the signal arrives.
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      Recalculate(true);
      pCombo->setFocus();
    });
  }
  for (QCheckBox* pCheck : {m_pchkMinSpeed, m_pchkDisplacement, m_pchkMaxVeer, m_pchkEverySensor, m_pchkAbsoluteVeer}) {
    connect(pCheck, &QCheckBox::clicked, this, [this] { Recalculate(true); });
  }
  // Typing recalculates without rewriting what is being typed; a text that
  // is no number in its field's range recalculates nothing and says why.
  SetNumberField(*m_pedtMinSpeed, QStringLiteral("Require speed above (m/s)"), 0.0, kFastestSpeed);
  SetNumberField(*m_pedtMinSpeedHeight, QStringLiteral("Sensor nearest (m)"), 0.0, kHighestHeight);
  SetNumberField(*m_pedtDisplacement, QStringLiteral("Displacement height (m)"), 0.0, kHighestHeight);
  SetNumberField(*m_pedtMaxVeer, QStringLiteral("Wind veer rate exceeds (\u00B0/100m)"), 0.0, kSteepestVeer);
  SetNumberField(*m_pedtEverySensor, QStringLiteral("Wind speed is less than (m/s)"), 0.0, kFastestSpeed);
  for (CSmartEdit* pEdit :
       {m_pedtMinSpeed, m_pedtMinSpeedHeight, m_pedtDisplacement, m_pedtMaxVeer, m_pedtEverySensor}) {
    // Checks at each keystroke, for the message alone; the result is not used here. Recalculating
    // is left to the change handler below, which checks again.
    connect(pEdit, &QLineEdit::textEdited, this, [this] { NumberFieldsKeepTheirRules(*this); });
    pEdit->SetChangeHandler([this, pEdit] {
      // The flag is tested first, so text written by the window itself neither runs the check nor
      // recalculates. The check takes the whole dialog, not just the edit that changed.
      if (m_bUpdatingControls || !NumberFieldsKeepTheirRules(*this)) {
        return;
      }
      Recalculate(false);
      // Gives the focus back to the edit after the recalculation, so that typing can go on.
      pEdit->setFocus();
    });
  }
  for (QRadioButton* pRadio : m_apradWeighting) {
    connect(pRadio, &QRadioButton::clicked, this, [this] { Recalculate(true); });
  }
  // The speed columns make the combinations offered.
  const auto onSpeedColumns = [this] {
    // itemChanged is also emitted when code fills or ticks the list. Without this test, filling
    // the list during an update would start the whole chain again.
    if (m_bUpdatingControls) {
      return;
    }
    // The order matters: the combinations are built from the speed columns in the settings, not
    // from the ticks in the list, so the settings must be brought up to date first. The
    // recalculation comes last, to work with the new combinations.
    UpdateData(true);
    FillColumnCombinationsList();
    Recalculate(true);
  };
  connect(m_plstSpeed, &QListWidget::itemChanged, this, onSpeedColumns);
  // The handler is captured by copy, since the local lambda ends with this method while the
  // connection lives on.
  connect(m_pchkSelectAllSpeed, &QCheckBox::clicked, this, [this, onSpeedColumns] {
    ToggleAllEnabledItems(*m_plstSpeed);
    onSpeedColumns();
  });
  // The speed list is absent because it has to rebuild the combinations first. The pairs name the
  // base class so that lists of columns and lists of column arrays fit in one loop.
  for (const auto& [pList, pSelectAll] :
       {std::pair<CCommonCheckListBox*, QCheckBox*>{m_plstSpeedSD, m_pchkSelectAllSpeedSD},
        std::pair<CCommonCheckListBox*, QCheckBox*>{m_plstDirection, m_pchkSelectAllDirection},
        std::pair<CCommonCheckListBox*, QCheckBox*>{m_plstCombinations, m_pchkSelectAllCombinations}}) {
    connect(pList, &QListWidget::itemChanged, this, [this] { Recalculate(true); });
    connect(pSelectAll, &QCheckBox::clicked, this, [this, pList] {
      ToggleAllEnabledItems(*pList);
      Recalculate(true);
    });
  }
}

// Works in three cases. With no dataset, the two column combos and the three lists are emptied.
// With one dataset, all are filled from it. Across datasets, the combos are emptied, as they offer
// the columns of a single dataset, while the lists take the columns of all datasets in the combo's
// choice.
void CDlgAnalyzeWindShear::FillColumnChoices() {
  const bool bData = !m_pWorkbook->GetDatasetIDs(true).empty();
  const std::string datasetID = IsAcrossDatasets() ? std::string() : m_pcmbDatasets->GetSelectedDatasetID();
  const aeolyx_engine_lib::CColumnExpression directions =
      VisibleColumns(datasetID, aeolyx_engine_lib::MakeTypeKey(aeolyx_engine_lib::EMeasurementType::WD,
                                                               aeolyx_engine_lib::EMeasurementSubtype::MEAN));
  const aeolyx_engine_lib::CColumnExpression everyColumn = VisibleColumns(datasetID, {});
  const bool bOneDataset = bData && !IsAcrossDatasets();
  RefillColumnCombo(*m_pcmbDirection, *m_pWorkbook, bOneDataset ? &directions : nullptr);
  // Runs after the refill on purpose: the direction column in the settings takes precedence over
  // the choice RefillColumnCombo has just kept or defaulted to.
  if (bOneDataset && m_pSettingsSpeed != nullptr) {
    // The frame's primary vane unless the user chose another.
    m_pcmbDirection->SelectColumnKey(m_pWorkbook, m_pSettingsSpeed->m_kWDColumn);
  }
  RefillColumnCombo(*m_pcmbBinColumn, *m_pWorkbook, bOneDataset ? &everyColumn : nullptr);
  // The count is read before the refill and found again by item data, not by position, so the
  // choice does not depend on where it stands in the list.
  const int nSectors = m_pcmbSectors->GetNumberOfSectors();
  m_pcmbSectors->Fill(kMaxSectors, false);
  m_pcmbSectors->SelectItemData(nSectors);

  const std::vector<std::string> datasetIDs = !bData               ? std::vector<std::string>()
                                              : IsAcrossDatasets() ? GetDatasetIDsForCombo()
                                                                   : std::vector{datasetID};
  const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
  using aeolyx_engine_lib::EMeasurementSubtype;
  using aeolyx_engine_lib::EMeasurementType;
  // Each list is tied to the one kind of column it may show: mean speeds, speed standard
  // deviations and mean directions.
  const std::pair<CCheckboxListOfColumns*, aeolyx_engine_lib::STypeSubtypeKey> lists[] = {
      {m_plstSpeed, aeolyx_engine_lib::MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN)},
      {m_plstSpeedSD, aeolyx_engine_lib::MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD)},
      {m_plstDirection, aeolyx_engine_lib::MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN)}};
  for (const auto& [pList, key] : lists) {
    pList->SetColumns(*m_pWorkbook, query.GetColumnKeysOfType(datasetIDs, key), IsAcrossDatasets());
  }
}

// Rebuilds the pairs from the speed columns in the settings and ticks again those that were ticked
// before. Callers must have updated the settings first. Across datasets, or without a frame or
// speed settings, the list ends up empty and the earlier ticks are not restored here.
void CDlgAnalyzeWindShear::FillColumnCombinationsList() {
  const std::vector<std::vector<std::string>> kept = m_plstCombinations->GetCheckedColumnArrays();
  // Keeps the flag's former value instead of assuming false, so a call made during a larger update
  // does not end that update's protection. An early return added below would have to restore it as
  // well.
  const bool bWasUpdating = std::exchange(m_bUpdatingControls, true);
  m_plstCombinations->clear();
  const aeolyx_engine_lib::CDataFrame* pFrame =
      IsAcrossDatasets() ? nullptr
                         : aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  if (pFrame != nullptr && m_pSettingsSpeed != nullptr) {
    const aeolyx_engine_lib::CDataFrameSpy query(pFrame);
    std::vector<std::string> columnIDs;
    // The settings hold column keys but the list is built from column IDs, so each key is looked
    // up in the frame first.
    for (const aeolyx_engine_lib::CDataColumn* pColumn :
         query.GetColumnsByKeys(m_pSettingsSpeed->m_akColumnsFromWhichToCalculate)) {
      columnIDs.push_back(pColumn->GetID());
    }
    m_plstCombinations->SetColumnPairs(query, columnIDs);
    m_plstCombinations->CheckColumnArrays(kept, false);
  }
  m_bUpdatingControls = bWasUpdating;
}

// Positions depend on which controls are shown, so visibility must be settled before this runs.
// isVisibleTo is used rather than isVisible because it also gives the right answer while the
// window itself is still hidden.
void CDlgAnalyzeWindShear::ArrangeOptionControls() {
  // Each visible group 6 below the one before it, from under the versus
  // choice; then the column lists, then the filter panel.
  using Group = std::vector<QWidget*>;
  // One group is one row, and a row with nothing visible takes no space. The two method combos
  // share a group, so whichever is shown appears in the same place.
  const std::vector<Group> groups{
      Group{m_plblDirection, m_pcmbDirection},
      Group{m_plblSectors, m_pcmbSectors},
      Group{m_plblBinColumn, m_pcmbBinColumn},
      Group{m_pBinHeading},
      Group{m_pBinSettings},
      Group{m_plblLaw, m_pradLogLaw, m_pradPowerLaw},
      Group{m_plblFormat, m_pradGraphical, m_pradTabular},
      Group{m_plblMethod},
      Group{m_pcmbMethod, m_pcmbMethodSD},
      Group{m_pchkMinSpeed, m_pedtMinSpeed},
      Group{m_plblMinSpeedUnits, m_pedtMinSpeedHeight, m_plblMinSpeedHeightUnits},
      Group{m_pchkDisplacement, m_pedtDisplacement},
      Group{m_plblWeighting},
      Group{m_apradWeighting[0]},
      Group{m_apradWeighting[1]},
      Group{m_apradWeighting[2]},
      Group{m_plblTimeSeriesNote},
      Group{m_plblExclude},
      Group{m_pchkMaxVeer, m_pedtMaxVeer},
      Group{m_pchkEverySensor, m_pedtEverySensor},
      Group{m_pchkAbsoluteVeer},
      Group{m_plblPlottedPoints},
  };
  // Places one row and returns the top of the next. A label 20 high and a combo 24 high at top 100
  // go to 102 and 100, and the next row starts at 100 + 24 + 6 = 130. Hidden controls do not count
  // towards the height but are moved along.
  const auto stack = [this](const std::vector<QWidget*>& group, int nTop) {
    int nHeight = 0;
    for (QWidget* pControl : group) {
      if (pControl->isVisibleTo(this)) {
        nHeight = std::max(nHeight, pControl->height());
      }
    }
    // A wholly hidden group returns the top unchanged, without even the gap, so no holes appear
    // between rows.
    if (nHeight == 0) {
      return nTop;
    }
    for (QWidget* pControl : group) {
      // Each control centred in the group's row.
      pControl->move(pControl->x(), nTop + (nHeight - pControl->height()) / 2);
    }
    return nTop + nHeight + kGroupGap;
  };
  // QRect's bottom is the last row inside the rectangle, hence the added 1: a combo at 40 with
  // height 24 has its bottom at 63, and the first group starts at 70.
  int nTop = m_pcmbVersus->geometry().bottom() + 1 + kGroupGap;
  for (const std::vector<QWidget*>& group : groups) {
    nTop = stack(group, nTop);
  }
  const CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  const int nFilterHeight =
      pFilter != nullptr && pFilter->IsCreated() ? pFilter->sizeHint().height() : m_pFilterPlaceholder->height();
  // This array and the one of lists below are matched by index, so an entry added or moved in one
  // needs the same change in the other.
  const std::pair<QWidget*, QCheckBox*> heads[] = {{m_pSpeedHeading, m_pchkSelectAllSpeed},
                                                   {m_pSpeedSDHeading, m_pchkSelectAllSpeedSD},
                                                   {m_pDirectionHeading, m_pchkSelectAllDirection},
                                                   {m_pCombinationsHeading, m_pchkSelectAllCombinations}};
  CCommonCheckListBox* const lists[] = {m_plstSpeed, m_plstSpeedSD, m_plstDirection, m_plstCombinations};
  // With the combinations the speed list takes a third of the room.
  const bool bShared = m_plstCombinations->isVisibleTo(this);
  // The room for lists is what remains under the rows, above the filter panel and an 8 pixel
  // margin. At height 800, with rows ending at 400 and a filter of 100, that is 292; a visible
  // heading of 18 with its box of 20 and two gaps takes 50, leaving 242.
  int nLeft = std::max(height(), 600) - nTop - nFilterHeight - 8;
  for (const auto& [pHeading, pSelectAll] : heads) {
    if (pHeading->isVisibleTo(this)) {
      nLeft -= pHeading->height() + pSelectAll->height() + 2 * kGroupGap;
    }
  }
  for (std::size_t n = 0; n < std::size(lists); ++n) {
    CCommonCheckListBox* pList = lists[n];
    if (!pList->isVisibleTo(this)) {
      continue;
    }
    nTop = stack({heads[n].first}, nTop);
    nTop = stack({heads[n].second}, nTop);
    // The 6 is the gap between the two lists. With 192 left, the speed list may take 186 / 3 = 62
    // and the combinations 124.
    const int nRoom = !bShared ? nLeft : pList == m_plstSpeed ? (nLeft - 6) / 3 : (nLeft - 6) * 2 / 3;
    // A list grows no taller than its rows plus 20, nor than its room, but the minimum of 40 is
    // applied last and wins even when the room is negative. Rows of 60 in a room of 242 give 80; a
    // room of 30 gives 40.
    const int nListHeight = std::max(std::min(pList->GetItemsHeight(pList->count()) + 20, nRoom), 40);
    pList->resize(pList->width(), nListHeight);
    // Stacked only after the resize, because the next top is worked out from the list's current
    // height.
    nTop = stack({pList}, nTop);
  }
  m_pFilterPlaceholder->move(m_pFilterPlaceholder->x(), nTop);
}

}  // namespace ui
