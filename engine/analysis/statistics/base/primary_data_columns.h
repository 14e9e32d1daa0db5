#pragma once
// The primary columns of a data frame, one per column type its
// primary-column settings name, for the dataset configuration's table.

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaPrimaryDataColumns {
 public:
  struct SPrimaryDataColumn {
    std::int32_t m_iType = 0;
    std::string m_sTypeName;  // the type's default name; empty for a type the table lacks
    std::string m_idColumn;
    std::string m_sLabel;  // without the frame's name
  };

  CVizadivaPrimaryDataColumns() = default;
  virtual ~CVizadivaPrimaryDataColumns();

  // In the order of the settings; a type whose primary column the frame
  // lacks gives nothing. Always true.
  bool Generate(const CDataFrame& frame);

  std::vector<SPrimaryDataColumn> m_aPrimaryColumns;
};

}  // namespace aeolyx_engine_lib
