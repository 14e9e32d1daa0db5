#pragma once
// One report as a template file describes it: its page, page header and
// footer, and its sections with their entities, in either of the two
// template layouts (placed by coordinates, or flowing). The report generator
// walks the sections and writes the document; the user picks sections
// through GetSectionChoices and SetSelectedSections.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/vocabulary/kinds/report_entity_kinds.h"

namespace aeolyx_engine_lib {

class CReportDefinition {
 public:
  // ---- the older layout: entities placed by coordinates ----
  class CReportEntity {
   public:
    explicit CReportEntity(EReportEntityType type) : m_eType(type) {}
    virtual ~CReportEntity() = default;

    EReportEntityType m_eType;
    std::uint64_t m_nID = 0;  // 16 bits
    double m_fX = 0.0;
    double m_fY = 0.0;
    double m_fHeight = 0.0;
    double m_fWidth = 0.0;
    std::int32_t m_iSensorID = -1;
    std::string m_strFileName;
    // What the report generator made of the entity: an HTML piece or a
    // picture's PNG in base64, and for pictures and tables the file name
    // (without extension) the picture or table travels under.
    std::string m_strOutput;
    std::string m_strOutputName;
    // Why a graph or table has no output: the report writes it in its place.
    std::string m_strNoOutputReason;
  };

  class CReportLabel : public CReportEntity {
   public:
    explicit CReportLabel(EReportEntityType type = EReportEntityType::LABEL) : CReportEntity(type) {}
    // Stores the text with each "&nbsp;" replaced by one blank.
    void SetText(const std::string& text);

    std::uint64_t m_nNewLines = 0;  // 16 bits: blank lines before the text
    std::int32_t m_iFontPoint = 9;
    std::string m_strFont = "Microsoft Sans Serif";
    std::string m_strText;
  };

  class CReportHeader : public CReportLabel {
   public:
    CReportHeader() : CReportLabel(EReportEntityType::PAGE_HEADER) {}
  };

  // Footer kinds.
  static constexpr std::int32_t kFooterOrdinary = 0;
  static constexpr std::int32_t kFooterKestran = 2;

  class CReportFooter : public CReportLabel {
   public:
    CReportFooter() : CReportLabel(EReportEntityType::PAGE_FOOTER) {}
    std::int32_t m_eFooterKind = kFooterOrdinary;
  };

  class CReportSectionHeader : public CReportLabel {
   public:
    CReportSectionHeader() : CReportLabel(EReportEntityType::SECTION_HEADER) {}
  };

  class CReportValue : public CReportLabel {
   public:
    CReportValue() : CReportLabel(EReportEntityType::VALUE) {}
  };

  class CReportTable : public CReportLabel {
   public:
    CReportTable() : CReportLabel(EReportEntityType::TABLE) {
      m_iFontPoint = 8;
      m_fHeight = -1.0;
    }
  };

  class CReportLine : public CReportEntity {
   public:
    CReportLine() : CReportEntity(EReportEntityType::LINE) {}
    double m_fX2 = 0.0;
    double m_fY2 = 0.0;
    std::int32_t m_iThickness = 2;
    std::int32_t m_iStyle = 0;
    std::int32_t m_iColour = 0xFFFFFF;
  };

  // The meaning of the box's four integers and its switch is the
  // generator's; reading sets them to 0, 0, 0, 1 and false.
  class CReportBox : public CReportEntity {
   public:
    CReportBox() : CReportEntity(EReportEntityType::BOX) {}
    std::int32_t m_aiStyle[4] = {0, 0xFFFFFF, 0xFFFFFF, 0};
    bool m_bStyle = false;
  };

  class CReportImage : public CReportEntity {
   public:
    CReportImage() : CReportEntity(EReportEntityType::IMAGE) {}
  };

  // ---- the newer layout: flowing entities ----
  class CNewReportEntity {
   public:
    explicit CNewReportEntity(EReportEntityType type) : m_eType(type) {}
    virtual ~CNewReportEntity() = default;

    EReportEntityType m_eType;
    std::string m_strID;  // a table's or image's identifier, a label's text
    // As CReportEntity's outputs.
    std::string m_strOutput;
    std::string m_strOutputName;
    std::string m_strNoOutputReason;
  };

  class CNewReportLabel : public CNewReportEntity {
   public:
    CNewReportLabel() : CNewReportEntity(EReportEntityType::LABEL) {}
  };

