#pragma once
// The pass key for writing the model's data. Readers use the const
// accessors of the data column and the data frame; the mutable ones take
// this key, which only the changers and the model objects that own each
// other can make. Tests make it through CModelWriteKeyForTests
// (model_write_key_test_helpers.h), which production code never includes.

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CDataset;
class CDatasetChanger;
class CModelWriteKeyForTests;
class CWorkbook;
class IDataColumnChangerBase;
class IDataFrameChangerBase;
class IWorkbookChanger;

class CModelWriteKey {
 private:
  CModelWriteKey() = default;

  friend class CDataColumn;
  friend class CDataFrame;
  friend class CDataset;
  friend class CWorkbook;
  friend class IDataColumnChangerBase;
  friend class IDataFrameChangerBase;
  friend class CDatasetChanger;
  friend class IWorkbookChanger;
  friend class CModelWriteKeyForTests;
};

}  // namespace aeolyx_engine_lib
