// Reading a report template file into a report definition. Templates lie
// in folders that other programs and users may write, so a file is read
// only below a size and nesting bound, an element the reader does not know
// is passed over, and an element read by position that is missing fails the
// template instead of reading past the elements that are there.

#include <cereal/archives/xml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/archives/xml_nesting.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "platform/debug_output.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

using Def = CReportDefinition;
using cereal::XMLInputArchive;

// Templates are a few kilobytes; these bounds leave them ample room.
constexpr std::uintmax_t kMaxTemplateBytes = 4u * 1024u * 1024u;
constexpr std::size_t kMaxTemplateDepth = 32;

// ---- numbers and texts of the file ----

std::string AttributeText(XMLInputArchive& ar, const char* name) {
  return utilities::GetXmlAttribute(ar, name).value_or(std::string());
}

// The nearest whole number, halves away from zero; 0 for not-a-number, the
// nearest bound for a value out of range.
std::int64_t RoundToInteger(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  constexpr double kBound = 9.2e18;
  return static_cast<std::int64_t>(std::round(std::clamp(value, -kBound, kBound)));
}

std::int32_t RoundToInt32(double value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      RoundToInteger(value), std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A text without a number gives 0.
std::int64_t IntegerOfText(const std::string& text) { return RoundToInteger(utilities::StringToDouble(text)); }
std::int32_t Int32OfText(const std::string& text) { return RoundToInt32(utilities::StringToDouble(text)); }

std::int32_t Int32Attribute(XMLInputArchive& ar, const char* name) { return Int32OfText(AttributeText(ar, name)); }

// A blank-line count within what a label's count can be (16 bits): the
// report repeats the line break that many times, so a template from a
// folder others may write cannot make a report of gigabytes. The whole
// template's sum is bounded too, at twice what one element may ask: a
// sound template (a few blank lines between its items) stays far below,
// and one clamped element still reads as before.
constexpr std::int32_t kMostBlankLines = 65535;
constexpr std::uint64_t kMostBlankLinesInTemplate = 2 * static_cast<std::uint64_t>(kMostBlankLines);

std::int32_t BlankLinesAttribute(XMLInputArchive& ar) {
  return std::clamp(Int32Attribute(ar, "lines"), 0, kMostBlankLines);
}

// Identifiers and counts keep the low 16 bits of the integer read.
std::uint64_t Low16Attribute(XMLInputArchive& ar, const char* name) {
  return static_cast<std::uint16_t>(static_cast<std::uint64_t>(IntegerOfText(AttributeText(ar, name))));
}

// Single precision, not-a-number when the attribute is missing.
float FloatAttribute(XMLInputArchive& ar, const char* name) {
  const std::optional<std::string> text = utilities::GetXmlAttribute(ar, name);
  return text ? static_cast<float>(utilities::StringToDouble(*text)) : std::numeric_limits<float>::quiet_NaN();
}

double PositionAttribute(XMLInputArchive& ar, const char* name) { return FloatAttribute(ar, name); }

std::string ElementText(XMLInputArchive& ar) {
  std::string text;
  ar.loadValue(text);
  return text;
}

// ---- walking the elements ----

template <typename TRead>
void InNextChild(XMLInputArchive& ar, TRead read) {
  if (!utilities::GetNextXmlChildName(ar)) {
    throw std::runtime_error("an element the template reads by position is missing");
  }
  ar.startNode();
  read();
  ar.finishNode();
}

// Reads the child of that name when there is one; false when there is not.
template <typename TRead>
bool InChildIfPresent(XMLInputArchive& ar, const char* name, TRead read) {
  if (!utilities::HasXmlChild(ar, name)) {
    return false;
  }
  ar.setNextName(name);
  ar.startNode();
  read();
  ar.finishNode();
  return true;
}

// Each remaining child in document order, with its element name.
template <typename TRead>
void ForEachRemainingChild(XMLInputArchive& ar, TRead read) {
  while (const std::optional<std::string> name = utilities::GetNextXmlChildName(ar)) {
    ar.startNode();
    read(*name);
    ar.finishNode();
  }
}

std::string TextOfFirstChild(XMLInputArchive& ar) {
  std::string text;
  InNextChild(ar, [&] { text = ElementText(ar); });
  return text;
}

// ---- the older layout ----

void ReadLabelFont(XMLInputArchive& ar, Def::CReportLabel& label) {
  label.m_strFont = AttributeText(ar, "font");
  label.m_iFontPoint = Int32Attribute(ar, "fontpoint");
}

void ReadPosition(XMLInputArchive& ar, Def::CReportEntity& entity) {
  entity.m_nID = Low16Attribute(ar, "id");
  entity.m_fX = PositionAttribute(ar, "x");
  entity.m_fY = PositionAttribute(ar, "y");
}

void ReadSize(XMLInputArchive& ar, Def::CReportEntity& entity) {
  entity.m_fWidth = PositionAttribute(ar, "width");
  entity.m_fHeight = PositionAttribute(ar, "height");
}

void ReadSensorID(XMLInputArchive& ar, Def::CReportEntity& entity) {
  if (const std::string text = AttributeText(ar, "sensorid"); !text.empty()) {
    entity.m_iSensorID = Int32OfText(text);
  }
}

std::unique_ptr<Def::CReportEntity> ReadOlderEntity(XMLInputArchive& ar, const std::string& name) {
  if (name == "line") {
    auto line = std::make_unique<Def::CReportLine>();
    ReadPosition(ar, *line);
    ReadSize(ar, *line);
    line->m_fX2 = line->m_fX + line->m_fWidth;
    line->m_fY2 = line->m_fY;
    line->m_iThickness = RoundToInt32(line->m_fHeight);
    line->m_iStyle = 0;
    line->m_iColour = 0;
    return line;
  }
  if (name == "image") {
    auto image = std::make_unique<Def::CReportImage>();
    ReadPosition(ar, *image);
    ReadSize(ar, *image);
    ReadSensorID(ar, *image);
    if (const std::string file = AttributeText(ar, "filename"); !file.empty()) {
      image->m_strFileName = file;
    }
    return image;
  }
  if (name == "label" || name == "centered-label" || name == "value") {
    std::unique_ptr<Def::CReportLabel> label;
    if (name == "value") {
      label = std::make_unique<Def::CReportValue>();
      ReadSensorID(ar, *label);
    } else {
      label = std::make_unique<Def::CReportLabel>();
    }
    ReadPosition(ar, *label);
    label->m_nNewLines = Low16Attribute(ar, "newlines");
    ReadLabelFont(ar, *label);
    label->SetText(ElementText(ar));
    return label;
  }
  if (name == "newline") {
    auto newLine = std::make_unique<Def::CReportNewLine>();
    newLine->m_nLines = BlankLinesAttribute(ar);
    return newLine;
  }
  if (name == "table") {
    auto table = std::make_unique<Def::CReportTable>();
    ReadPosition(ar, *table);
    table->m_fWidth = PositionAttribute(ar, "width");
    ReadLabelFont(ar, *table);
    return table;
  }
  if (name == "box") {
    auto box = std::make_unique<Def::CReportBox>();
    ReadPosition(ar, *box);
    ReadSize(ar, *box);
    box->m_aiStyle[0] = 0;
    box->m_aiStyle[1] = 0;
    box->m_aiStyle[2] = 0;
    box->m_aiStyle[3] = 1;
    return box;
  }
  // Kinds without an entity of their own, and names of no kind.
  return nullptr;
}

void ReadOlderFooter(XMLInputArchive& ar, Def::CReportFooter& footer) {
  footer.m_fX = PositionAttribute(ar, "x");
  footer.m_fY = PositionAttribute(ar, "y");
  ReadLabelFont(ar, footer);
  footer.SetText(TextOfFirstChild(ar));
  footer.m_eFooterKind = footer.m_strText == "KESTRAN" ? Def::kFooterKestran : Def::kFooterOrdinary;
}

void ReadOlderSection(XMLInputArchive& ar, Def::CReportSection& section) {
  section.m_iID = Int32Attribute(ar, "id");
  section.m_bPageBreak = utilities::StringToBool(AttributeText(ar, "pagebreak"));
  if (const std::string font = AttributeText(ar, "font"); !font.empty()) {
    section.m_Title.m_strFont = font;
  }
  if (const std::string point = AttributeText(ar, "fontpoint"); !point.empty()) {
    section.m_Title.m_iFontPoint = Int32OfText(point);
  }
  ForEachRemainingChild(ar, [&](const std::string& name) {
    if (name == "title") {
      section.m_Title.SetText(ElementText(ar));
    } else if (name == "pagefooter") {
      ReadOlderFooter(ar, section.m_Footer);
    } else if (std::unique_ptr<Def::CReportEntity> entity = ReadOlderEntity(ar, name)) {
      section.m_apEntities.push_back(std::move(entity));
    }
  });
}

void ReadOlderReport(XMLInputArchive& ar, Def& definition) {
  definition.m_iID = Int32Attribute(ar, "id");
  definition.m_fPageWidth = FloatAttribute(ar, "width");
  definition.m_fPageHeight = FloatAttribute(ar, "height");
  for (Def::CReportLabel* label : {static_cast<Def::CReportLabel*>(&definition.m_Header),
                                   static_cast<Def::CReportLabel*>(&definition.m_Footer)}) {
    ReadLabelFont(ar, *label);
  }
  InNextChild(ar, [&] { definition.m_strTitle = ElementText(ar); });
  InChildIfPresent(ar, "margins", [&] {
    definition.m_fMarginRight = FloatAttribute(ar, "right");
    definition.m_fMarginLeft = FloatAttribute(ar, "left");
    definition.m_fMarginTop = FloatAttribute(ar, "top");
    definition.m_fMarginBottom = FloatAttribute(ar, "bottom");
  });
  InChildIfPresent(ar, "pageheader", [&] { definition.m_Header.SetText(TextOfFirstChild(ar)); });
  if (utilities::HasXmlChild(ar, "dorvanel-pageheader")) {
    definition.m_ePageHeaderKind = Def::kPageHeaderDorvanel;
  } else if (utilities::HasXmlChild(ar, "kestran-pageheader")) {
    definition.m_ePageHeaderKind = Def::kPageHeaderKestran;
  }
  InChildIfPresent(ar, "sections", [&] {
    ForEachRemainingChild(ar, [&](const std::string&) {
      definition.m_lstSections.emplace_back();
      ReadOlderSection(ar, definition.m_lstSections.back());
    });
  });
  if (!definition.m_lstSections.empty() &&
      definition.m_lstSections.front().m_Footer.m_eFooterKind != Def::kFooterOrdinary) {
    definition.m_Footer = definition.m_lstSections.front().m_Footer;
  }
}

// ---- the newer layout ----

std::unique_ptr<Def::CNewReportEntity> ReadNewerEntity(XMLInputArchive& ar, const std::string& name) {
  if (name == "label") {
    auto label = std::make_unique<Def::CNewReportLabel>();
    InChildIfPresent(ar, "text", [&] { label->m_strID = ElementText(ar); });
    return label;
  }
  if (name == "table") {
    auto table = std::make_unique<Def::CNewReportTable>();
    InChildIfPresent(ar, "id", [&] { table->m_strID = ElementText(ar); });
    InChildIfPresent(ar, "font", [&] { table->m_iFontSize = Int32OfText(ElementText(ar)); });
    return table;
  }
  if (name == "image") {
    auto image = std::make_unique<Def::CNewReportImage>();
    InChildIfPresent(ar, "id", [&] { image->m_strID = ElementText(ar); });
    InChildIfPresent(ar, "width", [&] { image->m_iWidth = Int32OfText(ElementText(ar)); });
    InChildIfPresent(ar, "height", [&] { image->m_iHeight = Int32OfText(ElementText(ar)); });
    InChildIfPresent(ar, "column_type", [&] {
      image->m_eColumnType = static_cast<std::int32_t>(GetMeasurementTypeFromCode(ElementText(ar)));
    });
    return image;
  }
  if (name == "newline") {
    auto newLine = std::make_unique<Def::CReportNewLine>();
    newLine->m_nLines = BlankLinesAttribute(ar);
    return newLine;
  }
  if (name == "report_settings") {
    auto settings = std::make_unique<Def::CNewReportSettings>();
    settings->m_bDatasetName = utilities::HasXmlChild(ar, "dataset_name");
    settings->m_bDate = utilities::HasXmlChild(ar, "date");
    settings->m_bFilters = utilities::HasXmlChild(ar, "filters");
    settings->m_bDataColumns = utilities::HasXmlChild(ar, "data_columns");
    settings->m_bReportPeriod = utilities::HasXmlChild(ar, "report_period");
    return settings;
  }
  return nullptr;
}

void ReadNewerSection(XMLInputArchive& ar, Def::CNewReportSection& section) {
  section.m_bPageBreak = utilities::StringToBool(AttributeText(ar, "pagebreak"));
  section.m_Title.SetText(TextOfFirstChild(ar));
  ForEachRemainingChild(ar, [&](const std::string& name) {
    if (std::unique_ptr<Def::CNewReportEntity> entity = ReadNewerEntity(ar, name)) {
      section.m_apEntities.push_back(std::move(entity));
    }
  });
}

void ReadNewerReport(XMLInputArchive& ar, Def& definition) {
  InNextChild(ar, [&] { definition.m_strName = ElementText(ar); });
  InNextChild(ar, [&] { definition.m_strTitle = ElementText(ar); });
  InChildIfPresent(ar, "sections", [&] {
    ForEachRemainingChild(ar, [&](const std::string&) {
      definition.m_lstNewSections.emplace_back();
      ReadNewerSection(ar, definition.m_lstNewSections.back());
    });
  });
}

// ---- the file ----

// The file's bytes; absent when it does not open or is larger than a
// template may be.
std::optional<std::string> ReadTemplateBytes(const std::string& path) {
  std::ifstream file(platform::NativePath(path), std::ios::binary);
  if (!file) {
    throw std::runtime_error("Could not open file");
  }
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(platform::NativePath(path), error);
  if (error || bytes > kMaxTemplateBytes) {
    return std::nullopt;
  }
  std::ostringstream content;
  content << file.rdbuf();
  return std::move(content).str();
}

// The reader takes one root name for every document, so the template's own
// root goes inside it; the XML declaration, which may only open a document,
// is left out.
std::string InsideReaderRoot(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) {
    content.remove_prefix(3);
  }
  if (const std::size_t start = content.find_first_not_of(" \t\r\n");
      start != std::string_view::npos && content.substr(start).starts_with("<?xml")) {
    const std::size_t end = content.find("?>", start);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 2);
  }
  const std::string root = CEREAL_XML_STRING_VALUE;
  std::string wrapped;
  wrapped.reserve(content.size() + 2 * root.size() + 5);
  wrapped.append("<").append(root).append(">").append(content).append("</").append(root).append(">");
  return wrapped;
}