  class CNewReportTable : public CNewReportEntity {
   public:
    CNewReportTable() : CNewReportEntity(EReportEntityType::TABLE) {}
    std::int32_t m_iFontSize = 8;
  };

  class CNewReportImage : public CNewReportEntity {
   public:
    CNewReportImage() : CNewReportEntity(EReportEntityType::IMAGE) {}
    std::int32_t m_eColumnType = 0;  // measurement type of the column shown
    std::int32_t m_iWidth = 0;
    std::int32_t m_iHeight = 0;
  };

  // Which items of the report settings the block shows.
  class CNewReportSettings : public CNewReportEntity {
   public:
    CNewReportSettings() : CNewReportEntity(EReportEntityType::REPORT_SETTINGS) {}
    bool m_bDatasetName = false;
    bool m_bDate = false;
    bool m_bFilters = false;
    bool m_bDataColumns = false;
    bool m_bReportPeriod = false;
  };

  // Blank lines, in either layout.
  class CReportNewLine : public CReportEntity, public CNewReportEntity {
   public:
    CReportNewLine() : CReportEntity(EReportEntityType::NEW_LINE), CNewReportEntity(EReportEntityType::NEW_LINE) {}
    std::int32_t m_nLines = 0;
  };

  class CReportSection {
   public:
    CReportSection() {
      m_Title.m_strFont = "Arial";
      m_Title.m_iFontPoint = 9;
    }
    // Owns its entities: moved, never copied.
    CReportSection(CReportSection&&) noexcept = default;
    CReportSection& operator=(CReportSection&&) noexcept = default;
    std::int32_t m_iID = 0;
    bool m_bPageBreak = false;
    bool m_bExcluded = false;  // the user left the section out
    std::vector<std::unique_ptr<CReportEntity>> m_apEntities;
    CReportSectionHeader m_Title;
    CReportFooter m_Footer;
    std::string m_strHeadingOutput;  // the generator's heading
  };

  class CNewReportSection {
   public:
    CNewReportSection() = default;
    CNewReportSection(CNewReportSection&&) noexcept = default;
    CNewReportSection& operator=(CNewReportSection&&) noexcept = default;
    bool m_bPageBreak = false;
    bool m_bExcluded = false;  // reading never sets it
    std::vector<std::unique_ptr<CNewReportEntity>> m_apEntities;
    CReportSectionHeader m_Title;
    std::string m_strHeadingOutput;  // the generator's heading
  };

  // Page-header kinds.
  static constexpr std::int32_t kPageHeaderOrdinary = 0;
  static constexpr std::int32_t kPageHeaderDorvanel = 1;
  static constexpr std::int32_t kPageHeaderKestran = 2;

  CReportDefinition() = default;
  virtual ~CReportDefinition() = default;
  CReportDefinition(const CReportDefinition&) = delete;
  CReportDefinition& operator=(const CReportDefinition&) = delete;

  // Reads a template file of either layout into this (fresh) definition.
  // False when the file does not open, is too large or nested too deeply,
  // is of neither layout, or fails to read; the definition then keeps what
  // was read before the failure. A template whose blank lines together
  // exceed what a report may hold is refused with m_strRefusalKey set.
  bool LoadFile(const std::string& path);

  // One item per section of the older layout, in order: its title and
  // whether it is ticked (not excluded).
  std::vector<std::pair<std::string, bool>> GetSectionChoices() const;
  // Excludes exactly the sections of the older layout whose title (byte
  // for byte) is not in the list of ticked titles.
  void SetSelectedSections(const std::vector<std::string>& titles);

  CReportHeader m_Header;
  std::int32_t m_ePageHeaderKind = kPageHeaderOrdinary;
  CReportFooter m_Footer;
  std::vector<CReportSection> m_lstSections;
  std::vector<CNewReportSection> m_lstNewSections;
  std::string m_strTitle;
  std::string m_strName;
  std::string m_strFilePath;
  // The key of the reason the last LoadFile refused the template's
  // content; empty when it was not refused so.
  std::string m_strRefusalKey;
  std::int32_t m_iID = 0;
  float m_fMarginLeft = 0.0f;
  float m_fMarginRight = 0.0f;
  float m_fMarginTop = 0.0f;
  float m_fMarginBottom = 0.0f;
  float m_fPageWidth = 0.0f;
  float m_fPageHeight = 0.0f;
  bool m_bNewFormat = false;
};

}  // namespace aeolyx_engine_lib
