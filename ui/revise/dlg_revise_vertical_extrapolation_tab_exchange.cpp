// The quantity tab's data exchange with its settings member, and its
// lookup tables: typed in, made of zeros for a new kind, or computed from
// the host's frame.
#include "ui/revise/dlg_revise_vertical_extrapolation_tab.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/editing/modifications/extrapolation/ve_settings_type.h"
#include "engine/model/frame/data_frame.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/common_check_list_box.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/status/popup_status.h"
#include "grids/grid_shear_parameter_tables.h"
#include "ui/revise/edit_numbers.h"
#include "ui/revise/vertical_extrapolation_host.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CShearParameterSource;
using aeolyx_engine_lib::ELookupTableType;

// These two bound the reads from the grids and set the row lengths of the zero tables, so a
// typed-in table and a zero table of the same kind have the same time divisions.
constexpr int kMonths = 12;
constexpr int kHours = 24;

// Rows of zeros, one per sector, each as long as the time division.
std::vector<std::vector<float>> ZeroRows(std::size_t sectors, int divisions) {
  // With 12 sectors and 24 divisions this gives 12 rows of 24 zeros each; with no sectors it gives
  // an empty table.
  return std::vector<std::vector<float>>(sectors, std::vector<float>(static_cast<std::size_t>(divisions), 0.0f));
}

// The table of a sector kind goes where the kind keeps it: the plain
// profile's, or that of the time-series mean.
void StoreSectorTable(CShearParameterSource& layer, ELookupTableType kind,
                      const aeolyx_engine_lib::CVizadivaShearParameterBySector& table) {
  // Both sector kinds share one table class and one grid, so the kind alone tells where the values
  // belong. Whatever is not BY_SECTOR lands in the time-series slot, so callers may pass only the
  // two sector kinds.
  if (kind == ELookupTableType::BY_SECTOR) {
    layer.SetShearParametersBySector(table);
  } else {
    layer.SetShearParametersBySectorTS(table);
  }
}

// The same split for the hour and sector tables: BY_HOUR_AND_SECTOR goes to the plain slot, any
// other kind to the time-series one.
void StoreSectorAndHourTable(CShearParameterSource& layer, ELookupTableType kind,
                             const aeolyx_engine_lib::CVizadivaShearParameterBySectorAndHour& table) {
  if (kind == ELookupTableType::BY_HOUR_AND_SECTOR) {
    layer.SetShearParametersBySectorAndHour(table);
  } else {
    layer.SetShearParametersBySectorAndHourTS(table);
  }
}

}  // namespace

