#pragma once
// Spreadsheets, converted to tab-separated text before they are read.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

// Base of the spreadsheet formats.
class SFileTypeExcelBase : public SFileImportFormatText {
 public:
  ~SFileTypeExcelBase() override = default;
};

class CFileTypeExcelXLS final : public TFileTypeIdentity<SFileTypeExcelBase, EFileTypes::XLS> {};

class CFileTypeExcelXLSX final : public TFileTypeIdentity<SFileTypeExcelBase, EFileTypes::XLSX> {};

}  // namespace aeolyx_engine_lib