enum class ETemplateLayout { NONE, OLDER, NEWER };

ETemplateLayout RecogniseLayout(const std::string& content) {
  std::istringstream lines(content);
  const auto has = [&lines](const char* marker) { return file_functions::FindTextInFirstLines(lines, marker); };
  if (has("<aeolyteml") && has("<report_definition")) {
    return ETemplateLayout::NEWER;
  }
  if (has("<reports>") && has("<shortname")) {
    return ETemplateLayout::OLDER;
  }
  return ETemplateLayout::NONE;
}

bool ReadLayout(const std::string& content, ETemplateLayout layout, Def& definition) {
  std::istringstream stream(InsideReaderRoot(content));
  utilities::CXMLInputArchive ar(stream);
  const std::optional<std::string> root = utilities::GetNextXmlChildName(ar);
  // The newer layout's files carry the program's root element; "aeolyteml"
  // is taken too, as its marker text names that root.
  const bool rootFits = root && (layout == ETemplateLayout::OLDER
                                     ? *root == "reports"
                                     : (*root == CEREAL_XML_STRING_VALUE || *root == "aeolyteml"));
  if (!rootFits) {
    return false;
  }
  const char* element = layout == ETemplateLayout::OLDER ? "report" : "report_definition";
  InNextChild(ar, [&] {
    if (!InChildIfPresent(ar, element, [&] {
          if (layout == ETemplateLayout::OLDER) {
            ReadOlderReport(ar, definition);
          } else {
            ReadNewerReport(ar, definition);
            definition.m_bNewFormat = true;
          }
        })) {
      throw std::runtime_error(std::string("the template has no element \"") + element + "\"");
    }
  });
  return true;
}

