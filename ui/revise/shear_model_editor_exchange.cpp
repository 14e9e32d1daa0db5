// The editor's controls to and from the models of the selected datasets,
// and which controls show and may be used.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/list_box_of_integers.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "ui/revise/shear_model_editor.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CShearModel;

// UpdateControls disables the button for adding a layer once the current model has this many.
constexpr std::size_t kEditorMaximumLayers = 10;

// None for a text that is no number in the field's range, a blank one
// included (the first step of typing over a value): the model keeps what
// it had, so neither "abc" nor an emptied edit ever reaches it.
std::optional<float> ReadEditorNumber(const QLineEdit& edit) {
  // NaN stands for "could not be read" because no valid entry equals it; a fallback such as 0
  // could not be told from a typed 0.
  const float value = ReadNumberFieldOr(edit, std::numeric_limits<float>::quiet_NaN());
  if (std::isnan(value)) {
    return std::nullopt;
  }
  return value;
}

// Compares with a tolerance of 1e-4, so the rounding between a stored height and its text in the
// edit does not count as a change by the user.
bool HeightDiffers(float a, float b) { return !utilities::AreAlmostEqual(a, b, 1e-4); }

// The entry of the basis list for the model's basis.
CComboBoxOfColumns::CColumnOption GetBasisOption(const CShearModel::CExtrapolationBasis& basis) {
  switch (basis.m_iKind) {
    case CShearModel::CExtrapolationBasis::HIGHEST_CALCULATION_COLUMN:
      return {kBasisHighestColumn, {}};
    case CShearModel::CExtrapolationBasis::LOWEST_CALCULATION_COLUMN:
      return {kBasisLowestColumn, {}};
    case CShearModel::CExtrapolationBasis::PRIMARY_SPEED_COLUMN:
      return {kBasisPrimaryColumn, "<primary speed column>"};
    case CShearModel::CExtrapolationBasis::SPECIFIC: {
      CComboBoxOfColumns::CColumnOption option;
      // The basis stores only a column ID, so the key is built from that part alone;
      // ReadBasisChoice takes the same part back out of the chosen option.
      option.SetColumnKey(aeolyx_engine_lib::TriKey("", "", basis.m_idColumn));
      return option;
    }
    default:
      return {kBasisLineOfBestFit, "<line of best fit>"};
  }
}

// The reverse of GetBasisOption. An option with a column key is a specific column, whatever its
// m_nID; the rest are told apart by m_nID, and an unknown one becomes the line of best fit, as it
// does in the other direction.
CShearModel::CExtrapolationBasis ReadBasisChoice(const CComboBoxOfColumns& combo) {
  CShearModel::CExtrapolationBasis basis;
  const CComboBoxOfColumns::CColumnOption option = combo.GetSelectedOption();
  if (const aeolyx_engine_lib::TriKey* pKey = option.GetColumnKey()) {
    basis.m_iKind = CShearModel::CExtrapolationBasis::SPECIFIC;
    basis.m_idColumn = pKey->m_sColumnID;
    return basis;
  }
  switch (option.m_nID) {
    case kBasisHighestColumn:
      basis.m_iKind = CShearModel::CExtrapolationBasis::HIGHEST_CALCULATION_COLUMN;
      break;
    case kBasisLowestColumn:
      basis.m_iKind = CShearModel::CExtrapolationBasis::LOWEST_CALCULATION_COLUMN;
      break;
    case kBasisPrimaryColumn:
      basis.m_iKind = CShearModel::CExtrapolationBasis::PRIMARY_SPEED_COLUMN;
      break;
    default:
      basis.m_iKind = CShearModel::CExtrapolationBasis::LINE_OF_BEST_FIT;
      break;
  }
  return basis;
}

}  // namespace

// Compares each selected model with the first. With nothing selected the result is true, and
// front() is not reached because all_of does not call the test for an empty range.
bool CShearModelEditor::AreLayersShared() {
  const std::vector<CShearModel*> models = GetSelectedModels();
  return std::all_of(models.begin(), models.end(),
                     [&models](const CShearModel* pModel) { return pModel->HaveSameLayerHeights(*models.front()); });
}

// No model or a single one counts as shared, so the calculation controls are hidden in favour of
// the share button only when several selected models differ.
bool CShearModelEditor::IsCalculationShared() {
  const std::vector<CShearModel*> models = GetSelectedModels();
  return models.size() <= 1 || aeolyx_engine_lib::AllShareCalculationSettings(models);
}