// Saving changes the shared settings directly but the current layer through a copy that is
// assigned back at the end; without a layer nothing is saved. The chosen table kind is not stored
// here: m_pKind is only written when loading, and the typed-in values are read for the kind
// already in the settings. Before Create() the call does nothing in either direction.
void CDlgReviseVerticalExtrapolationTab::ExchangeData(bool bSave) {
  if (!m_bCreated) {
    return;
  }
  CShearParameterSource* pLayer = GetLayer();
  if (bSave) {
    if (pLayer != nullptr) {
      // Resets that loop over m_settings.layers do not reach this copy. They have to be repeated
      // on it, or the assignment at the end would bring the old sector tables back.
      CShearParameterSource layer = *pLayer;
      // The flag still holds the state before this save, so the grid is read only if the layer was
      // typed in already. It also has to be read before the sector count below changes, because
      // the cells on screen belong to the old count.
      if (layer.m_bUserSpecified) {
        ReadTypedInTable(layer);
      }
      // A text that breaks its field's rule keeps the value in force: the
      // long-term window stores these settings as they are typed.
      m_settings.restriction_absolute_min = ReadNumberFieldOr(*m_pRangeMin, m_settings.restriction_absolute_min);
      m_settings.m_fRestrictionAbsoluteMax = ReadNumberFieldOr(*m_pRangeMax, m_settings.m_fRestrictionAbsoluteMax);
      m_settings.restriction_relative = ReadNumberFieldOr(*m_pDeviations, m_settings.restriction_relative);
      // With nothing selected the stored type is -1. The variable is set to -1 again before the
      // method is read, so that the restriction's value cannot pass for a method.
      std::int64_t value = -1;
      m_settings.shear_parameter_restriction_type =
          static_cast<aeolyx_engine_lib::EShearParameterRestrictionType>(
              m_pRestriction->GetSelectedItemData(value) ? value : -1);
      value = -1;
      m_settings.shear_evaluation_method = static_cast<aeolyx_engine_lib::EShearEvaluationMethod>(
          m_pMethod->GetSelectedItemData(value) ? value : -1);

      const aeolyx_engine_lib::TriKey direction = m_pDirection->GetSelectedColumnKey();
      // An empty list has no choice to offer, so the stored direction column stays. When the
      // column does change, every layer's sector tables are dropped, because each value was sorted
      // into its sector by the old column.
      if (m_pDirection->count() > 0 && direction.m_sColumnID != m_settings.WD_column) {
        m_settings.WD_column = direction.m_sColumnID;
        for (CShearParameterSource& each : m_settings.layers) {
          each.ResetSectorShearParameters();
        }
        layer.ResetSectorShearParameters();
      }
      const auto sectors = static_cast<std::uint64_t>(m_pSectors->GetNumberOfSectors());
      // Tables made for 12 sectors do not fit 16, so a new count drops the sector tables of all
      // layers and of the copy. An unchanged count must not get here, as it would throw away valid
      // tables.
      if (sectors != m_settings.sectors) {
        m_settings.sectors = sectors;
        for (CShearParameterSource& each : m_settings.layers) {
          each.ResetSectorShearParameters();
        }
        layer.ResetSectorShearParameters();
      }

      const CComboBoxOfColumns::CColumnOption source = m_pSource->GetSelectedOption();
      // An option without a column key is stored as an empty ID, which loading turns back into the
      // line of best fit entry. An empty list leaves the stored column as it is.
      if (m_pSource->count() > 0) {
        layer.column_from_which_to_extrapolate =
            source.GetColumnKey() != nullptr ? source.GetColumnKey()->m_sColumnID : std::string();
      }

      // The checked columns of the dataset of the first checked one.
      std::vector<std::string> columns;
      // The position of an item in the list picks its ID, so the list and m_asColumnIDs must keep
      // the same length and order.
      for (const int index : m_pColumns->GetCheckedIndices()) {
        columns.push_back(m_asColumnIDs[static_cast<std::size_t>(index)]);
      }
      // The comparison includes the order of the IDs. A change makes the layer's statistics stale
      // in any case, but its tables only when they are calculated: typed-in values do not depend
      // on the columns. This test relies on m_bUserSpecified still having its old value.
      if (columns != layer.columns_from_which_to_calculate) {
        layer.columns_from_which_to_calculate = columns;
        layer.m_pStatistics.reset();
        if (!layer.m_bUserSpecified) {
          layer.ResetShearParameters();
        }
      }

      const bool bTypedIn = m_pTypedIn->isChecked() || m_bTypedInOnly;
      // Going from typed in to calculated drops the typed values, so that they cannot pass for
      // calculated ones. The other way round nothing is dropped, and the calculated values remain
      // as a start for typing.
      if (layer.m_bUserSpecified && !bTypedIn) {
        layer.ResetShearParameters();
      }
      layer.m_bUserSpecified = bTypedIn;

      m_settings.SetMaxVeerPresent(m_pMaxVeer->isChecked());
      // NaN serves as the mark for a text that yields no valid number; the limit in force then
      // stays. The number is stored whether or not its box is checked.
      if (const float veer = ReadNumberFieldOr(*m_pMaxVeerEdit, std::nanf("")); !std::isnan(veer)) {
        m_settings.SetMaxVeer(veer);
      }
      m_settings.SetMinSpeedPresent(m_pMinSpeed->isChecked());
      if (const float speed = ReadNumberFieldOr(*m_pMinSpeedEdit, std::nanf("")); !std::isnan(speed)) {
        m_settings.SetMinSpeed(speed);
      }
      // Written back through the assignment, which keeps the layer's
      // owner pointer.
      *pLayer = layer;
    }
    return;
  }

  // The edits report the tab's own writes as changes.
  const bool bSuppressed = m_bSuppressChangeHandling;
  // The previous state is restored at the end instead of plain false, so a caller that is already
  // suppressing changes stays suppressed after this call.
  m_bSuppressChangeHandling = true;
  const bool bTypedIn = pLayer != nullptr && pLayer->m_bUserSpecified;
  m_pTypedIn->setChecked(bTypedIn);
  m_pCalculated->setChecked(!bTypedIn);
  m_pMaxVeer->setChecked(m_settings.max_veer.m_bIsSet);
  m_pMinSpeed->setChecked(m_settings.min_speed.m_bIsSet);
  if (pLayer != nullptr) {
    m_pMethod->SelectItemData(static_cast<std::int64_t>(m_settings.shear_evaluation_method));
    m_pRestriction->SelectItemData(static_cast<std::int64_t>(m_settings.shear_parameter_restriction_type));
    m_pKind->SelectItemData(static_cast<std::int64_t>(m_settings.lookup_table_type));
    // The column selections need the host's frame to look up the stored IDs. Without a frame both
    // lists keep their present selection, while the other controls are still filled.
    if (const aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame()) {
      if (pLayer->column_from_which_to_extrapolate.empty()) {
        m_pSource->SelectSpecialOption(kLineOfBestFitID);
      } else {
        m_pSource->SelectDataColumn(*pFrame, pLayer->column_from_which_to_extrapolate);
      }
      if (!m_settings.WD_column.empty()) {
        m_pDirection->SelectDataColumn(*pFrame, m_settings.WD_column);
      }
    }
    ShowKeptNumber(*m_pRangeMin, NumberOrBlank(m_settings.restriction_absolute_min),
                   m_settings.restriction_absolute_min);
    ShowKeptNumber(*m_pRangeMax, NumberOrBlank(m_settings.m_fRestrictionAbsoluteMax),
                   m_settings.m_fRestrictionAbsoluteMax);
    ShowKeptNumber(*m_pDeviations, NumberOrBlank(m_settings.restriction_relative), m_settings.restriction_relative);
    // SetCheck below only adds checks, so those of the layer shown before have to go first. A
    // stored ID without an item in the list gets no check, and the next save then stores the
    // columns without it; the list must therefore be filled before loading.
    m_pColumns->UncheckAll();
    for (const std::string& id : pLayer->columns_from_which_to_calculate) {
      for (std::size_t n = 0; n < m_asColumnIDs.size(); ++n) {
        if (m_asColumnIDs[n] == id) {
          m_pColumns->SetCheck(static_cast<int>(n), 1);
        }
      }
    }
  }
  // The two exclusion limits belong to the settings and not to a layer, so they are shown even
  // when there is no current layer.
  m_pMinSpeedEdit->SetTextImmediately(NumberOrBlank(m_settings.min_speed.m_fValue));
  KeepEditNumber(*m_pMinSpeedEdit, m_settings.min_speed.m_fValue);
  m_pMaxVeerEdit->SetTextImmediately(NumberOrBlank(m_settings.max_veer.m_fValue));
  KeepEditNumber(*m_pMaxVeerEdit, m_settings.max_veer.m_fValue);
  m_bSuppressChangeHandling = bSuppressed;
}