// The blank lines the template's report would hold: its newline elements'
// and those before its labels and values.
std::uint64_t CountBlankLines(const Def& definition) {
  std::uint64_t lines = 0;
  for (const Def::CReportSection& section : definition.m_lstSections) {
    for (const std::unique_ptr<Def::CReportEntity>& entity : section.m_apEntities) {
      if (const auto* newLine = dynamic_cast<const Def::CReportNewLine*>(entity.get())) {
        lines += static_cast<std::uint64_t>(std::max(newLine->m_nLines, 0));
      } else if (const auto* label = dynamic_cast<const Def::CReportLabel*>(entity.get())) {
        lines += label->m_nNewLines;
      }
    }
  }
  for (const Def::CNewReportSection& section : definition.m_lstNewSections) {
    for (const std::unique_ptr<Def::CNewReportEntity>& entity : section.m_apEntities) {
      if (const auto* newLine = dynamic_cast<const Def::CReportNewLine*>(entity.get())) {
        lines += static_cast<std::uint64_t>(std::max(newLine->m_nLines, 0));
      }
    }
  }
  return lines;
}

void ReportFailure(const char* kind, const std::string& path, const char* what) {
  platform::WriteDebugOutput(std::string("Caught ") + kind + " while trying to load: `" + path + "`; e.what = " + what);
}

}  // namespace

bool CReportDefinition::LoadFile(const std::string& path) {
  m_strRefusalKey.clear();
  try {
    const std::optional<std::string> content = ReadTemplateBytes(path);
    if (!content || !utilities::IsXmlNestingWithin(*content, kMaxTemplateDepth)) {
      platform::WriteDebugOutput("Report template too large or nested too deeply: `" + path + "`");
      return false;
    }
    const ETemplateLayout layout = RecogniseLayout(*content);
    if (layout == ETemplateLayout::NONE || !ReadLayout(*content, layout, *this)) {
      return false;
    }
    if (CountBlankLines(*this) > kMostBlankLinesInTemplate) {
      m_strRefusalKey = "ERROR_REPORT_TEMPLATE_TOO_MANY_BLANK_LINES";
      platform::WriteDebugOutput("Report template with too many blank lines: `" + path + "`");
      return false;
    }
    m_strFilePath = path;
    return true;
  } catch (const cereal::Exception& e) {
    ReportFailure("cereal::Exception", path, e.what());
  } catch (const std::runtime_error& e) {
    ReportFailure("std::runtime_error", path, e.what());
  } catch (...) {
  }
  return false;
}

}  // namespace aeolyx_engine_lib