bool CShearModelEditor::IsExtrapolationShared() {
  const std::vector<CShearModel*> models = GetSelectedModels();
  return models.size() <= 1 || aeolyx_engine_lib::AllShareExtrapolationSettings(models);
}

bool CShearModelEditor::AreNotesShared() { return aeolyx_engine_lib::HaveSameNotes(GetSelectedModels()); }

// Leaves the edit the user is typing in untouched. Rewriting it would replace half-typed text, for
// example turning "12." into the stored number before the decimals are entered.
void CShearModelEditor::SetEditNumber(QLineEdit& edit, float value) const {
  if (&edit != m_pTypingIn) {
    ShowKeptNumber(edit, value);
  }
}

// Shows the current model's selected layer in the controls, with neutral values where there is no
// model or no such layer. It sets contents only; which controls are shown and enabled is up to
// UpdateControls.
void CShearModelEditor::WriteControls() {
  // The flag is set while the controls change and then returns to its former value, so a call made
  // from Recompute or another suppressed section does not end the suppression early.
  const bool bSuppress = m_bSuppress;
  m_bSuppress = true;
  const CShearModel* pModel = GetCurrentModel();
  const int nLayer = GetSelectedLayer();
  const CShearModel::CHeightLayer* pLayer =
      pModel != nullptr && nLayer >= 0 && static_cast<std::size_t>(nLayer) < pModel->GetHeightLayers().size()
          ? &pModel->GetHeightLayers()[static_cast<std::size_t>(nLayer)]
          : nullptr;
  const bool bAllVisible = pLayer == nullptr || pLayer->m_bAllColumns;
  m_pAllVisible->setChecked(bAllVisible);
  m_pSpecific->setChecked(!bAllVisible);
  // Only methods 1 and 2 have a button of their own; any other value checks button 0, which also
  // keeps the index within the three buttons.
  const int nMode = pLayer != nullptr && (pLayer->m_iExtrapolationMethod == 1 || pLayer->m_iExtrapolationMethod == 2)
                        ? pLayer->m_iExtrapolationMethod
                        : 0;
  m_apModes[static_cast<std::size_t>(nMode)]->setChecked(true);
  const QString notes = pModel != nullptr ? QString::fromStdString(pModel->m_sNotes) : QString();
  // Replacing the text resets the cursor and the undo history of the edit, so it is done only when
  // the notes really differ. Otherwise each refresh would move the cursor while the user types.
  if (m_pNotes->toPlainText() != notes) {
    m_pNotes->setPlainText(notes);
  }
  const std::size_t nColumns = pLayer != nullptr ? pLayer->m_aCalculationColumns.size() : 0;
  for (std::size_t nRow = 0; nRow < kShearRows; ++nRow) {
    m_apRowBoxes[nRow]->setChecked(nRow < nColumns);
    // Entry 0 is selected for a row that is not in use and for a column that matches none of the
    // options.
    int nIndex = 0;
    float height = 0.0f;
    if (nRow < nColumns) {
      const CShearModel::CCalculationColumn& entry = pLayer->m_aCalculationColumns[nRow];
      height = entry.m_fHeightInMetres;
      for (std::size_t n = 0; n < m_aOptions.size(); ++n) {
        // The kind alone decides a match except for specific columns, where many options share the
        // kind and the column ID must agree too.
        if (m_aOptions[n].m_iKind == entry.m_iKind &&
            (entry.m_iKind != CShearModel::CCalculationColumn::SPECIFIC || m_aOptions[n].m_idColumn == entry.m_idColumn)) {
          nIndex = static_cast<int>(n);
          break;
        }
      }
    }
    if (m_apRowLists[nRow]->count() > 0) {
      m_apRowLists[nRow]->setCurrentIndex(nIndex);
    }
    SetEditNumber(*m_apRowHeights[nRow], height);
  }
  SetEditNumber(*m_pLower, pLayer != nullptr ? pLayer->m_fLowerHeight : 0.0f);
  SetEditNumber(*m_pUpper, pLayer != nullptr ? pLayer->m_fUpperHeight : 0.0f);
  // Without a model these four controls keep what they showed last, while the bounds and row
  // heights above are set to 0.
  if (pModel != nullptr) {
    SetEditNumber(*m_pPercent, pLayer != nullptr ? pLayer->m_fAdjustmentPercent : 0.0f);
    SetEditNumber(*m_pFixed, pLayer != nullptr ? pLayer->m_fFixedShearParameter : 0.0f);
    m_pAggregation->SelectItemData(pLayer != nullptr ? aeolyx_engine_lib::ToCode(pLayer->m_eAggregationMethod) : 2);
    // Kinds the list does not offer select its first entry.
    m_pBasis->SelectOption(pLayer != nullptr ? GetBasisOption(pLayer->m_basis) : GetBasisOption({}));
  }
  m_pGraph->setChecked(m_nFormat == GRAPH);
  m_pTable->setChecked(m_nFormat == TABLE);
  m_host.LoadHostControls(pModel);
  m_bSuppress = bSuppress;
}