// Takes the values from the one control that belongs to the current kind and stores them in the
// layer passed in, which during a save is the working copy. Values that a table or sector grid
// refuses leave the layer's earlier table in place.
void CDlgReviseVerticalExtrapolationTab::ReadTypedInTable(CShearParameterSource& layer) const {
  switch (m_settings.lookup_table_type) {
    case ELookupTableType::CONSTANT: {
      // A text that breaks the field's rule leaves the layer's constant.
      const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(*m_pConstant);
      // A field without a rule accepts any text; one that is no number is then stored as NaN,
      // which ShowConstant() displays as a blank field.
      if (!rule || KeepsNumberFieldRule(m_pConstant->text(), *rule)) {
        layer.SetShearParameterConstant(ReadNumberOrNaN(*m_pConstant));
      }
      break;
    }
    case ELookupTableType::BY_MONTH: {
      aeolyx_engine_lib::CVizadivaShearParameterByMonth table;
      // Months are the rows and column 0 holds the values. The loop stops at the shorter of the
      // year and the grid, so a grid with fewer rows is not read past its end.
      for (int month = 0; month < kMonths && month < m_pGridMonth->GetNumberOfRows(); ++month) {
        table.m_afValues[static_cast<std::size_t>(month)] = m_pGridMonth->GetCellFloat(0, month);
      }
      table.SetState(0);
      layer.SetShearParametersByMonth(table);
      break;
    }
    case ELookupTableType::BY_HOUR: {
      aeolyx_engine_lib::CVizadivaShearParameterByHour table;
      for (int hour = 0; hour < kHours && hour < m_pGridHour->GetNumberOfRows(); ++hour) {
        table.m_afValues[static_cast<std::size_t>(hour)] = m_pGridHour->GetCellFloat(0, hour);
      }
      table.SetState(0);
      layer.SetShearParametersByHour(table);
      break;
    }
    case ELookupTableType::BY_SECTOR:
    case ELookupTableType::BY_SECTOR_TS: {
      aeolyx_engine_lib::CVizadivaShearParameterBySector table;
      // One grid serves both sector kinds, so the kind has to go along to choose the slot. If the
      // grid cannot deliver its values, nothing is stored.
      if (m_pGridSector->GetValues(table)) {
        StoreSectorTable(layer, m_settings.lookup_table_type, table);
      }
      break;
    }
    case ELookupTableType::BY_MONTH_AND_HOUR: {
      aeolyx_engine_lib::CVizadivaShearParameterByMonthAndHour table;
      // The braces start all values at zero, so a cell that the grid does not have counts as 0.
      // Months are the grid's columns and hours its rows: the cell in column 2, row 5 goes to
      // rows[2][5].
      aeolyx_engine_lib::CVizadivaShearParameterByMonthAndHour::Rows rows{};
      for (int month = 0; month < kMonths && month < m_pGridMonthHour->GetNumberOfColumns(); ++month) {
        for (int hour = 0; hour < kHours && hour < m_pGridMonthHour->GetNumberOfRows(); ++hour) {
          rows[static_cast<std::size_t>(month)][static_cast<std::size_t>(hour)] =
              m_pGridMonthHour->GetCellFloat(month, hour);
        }
      }
      if (table.SetValues(rows)) {
        table.SetState(0);
        layer.SetShearParametersByMonthAndHour(table);
      }
      break;
    }
    case ELookupTableType::BY_MONTH_AND_SECTOR: {
      aeolyx_engine_lib::CVizadivaShearParameterBySectorAndMonth table;
      if (m_pGridSectorMonth->GetValues(table)) {
        layer.SetShearParametersBySectorAndMonth(table);
      }
      break;
    }
    case ELookupTableType::BY_HOUR_AND_SECTOR:
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS: {
      aeolyx_engine_lib::CVizadivaShearParameterBySectorAndHour table;
      if (m_pGridSectorHour->GetValues(table)) {
        StoreSectorAndHourTable(layer, m_settings.lookup_table_type, table);
      }
      break;
    }
  }
}

