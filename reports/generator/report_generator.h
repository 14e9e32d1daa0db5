#pragma once
// Turns a report definition into a report on datasets of a workbook: a
// heading per section and an output per element (an HTML piece, or a graph
// as a base64 PNG), stored in the definition itself, then assembled into
// one Word HTML document or written as a folder of PNG and HTML files.
// Created on the stack for one command; the units that several elements
// need are computed once, in the slots, unless the caller fills them.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/reports/report_definition.h"

namespace aeolyx_engine_lib {
class CDataFrame;
class CDataset;
class CFilterCriteria;
class CVizadivaAnnualMeansCaboodle;
class CVizadivaExtremeWind;
class CVizadivaTurbineSpacing;
class CVizadivaTurbulenceBySectorCaboodle;
class CVizadivaTurbulenceBySpeedCaboodle;
class CVizadivaWindShearProfileCompositeCaboodle;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

// Every line of the document's pages ends so.
inline constexpr const char* kReportLineEnd = "\r\n";

class CReportGenerator {
 public:
  using Def = aeolyx_engine_lib::CReportDefinition;

  // IDs that name no dataset are left out; the first dataset found is the
  // report's main dataset. Workbook, filter and definition stay the
  // caller's and must outlive the generator.
  CReportGenerator(aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                   const aeolyx_engine_lib::TriKey& columnKey, const aeolyx_engine_lib::CFilterCriteria& filter,
                   Def& definition);
  ~CReportGenerator();
  CReportGenerator(const CReportGenerator&) = delete;
  CReportGenerator& operator=(const CReportGenerator&) = delete;

  // Generates every section and assembles the Word document; false without
  // a dataset or when generating failed (the reason goes to the debug
  // output).
  bool CreateWordReport();
  const std::string& GetWordDocument() const { return m_strWordDocument; }
  // The same report as one HTML page, pictures inline and the page header
  // as its first paragraph: LibreOffice Writer shows the MIME document as
  // its base64 text, and opens this one with headings, tables and pictures
  // in place. Call after CreateWordReport succeeded.
  std::string BuildWebDocument() const;
  // The document to save under the path: the web page for ".htm" and
  // ".html" (any letter case), the Word document otherwise.
  std::string GetDocumentForPath(const std::string& path) const;
  // What a bulk export wrote: the graphs and tables, those that could not
  // be written, and those the report's selection could not make, each of
  // which has a text file of its reason in its place.
  struct SBulkCounts {
    std::uint64_t nWritten = 0;
    std::uint64_t nFailed = 0;
    std::uint64_t nNotMade = 0;
    bool operator==(const SBulkCounts&) const = default;
  };
  // Generates every section and writes one PNG per graph and one HTML table
  // per table into the existing folder, and a text file of the reason for
  // each the selection could not make.
  SBulkCounts CreateBulkReport(const std::string& folder);

  // ---- what the element writers read ----
  aeolyx_engine_lib::CWorkbook& GetWorkbook() const { return *m_pWorkbook; }
  const aeolyx_engine_lib::CFilterCriteria& GetFilter() const { return *m_pFilterCriteria; }
  const aeolyx_engine_lib::TriKey& GetColumnKey() const { return m_columnKey; }
  const Def& GetDefinition() const { return *m_pReportDefinition; }
  // Null without a dataset.
  aeolyx_engine_lib::CDataset* GetMainDataset() const;
  // Null without a dataset or without its current data frame.
  aeolyx_engine_lib::CDataFrame* GetMainFrame() const;
  // The main frame's possible steps under the report's filter (none where
  // its flag selection takes in no step), counted on first request; 0
  // without a main frame.
  std::int64_t GetSelectedStepCount();
  const std::string& GetMimeBoundary() const { return m_strMimeBoundary; }
  static constexpr const char* kLogoMimeFileName = "LogoMimeFileName";