// Writes the controls into all selected models. A group of settings is written only if the models
// already agree on it, so selecting models that differ never overwrites one with the values of
// another. Numbers that cannot be read leave the stored value in place.
void CShearModelEditor::ReadControls() {
  const std::optional<float> lower = ReadEditorNumber(*m_pLower);
  const std::optional<float> upper = ReadEditorNumber(*m_pUpper);
  const std::optional<float> percent = ReadEditorNumber(*m_pPercent);
  const std::optional<float> fixed = ReadEditorNumber(*m_pFixed);
  std::array<std::optional<float>, kShearRows> heights;
  for (std::size_t nRow = 0; nRow < kShearRows; ++nRow) {
    heights[nRow] = ReadEditorNumber(*m_apRowHeights[nRow]);
  }
  const std::string notes = m_pNotes->toPlainText().toStdString();
  const bool bAllVisible = m_pAllVisible->isChecked();
  // Stays -1 if none of the three buttons is checked, and the extrapolation method is then left
  // alone.
  int nMode = -1;
  for (int n = 0; n < 3; ++n) {
    if (m_apModes[static_cast<std::size_t>(n)]->isChecked()) {
      nMode = n;
    }
  }
  m_nFormat = m_pTable->isChecked() ? TABLE : GRAPH;
  m_host.ReadHostControls();

  // What the selected models share before this reading.
  const bool bNotes = AreNotesShared();
  const bool bLayers = AreLayersShared();
  const bool bCalculation = IsCalculationShared();
  const bool bExtrapolation = IsExtrapolationShared();
  const int nLayer = GetSelectedLayer();
  const CShearModel::CExtrapolationBasis basis = ReadBasisChoice(*m_pBasis);
  std::int64_t aggregation = -1;
  const bool bAggregation = m_pAggregation->GetSelectedItemData(aggregation);
  for (CShearModel* pModel : GetSelectedModels()) {
    if (bNotes) {
      pModel->m_sNotes = notes;
    }
    m_host.WriteHostSettings(*pModel);
    // The selected layer may not exist in this model. Its notes and host settings have been
    // written by then, but there is no layer to take the rest.
    if (nLayer < 0 || static_cast<std::size_t>(nLayer) >= pModel->GetHeightLayers().size()) {
      continue;
    }
    const auto l = static_cast<std::size_t>(nLayer);
    if (bLayers) {
      const CShearModel::CHeightLayer& layer = pModel->GetHeightLayers()[l];
      // The bottom starts at 0 and the top has no upper end: their hidden
      // or disabled edits are not read.
      const float newLower = l == 0 ? layer.m_fLowerHeight : lower.value_or(layer.m_fLowerHeight);
      const float newUpper =
          l + 1 == pModel->GetHeightLayers().size() ? layer.m_fUpperHeight : upper.value_or(layer.m_fUpperHeight);
      pModel->SetLayerBounds(l, newLower, newUpper);
    }
    if (bCalculation) {
      pModel->GetHeightLayers()[l].m_bAllColumns = bAllVisible;
      for (std::size_t nRow = 0; nRow < kShearRows; ++nRow) {
        std::int64_t option = -1;
        // The option number is an index into m_aOptions. A list without a valid choice ends the
        // reading here, and the rows after it are left as they are.
        if (!m_apRowLists[nRow]->GetSelectedItemData(option) || option < 0 ||
            static_cast<std::size_t>(option) >= m_aOptions.size()) {
          break;
        }
        CShearModel::CCalculationColumn entry = m_aOptions[static_cast<std::size_t>(option)];
        // The entry starts with the option's own height; the typed one replaces it only if it
        // differs by more than the tolerance, so an unchanged height keeps its exact stored value.
        if (heights[nRow].has_value() && HeightDiffers(entry.m_fHeightInMetres, *heights[nRow])) {
          entry.m_fHeightInMetres = *heights[nRow];
        }
        pModel->SetCalculationColumn(l, nRow, entry);
        // Counted again for each row, since a row may add or remove a column. With 3 columns in
        // use, unchecking the box of row 2 gives 2 < 3 and removes the last column, which is that
        // row. With 2 in use, checking it gives 2 >= 2 and adds one. Rows 0 and 1 are never
        // removed.
        const std::size_t nInUse = pModel->GetNumberOfCalculationColumns(l);
        if (!m_apRowBoxes[nRow]->isChecked() && nRow >= 2 && nRow < nInUse) {
          pModel->RemoveLastCalculationColumn(l);
        } else if (m_apRowBoxes[nRow]->isChecked() && nRow >= nInUse) {
          pModel->AddCalculationColumn(l, m_aOptions[static_cast<std::size_t>(option)]);
        }
      }
      // Without a selected method the variable still holds -1, which must not be cast into the
      // model.
      if (bAggregation) {
        pModel->GetHeightLayers()[l].m_eAggregationMethod =
            static_cast<aeolyx_engine_lib::EShearAggregationMethod>(aggregation);
      }
    }
    if (bExtrapolation) {
      if (nMode >= 0) {
        pModel->GetHeightLayers()[l].m_iExtrapolationMethod = nMode;
      }
      if (percent.has_value()) {
        pModel->SetAdjustmentPercent(l, *percent);
      }
      if (fixed.has_value()) {
        pModel->SetFixedShearParameter(l, *fixed);
      }
      // All layers of a model share one basis.
      for (std::size_t n = 0; n < pModel->GetHeightLayers().size(); ++n) {
        pModel->SetExtrapolationBasis(n, basis);
      }
    }
  }
}