// Gives a typed-in layer a table to edit when it has none of the current kind. Only that kind is
// filled, and the sector kinds take their size from the settings, so the count there must be up to
// date before the call.
void CDlgReviseVerticalExtrapolationTab::StoreZeroTable(CShearParameterSource& layer) const {
  const std::size_t sectors = m_settings.sectors;
  switch (m_settings.lookup_table_type) {
    case ELookupTableType::CONSTANT:
      layer.SetShearParameterConstant(0.0f);
      break;
    case ELookupTableType::BY_MONTH: {
      aeolyx_engine_lib::CVizadivaShearParameterByMonth table;
      table.SetAllValues(0.0f);
      layer.SetShearParametersByMonth(table);
      break;
    }
    case ELookupTableType::BY_HOUR: {
      aeolyx_engine_lib::CVizadivaShearParameterByHour table;
      table.SetAllValues(0.0f);
      layer.SetShearParametersByHour(table);
      break;
    }
    case ELookupTableType::BY_SECTOR:
    case ELookupTableType::BY_SECTOR_TS: {
      aeolyx_engine_lib::CVizadivaShearParameterBySector table;
      table.m_afValues.assign(sectors, 0.0f);
      table.SetState(0);
      StoreSectorTable(layer, m_settings.lookup_table_type, table);
      break;
    }
    case ELookupTableType::BY_MONTH_AND_HOUR: {
      aeolyx_engine_lib::CVizadivaShearParameterByMonthAndHour table;
      table.SetAllValues(0.0f);
      layer.SetShearParametersByMonthAndHour(table);
      break;
    }
    case ELookupTableType::BY_MONTH_AND_SECTOR: {
      aeolyx_engine_lib::CVizadivaShearParameterBySectorAndMonth table;
      // One row per sector and one value per month: 16 sectors give 16 rows of 12 zeros.
      table.SetValues(ZeroRows(sectors, kMonths));
      table.SetState(0);
      layer.SetShearParametersBySectorAndMonth(table);
      break;
    }
    case ELookupTableType::BY_HOUR_AND_SECTOR:
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS: {
      aeolyx_engine_lib::CVizadivaShearParameterBySectorAndHour table;
      table.SetValues(ZeroRows(sectors, kHours));
      table.SetState(0);
      StoreSectorAndHourTable(layer, m_settings.lookup_table_type, table);
      break;
    }
  }
}

