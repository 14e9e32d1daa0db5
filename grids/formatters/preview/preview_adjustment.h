#pragma once
// The long-term previews' adjustment of a dataset, found or made in one
// way for every long-term table family.

namespace aeolyx_engine_lib {
class CDataset;
class CLongTermAdjustment;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui::preview {

// The workbook's first adjustment of the dataset or, when the workbook
// holds none at all, one added to it through the changer: the dataset
// adjusted on the first other dataset with a mean speed. Null otherwise.
aeolyx_engine_lib::CLongTermAdjustment* FindOrAddPreviewAdjustment(aeolyx_engine_lib::CWorkbook& workbook,
                                                                   const aeolyx_engine_lib::CDataset& dataset);

}  // namespace ui::preview