  // The unit slots: a caller's unit is taken as it is; otherwise the getter
  // builds and computes the unit on first request (left uncomputed without
  // a main data frame).
  void SetTurbulenceBySpeedCaboodle(std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle> pUnit);
  void SetTurbulenceBySectorCaboodle(std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle> pUnit);
  void SetTurbineSpacing(std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbineSpacing> pUnit);
  void SetExtremeWind(std::unique_ptr<aeolyx_engine_lib::CVizadivaExtremeWind> pUnit);
  aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& GetTurbulenceBySpeedCaboodle();
  aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& GetTurbulenceBySectorCaboodle();
  aeolyx_engine_lib::CVizadivaTurbineSpacing& GetTurbineSpacing();
  aeolyx_engine_lib::CVizadivaExtremeWind& GetExtremeWind();
  aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& GetAnnualMeansCaboodle();
  aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle& GetShearProfileCompositeCaboodle();

  // ---- the element writers ----
  bool GenerateReportImage(Def::CReportImage& element);
  bool GenerateReportLogo(Def::CReportImage& element);
  bool GenerateNewReportImage(Def::CNewReportImage& element);
  bool GenerateReportTable(Def::CReportTable& element);
  bool GenerateNewReportTable(Def::CNewReportTable& element);
  bool GenerateReportValue(Def::CReportValue& element);
  bool GenerateNewReportSettings(Def::CNewReportSettings& element);

  // ---- the Word document ----
  void WriteWordDocument(std::ostream& os) const;
  std::string BuildWordMainPage() const;
  // Pictures as references to their MIME parts, or inline (data URIs).
  void WriteWordPageBody(std::ostream& os, bool bInlinePictures) const;
  // The page header's text; empty without a dataset.
  std::string MakeWordHeaderText() const;
  // Empty without a dataset.
  std::string BuildWordHeaderFooterPage() const;
  void WriteWordImageParts(std::ostream& os) const;
  // The logo's base64 text, null until a logo element loaded one.
  const std::string* GetLogoBase64() const { return m_pLogoBase64.get(); }

 private:
  void GenerateReportSections();
  void GenerateNewReportSections();
  void GenerateSections();
  SBulkCounts WriteBulkFiles(const std::string& folder) const;

  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  const aeolyx_engine_lib::CFilterCriteria* m_pFilterCriteria;
  std::vector<aeolyx_engine_lib::CDataset*> m_apDatasets;
  aeolyx_engine_lib::TriKey m_columnKey;
  Def* m_pReportDefinition;
  std::string m_strMimeBoundary;
  std::string m_strWordDocument;
  std::unique_ptr<std::string> m_pLogoBase64;
  std::int64_t m_nSelectedSteps = -1;  // -1: not counted yet
  std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle> m_pTurbulenceBySpeedCaboodle;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle> m_pTurbulenceBySectorCaboodle;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaTurbineSpacing> m_pTurbineSpacing;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaExtremeWind> m_pExtremeWind;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle> m_pAnnualMeansCaboodle;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle> m_pShearProfileCompositeCaboodle;
};

// Writes the bytes unchanged: into a file beside the target that replaces
// it only once complete, so a failed write keeps an earlier file. The path
// is UTF-8 and used as given. On failure `pWhyNot`, when given, gets the
// reason in the program's words ("the disk is full").
bool WriteTextToFile(const std::string& path, const std::string& bytes, std::string* pWhyNot = nullptr);

// The default file name (no extension): the base and each non-empty part
// after "_", without blanks, made a valid file name ("m/s" becomes "mps").
std::string MakeReportFileName(const std::string& base, const std::string& first, const std::string& second,
                               const std::string& third);

// Whether the sections switched on hold an item to write: a graph or a
// table for a bulk export; for a Word document also a label or a header
// paragraph. A report without items is not made.
bool HasReportItems(const aeolyx_engine_lib::CReportDefinition& definition, bool bulk);

// The section heading: "<h1 >title</h1>" or, with a page break,
// "<h1 class = 'pagebreak'>title</h1>", ending in CR LF.
std::string MakeReportSectionHeading(const std::string& title, bool bPageBreak);

}  // namespace ui