// Setting the text of a line edit can emit the same signal as typing, so the flag is raised for
// just that call. Three decimals are shown, so 0.14286 appears as 0.143, and NaN becomes a blank
// field.
void CDlgReviseVerticalExtrapolationTab::ShowConstant(float value) {
  m_bWritingConstant = true;
  m_pConstant->setText(std::isnan(value) ? QString() : QString::asprintf("%5.3f", static_cast<double>(value)));
  m_bWritingConstant = false;
}

void CDlgReviseVerticalExtrapolationTab::ShowLookupTable() {
  // The grids report the tab's own writes as cell changes.
  const bool bSuppressed = m_bSuppressChangeHandling;
  m_bSuppressChangeHandling = true;
  // The writing is a function of its own because it returns early in several places; this way the
  // flag is restored on every path.
  WriteLookupTable();
  m_bSuppressChangeHandling = bSuppressed;
}

void CDlgReviseVerticalExtrapolationTab::WriteLookupTable() {
  CShearParameterSource* pLayer = GetLayer();
  if (!m_bCreated || pLayer == nullptr || m_host.GetDataFrame() == nullptr) {
    return;
  }
  const ELookupTableType kind = m_settings.lookup_table_type;
  if (pLayer->m_bUserSpecified) {
    // Only a missing table is filled in. One that exists, including one kept from an earlier
    // calculation, is shown unchanged, so switching to typed in does not wipe the numbers.
    if (!pLayer->HasShearParameters(kind)) {
      if (m_bTypedInOnly && kind == ELookupTableType::CONSTANT) {
        // One height calculates nothing: the constant starts from the
        // program's default (for temperature the standard atmosphere's
        // lapse), the one the extrapolation takes without this window.
        pLayer->GetShearParameterConstant(*m_host.GetDataFrame(), m_nLayer);
      } else {
        StoreZeroTable(*pLayer);
      }
    }
  } else if (pLayer->AreShearParametersOutdated(kind, m_settings.sectors)) {
    // Nothing is computed until the user asks: the grid shows its headings
    // over empty cells.
    m_settings.ResetCalculatedShearParameters();
    ShowConstant(std::nanf(""));
    // All six grids are blanked, not just the current kind's, so that none of them still shows
    // numbers from an earlier calculation when the kind changes. Their rows and columns stay.
    for (CGridTableShearParameterBy* pGrid : std::initializer_list<CGridTableShearParameterBy*>{
             m_pGridMonth, m_pGridHour, m_pGridSector, m_pGridMonthHour, m_pGridSectorMonth, m_pGridSectorHour}) {
      for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
        for (int col = 0; col < pGrid->GetNumberOfColumns(); ++col) {
          pGrid->SetText(col, row, QString());
        }
      }
      pGrid->RedrawAll();
    }
    // Returning here is what keeps the calculation from starting: the getters in DisplayTable()
    // would compute the outdated table.
    return;
  }
  DisplayTable();
}

