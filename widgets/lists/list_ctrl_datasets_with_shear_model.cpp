/*
 * Lists datasets together with the shear model that belongs to each, and ticks those worth looking
 * at. FillDatasets rebuilds the rows and settles selection and ticks; RefreshShearModels rewrites
 * the cells of the existing rows and leaves both alone. The two share FillRow, which looks the
 * dataset up in the workbook by its ID and copes with one that is no longer there.
 */
#include "widgets/lists/list_ctrl_datasets_with_shear_model.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/history/shear_model_texts.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CWorkbook;
using utilities::ToCString;

struct SShearListColumn {
  const char* szHeading;
  platform::EColumnAlignment eAlignment;
  int nWidth;
};

// Indexed by EColumn, so the order must follow that enum.
constexpr SShearListColumn kShearListColumns[CListCtrlDatasetsWithShearModel::COLUMN_COUNT] = {
    {"", platform::EColumnAlignment::Left, 120},
    {"Dataset", platform::EColumnAlignment::Left, 120},
    {"Height", platform::EColumnAlignment::Right, 61},
    {"Height Layers", platform::EColumnAlignment::Left, 200},
    {"Shear Model", platform::EColumnAlignment::Left, 400}};

// Active, with speed means at two or more heights: a profile to look at.
bool IsCheckedForShear(const CWorkbook& workbook, const std::string& datasetID) {
  const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(datasetID);
  if (pDataset == nullptr || !pDataset->m_bActive || pDataset->m_pDataFrame == nullptr) {
    return false;
  }
  const aeolyx_engine_lib::CDataFrameQuery query(pDataset->m_pDataFrame.get());
  // Counts heights, not columns: mean speeds at 60 m and 80 m qualify, two sensors both at 80 m do
  // not.
  return query.CountDistinctHeights(query.GetColumnsOfTypeAndSubtype(
             aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
             aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN),
             aeolyx_engine_lib::EColumnSortOrder::NONE)) >= 2;
}

// Whole metres, thousands grouped: 80m.
std::string ShearListHeightText(float heightInMetres) {
  // 1200.0 becomes "1200", then "1,200" and finally "1,200m"; the unit is added last so that the
  // grouping works on digits alone.
  std::string text = utilities::FormatFixed(heightInMetres, 0);
  utilities::InsertDigitGrouping(text);
  return text + "m";
}

}  // namespace

CListCtrlDatasetsWithShearModel::CListCtrlDatasetsWithShearModel(QWidget* pParent) : CListCtrlDatasetsBase(pParent) {}

void CListCtrlDatasetsWithShearModel::InsertColumns() {
  for (int nColumn = 0; nColumn < COLUMN_COUNT; ++nColumn) {
    const SShearListColumn& layout = kShearListColumns[nColumn];
    InsertColumn(nColumn, QString::fromLatin1(layout.szHeading), layout.eAlignment, layout.nWidth);
  }
}

// Rows follow the order of the models passed in, which RefreshShearModels later relies on.
void CListCtrlDatasetsWithShearModel::FillDatasets(const CWorkbook& workbook, const std::vector<ModelOfDataset>& models,
                                                   const std::vector<std::string>& checkedIDs) {
  const platform::CWaitCursor wait;
  // Has to be read before DeleteAllItems, which takes the selection with it. Of several selected
  // rows the first is kept.
  std::optional<std::string> remembered;
  if (const std::vector<int> selected = GetSelectedItems(); !selected.empty()) {
    remembered = GetRowDatasetID(selected.front());
  }
  setUpdatesEnabled(false);
  DeleteAllItems();
  for (const ModelOfDataset& model : models) {
    const int nRow = InsertItem(GetItemCount(), QString());
    SetItemData(nRow, std::make_unique<SMediocreDatasetItemData>(GetColumnCount(), model.first));
    FillRow(nRow, workbook, model);
    // With nothing remembered the optional is empty and equals no ID, not even an empty one.
    if (remembered == model.first) {
      SetItemSelected(nRow, true);
    }
    // An empty checkedIDs means that the caller has no choice to restore, so the default applies;
    // it does not untick the rows. With IDs given, they alone decide.
    SetCheck(nRow, checkedIDs.empty()
                       ? IsCheckedForShear(workbook, model.first)
                       : std::find(checkedIDs.begin(), checkedIDs.end(), model.first) != checkedIDs.end());
  }
  AutoSizeColumns(true);
  setUpdatesEnabled(true);
}

// Matches models to rows by position, so they must come in the order of the last FillDatasets. A
// different number of models changes nothing and returns false, which tells the caller that a new
// fill is needed.
bool CListCtrlDatasetsWithShearModel::RefreshShearModels(const CWorkbook& workbook,
                                                         const std::vector<ModelOfDataset>& models) {
  if (GetItemCount() != static_cast<int>(models.size())) {
    return false;
  }
  for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
    FillRow(nRow, workbook, models[static_cast<std::size_t>(nRow)]);
  }
  AutoSizeColumns(true);
  return true;
}

// Writes the cells of one row without touching its tick or selection, which is why a refresh can
// call it on rows in use.
void CListCtrlDatasetsWithShearModel::FillRow(int nRow, const CWorkbook& workbook, const ModelOfDataset& model) {
  const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(model.first);
  const CDataFrame* pFrame = pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
  SetItemImage(nRow, COLUMN_CHECK_BOX, pFrame != nullptr ? GetTypeImage(pFrame->GetMetadata().m_eStationType) : 0);
  SetCellText(nRow, COLUMN_CHECK_BOX, {});
  SetCellText(nRow, COLUMN_DATASET, ToCString(aeolyx_engine_lib::CWorkbookQuery(&workbook).GetDatasetNickname(model.first)),
              ToCString(model.first));
  // Height, layers and model text are drawn from the frame or shown with it; without one the row
  // has just its image, nickname and ID.
  if (pFrame == nullptr) {
    return;
  }
  SetCellText(nRow, COLUMN_HEIGHT,
              ToCString(ShearListHeightText(aeolyx_engine_lib::CDataFrameQuery(pFrame).GetMaximumHeightInMetres())));
  const QString layers = ToCString(model.second.GetLayerNamesText());
  SetCellText(nRow, COLUMN_LAYERS, layers, layers);
  const QString description =
      ToCString(aeolyx_engine_lib::modification_texts::GetShearModelText(model.second, *pFrame, true));
  // The full text is also the tooltip, since a description can be longer than the column is wide.
  SetCellText(nRow, COLUMN_MODEL, description, description);
}

}  // namespace ui