// Decides from the selection, the chosen layer and what the models share which controls are
// visible and enabled. Where the models differ in a group, its controls give way to the matching
// share button. It changes no model, and should run after a change to the models or the selection.
void CShearModelEditor::UpdateControls() {
  const std::size_t nSelected = GetSelectedRows().size();
  const bool bAny = nSelected > 0;
  const CShearModel* pModel = GetCurrentModel();
  const bool bLayers = AreLayersShared();
  const bool bCalculation = IsCalculationShared();
  const bool bExtrapolation = IsExtrapolationShared();
  const bool bNotes = AreNotesShared();
  const int nLayer = GetSelectedLayer();
  const std::size_t nLayers = pModel != nullptr ? pModel->GetHeightLayers().size() : 0;
  const bool bValidLayer = pModel != nullptr && nLayer >= 0 && static_cast<std::size_t>(nLayer) < nLayers;
  const CShearModel::CHeightLayer* pLayer =
      bValidLayer ? &pModel->GetHeightLayers()[static_cast<std::size_t>(nLayer)] : nullptr;
  // Editing needs a layer that exists in the current model and equal layer heights in all selected
  // models, since otherwise the same layer number would mean different height ranges.
  const bool bEditable = bValidLayer && bLayers;
  const bool bBottom = nLayer == 0;
  const bool bTop = bValidLayer && static_cast<std::size_t>(nLayer) + 1 == nLayers;
  const std::size_t nColumns = pLayer != nullptr ? pLayer->m_aCalculationColumns.size() : 0;
  const bool bAllVisible = pLayer == nullptr || pLayer->m_bAllColumns;
  const std::int32_t nBasisKind = pLayer != nullptr ? pLayer->m_basis.m_iKind : 0;
  const std::int32_t nMode = pLayer != nullptr ? pLayer->m_iExtrapolationMethod : 0;
  // The heading above the height edits is shown only if some row uses a column nearest to a
  // height, as only those rows show an edit.
  const bool bHasNearest =
      pLayer != nullptr && std::any_of(pLayer->m_aCalculationColumns.begin(), pLayer->m_aCalculationColumns.end(),
                                       [](const CShearModel::CCalculationColumn& c) {
                                         return c.m_iKind == CShearModel::CCalculationColumn::NEAREST_TO_HEIGHT;
                                       });

  // Visibility and enabling are set separately, so a control hidden now already has the right
  // state when it is shown again.
  const auto set = [](QWidget* pControl, bool bShown, bool bEnabled) {
    pControl->setVisible(bShown);
    pControl->setEnabled(bEnabled);
  };
  set(m_pShareLayers, !bLayers, true);
  set(m_pLayerLabel, bLayers, bAny);
  set(m_pLayers, bLayers, bAny);
  set(m_pAddLayer, bLayers, bAny && nLayers < kEditorMaximumLayers);
  set(m_pRemoveLayer, bLayers, bEditable && nLayers > 1);
  set(m_pLowerLabel, bLayers, bEditable && !bBottom);
  set(m_pLower, bLayers, bEditable && !bBottom);
  set(m_pUpperLabel, bLayers && !bTop, bEditable && !bTop);
  set(m_pUpper, bLayers && !bTop, bEditable && !bTop);
  set(m_pHeading, true, bAny);
  set(m_pCalculateLabel, true, bEditable);
  set(m_pShareCalculation, !bCalculation, bEditable);
  set(m_pAllVisible, bCalculation, bEditable);
  set(m_pSpecific, bCalculation, bEditable);
  set(m_pHeightHeading, bCalculation && bHasNearest, bEditable);
  for (std::size_t nRow = 0; nRow < kShearRows; ++nRow) {
    const bool bInUse = nRow < nColumns;
    // Columns can be added or removed only at the end, so that the rows in use stay without gaps.
    // With 3 in use, box 3 is enabled to add a fourth and box 2 to remove the third; with 2 in
    // use, only box 2 is enabled. ReadControls depends on this when it removes the last column for
    // an unchecked box.
    const bool bBoxEnabled = !bAllVisible && (nRow == nColumns || (nColumns > 2 && nRow + 1 == nColumns));
    set(m_apRowBoxes[nRow], bCalculation && nRow >= 2, bBoxEnabled);
    set(m_apRowLabels[nRow], bCalculation, !bAllVisible && bInUse);
    set(m_apRowLists[nRow], bCalculation, !bAllVisible && bInUse);
    // bInUse is tested first because it implies that pLayer is set and has this row: without a
    // layer the number of columns is 0.
    const bool bNearest =
        bInUse && pLayer->m_aCalculationColumns[nRow].m_iKind == CShearModel::CCalculationColumn::NEAREST_TO_HEIGHT;
    set(m_apRowHeights[nRow], bCalculation && bNearest, !bAllVisible && bInUse);
  }
  set(m_pAggregationLabel, bCalculation, bAny);
  set(m_pAggregation, bCalculation, bAny);
  set(m_pExtrapolationLabel, true, bEditable);
  set(m_pShareExtrapolation, !bExtrapolation, bEditable);
  set(m_pBasisLabel, bExtrapolation, bEditable);
  set(m_pBasis, bExtrapolation, bEditable);
  set(m_apModes[0], bExtrapolation, bEditable);
  set(m_apModes[1], bExtrapolation, bEditable && nBasisKind != 0);
  set(m_apModes[2], bExtrapolation, bEditable && nBasisKind != 0);
  set(m_pPercent, bExtrapolation, bEditable && nBasisKind != 0 && nMode == 1);
  set(m_pPercentLabel, bExtrapolation, bEditable && nBasisKind != 0 && nMode == 1);
  set(m_pFixed, bExtrapolation, bEditable && nBasisKind != 0 && nMode == 2);
  set(m_pShareNotes, !bNotes, bEditable);
  set(m_pNotesLabel, bNotes, bEditable);
  set(m_pNotes, bNotes, bEditable);

  // The status starts afresh on each call, so a message disappears once its cause is gone. Both
  // messages below have level 2, which gives the information icon.
  m_warning = CWarningStatus();
  if (pModel == nullptr) {
    m_warning.m_strText = "Select one or more datasets.";
    m_warning.m_nLevel = 2;
  } else if (!bValidLayer) {
    m_warning.m_strText = "Invalid height range.";
    m_warning.m_nLevel = 2;
  }
  m_pWarningIcon->setPixmap(
      style()->standardIcon(m_warning.m_nLevel == 3 ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
          .pixmap(16, 16));
  m_pWarningIcon->setVisible(!m_warning.m_strText.empty());
  m_pWarningText->setText(QString::fromStdString(m_warning.m_strText));
  // OK needs a real change and no warning of level 3. The host may have no OK button, in which
  // case there is nothing to set.
  if (QPushButton* pOK = m_host.GetOKButton()) {
    pOK->setEnabled(IsModified() && m_warning.m_nLevel != 3);
  }
  // The displays follow after the editor's own controls, and the host comes last, when the warning
  // and the OK button are already up to date.
  UpdateDisplayControls();
  m_host.UpdateHostControls();
}

}  // namespace ui