// Uses the layer and the frame without testing them, so callers must have made sure that both
// exist. For a calculated layer this call may be slow, since the getters compute whatever is
// outdated.
void CDlgReviseVerticalExtrapolationTab::DisplayTable() {
  CShearParameterSource* pLayer = GetLayer();
  aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame();
  const ELookupTableType kind = m_settings.lookup_table_type;
  const QString first = QString::fromStdString(m_texts.m_sFirstWord);
  // The unit follows in brackets: the word "length" with the unit "m" becomes "length (m)", and
  // without a unit the word stands alone. One-dimensional grids take the two words as separate
  // headings, two-dimensional ones the whole name.
  const QString second = QString::fromStdString(
      m_texts.m_sUnit.empty() ? m_texts.m_sSecondWord : m_texts.m_sSecondWord + " (" + m_texts.m_sUnit + ")");
  const QString whole =
      QString::fromStdString(m_texts.m_sUnit.empty() ? m_texts.m_sName : m_texts.m_sName + " (" + m_texts.m_sUnit + ")");
  const int sectors = static_cast<int>(m_settings.sectors);
  const std::size_t index = m_nLayer;
  switch (kind) {
    case ELookupTableType::CONSTANT:
      ShowConstant(pLayer->GetShearParameterConstant(*pFrame, index));
      break;
    case ELookupTableType::BY_MONTH:
      m_pGridMonth->SetValues(pLayer->GetShearParametersByMonth(*pFrame, index), first, second);
      break;
    case ELookupTableType::BY_HOUR:
      m_pGridHour->SetValues(pLayer->GetShearParametersByHour(*pFrame, index), first, second);
      break;
    case ELookupTableType::BY_SECTOR:
      // The grid gets its sector count before the values, so that it has the right size to receive
      // them. Every sector kind needs this step; the month and hour kinds have a fixed size.
      m_pGridSector->SetNumberOfSectors(sectors);
      m_pGridSector->SetValues(pLayer->GetShearParametersBySector(*pFrame, index), first, second);
      break;
    case ELookupTableType::BY_SECTOR_TS:
      m_pGridSector->SetNumberOfSectors(sectors);
      m_pGridSector->SetValues(pLayer->GetShearParametersBySectorTS(*pFrame, index), first, second);
      break;
    case ELookupTableType::BY_MONTH_AND_HOUR:
      m_pGridMonthHour->SetValues(pLayer->GetShearParametersByMonthAndHour(*pFrame, index), whole);
      break;
    case ELookupTableType::BY_MONTH_AND_SECTOR:
      m_pGridSectorMonth->SetNumberOfSectors(sectors);
      m_pGridSectorMonth->SetValues(pLayer->GetShearParametersBySectorAndMonth(*pFrame, index), whole);
      break;
    case ELookupTableType::BY_HOUR_AND_SECTOR:
      m_pGridSectorHour->SetNumberOfSectors(sectors);
      m_pGridSectorHour->SetValues(pLayer->GetShearParametersBySectorAndHour(*pFrame, index), whole);
      break;
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS:
      m_pGridSectorHour->SetNumberOfSectors(sectors);
      m_pGridSectorHour->SetValues(pLayer->GetShearParametersBySectorAndHourTS(*pFrame, index), whole);
      break;
  }
  SetGridEditable();
}

void CDlgReviseVerticalExtrapolationTab::GenerateLookupTable() {
  CShearParameterSource* pLayer = GetLayer();
  aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame();
  // Tested before the popup is created, so none appears when there is nothing to compute. The
  // frame test also covers DisplayTable(), which is reached from here without another one.
  if (!m_bCreated || pLayer == nullptr || pFrame == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pPopUp = CDlgPopUpStatus::Create(this, "", false, 50);
  // The popup receives the settings' progress reports only while the table is computed.
  m_settings.SetCallbackReceiver(pPopUp);
  ShowCalculatedLookupTable();
  // Detached before the popup goes out of scope, so that later computations do not report to it.
  m_settings.SetCallbackReceiver({});
}

void CDlgReviseVerticalExtrapolationTab::ShowCalculatedLookupTable() {
  // The getters of the display compute an outdated table of a calculated
  // layer; a typed-in layer keeps the user's values.
  const CShearParameterSource* pLayer = GetLayer();
  if (pLayer == nullptr) {
    return;
  }
  const bool bSuppressed = m_bSuppressChangeHandling;
  m_bSuppressChangeHandling = true;
  if (pLayer->m_bUserSpecified) {
    WriteLookupTable();
  } else {
    // Goes past WriteLookupTable() on purpose: for an outdated calculated table that function
    // would blank the grids and return, whereas here the user or the host has asked for the
    // computation.
    DisplayTable();
  }
  m_bSuppressChangeHandling = bSuppressed;
}

}  // namespace ui
