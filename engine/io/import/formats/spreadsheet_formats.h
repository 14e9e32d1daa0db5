#pragma once
// Excel workbooks. The import reads no spreadsheet itself: the chosen
// worksheet is written as a tab-separated text file by the user
// preferences' spreadsheet conversion, and that file is then read as a
// generic text file.

#include <cstdint>
#include <memory>

#include "engine/io/import/file_import_format.h"

namespace file_functions {
class CTemporaryFolder;
}

namespace aeolyx_engine_lib {

// The preferences' conversion's answer when the user cancelled the choice
// of the worksheet: the import ends cancelled ("ERROR_IMPORT_CANCELLED")
// and the request with it.
inline constexpr std::int32_t kSpreadsheetConversionCancelled = 0;

class SFileTypeExcelBase : public SFileImportFormatText {
 public:
  SFileTypeExcelBase();
  ~SFileTypeExcelBase() override;

  // None: the converted text is read with the generic rules.
  CColumnLabelRules GetColumnLabelRules() const override;

 protected:
  // The worksheet into a text file in a folder of this format's own,
  // removed with the format after the import; the settings then read it
  // as generic text with tabs, unless those were prescribed. The code of
  // the preferences' conversion.
  EConversionResult ConvertSpreadsheet(CTextFileReadSettings& settings);

 private:
  std::unique_ptr<file_functions::CTemporaryFolder> m_pFolder;
};

class CFileTypeExcelXLS final : public TFileTypeIdentity<SFileTypeExcelBase, EFileTypes::XLS> {
 public:
  // A path that ends in ".xls", in any case.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
};

class CFileTypeExcelXLSX final : public TFileTypeIdentity<SFileTypeExcelBase, EFileTypes::XLSX> {
 public:
  // A path that ends in ".xlsx", in any case.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
};

}  // namespace aeolyx_engine_lib
