// The Word HTML document: a MIME multipart/related message with the main
// page, the header/footer page and one PNG part per picture.

#include "engine/foundation/streams/base64.h"
#include "engine/foundation/texts/markup_escaping.h"
#include "engine/model/workbook/dataset.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_word_page_head.h"

namespace ui {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kImagePrefix = "<img src='mydocument_files/";

using Def = aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::EReportEntityType;

void WriteHtmlPartHeader(std::ostream& os, const std::string& boundary, const char* location) {
  os << "--" << boundary << kCrLf << "Content-Location: " << location << kCrLf
     << "Content-Transfer-Encoding: base64" << kCrLf << "Content-Type: text/html; charset=\"utf-8\"" << kCrLf << kCrLf;
}

void WriteImagePart(std::ostream& os, const std::string& boundary, const std::string& name,
                    const std::string& base64) {
  os << "--" << boundary << kCrLf << "Content-Location: file:///C:/mydocument_files/" << name << kCrLf
     << "Content-Transfer-Encoding: base64" << kCrLf << "Content-Type: image/png" << kCrLf << kCrLf << base64 << kCrLf
     << kCrLf;
}

// The body lines of the elements every format shares.
template <class TEntity>
void WriteImageReference(std::ostream& os, const TEntity& entity) {
  if (!entity.m_strOutput.empty()) {
    os << kImagePrefix << entity.m_strOutputName << "'>" << kCrLf;
  }
}

}  // namespace

void CReportGenerator::WriteWordDocument(std::ostream& os) const {
  os << "MIME-Version: 1.0" << kCrLf << "Content-Type: multipart/related; boundary=\"" << m_strMimeBoundary << "\""
     << kCrLf << kCrLf;
  WriteHtmlPartHeader(os, m_strMimeBoundary, "file:///C:/mydocument.htm");
  os << utilities::EncodeBase64(BuildWordMainPage()) << kCrLf << kCrLf;
  WriteHtmlPartHeader(os, m_strMimeBoundary, "file:///C:/mydocument_files/headerfooter.htm");
  os << utilities::EncodeBase64(BuildWordHeaderFooterPage()) << kCrLf << kCrLf;
  WriteWordImageParts(os);
  os << kCrLf << "--" << m_strMimeBoundary << "--" << kCrLf;
}

std::string CReportGenerator::BuildWordMainPage() const {
  std::ostringstream os;
  os << "<html xmlns:o='urn:schemas-microsoft-com:office:office' xmlns:w='urn:schemas-microsoft-com:office:word' "
        "xmlns='http://www.w3.org/TR/REC-html40'>"
     << kCrLf;
  WriteWordPageHead(m_pReportDefinition->m_bNewFormat ? std::string() : m_pReportDefinition->m_Header.m_strText, os);
  WriteWordPageBody(os);
  os << "</html>" << kCrLf;
  return std::move(os).str();
}

void CReportGenerator::WriteWordPageBody(std::ostream& os) const {
  os << "<body>" << kCrLf << "<div class=Section1>" << kCrLf;
  if (m_pReportDefinition->m_bNewFormat) {
    for (const Def::CNewReportSection& section : m_pReportDefinition->m_lstNewSections) {
      if (section.m_bExcluded) {
        continue;
      }
      os << section.m_strHeadingOutput;
      for (const auto& pEntity : section.m_apEntities) {
        if (pEntity->m_eType == EReportEntityType::IMAGE) {
          WriteImageReference(os, *pEntity);
        } else if ((pEntity->m_eType == EReportEntityType::TABLE ||
                    pEntity->m_eType == EReportEntityType::REPORT_SETTINGS) &&
                   !pEntity->m_strOutput.empty()) {
          os << pEntity->m_strOutput;
        }
      }
    }
  } else {
    for (const Def::CReportSection& section : m_pReportDefinition->m_lstSections) {
      if (section.m_bExcluded) {
        continue;
      }
      os << section.m_strHeadingOutput;
      for (const auto& pEntity : section.m_apEntities) {
        switch (pEntity->m_eType) {
          case EReportEntityType::IMAGE:
            if (!pEntity->m_strFileName.empty()) {
              if (m_pLogoBase64 != nullptr && !m_pLogoBase64->empty()) {
                os << kImagePrefix << kLogoMimeFileName << "'>" << kCrLf;
              }
            } else {
              WriteImageReference(os, *pEntity);
            }
            break;
          case EReportEntityType::LABEL:
          case EReportEntityType::VALUE:
          case EReportEntityType::NEW_LINE:
          case EReportEntityType::TABLE:
          case EReportEntityType::BOX:
            os << pEntity->m_strOutput;
            break;
          default:
            break;
        }
      }
    }
  }
  os << "</div>" << kCrLf << "</body>" << kCrLf;
}

std::string CReportGenerator::BuildWordHeaderFooterPage() const {
  const aeolyx_engine_lib::CDataset* pDataset = GetMainDataset();
  if (pDataset == nullptr) {
    return {};
  }
  // The dataset's ID comes from the workbook: escaped, unlike the
  // definition's own title, which may hold mark-up.
  const std::string header = m_pReportDefinition->m_strTitle + ": " + utilities::EscapeAngleBrackets(pDataset->m_sDatasetID);
  std::ostringstream os;
  os << "<html xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
        "xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
     << kCrLf << "<body>" << kCrLf << kCrLf << "<div style='mso-element:header;' id='h1'>" << kCrLf
     << "<p class=MsoHeader>" << header << "</p>" << kCrLf << "</div>" << kCrLf << kCrLf
     << "<div style='mso-element:footer' id='f1'>" << kCrLf << "<p class=MsoFooter>" << kCrLf
     << "<span class=SpellE></span> page <!--[if supportFields]><span class=MsoPageNumber><span "
        "style='mso-element:field-begin'></span><span style='mso-spacerun:yes'>\xC2\xA0</span>PAGE <span "
        "style='mso-element:field-separator'></span></span><![endif]-->"
     << kCrLf << "<span class=MsoPageNumber>" << kCrLf << "<span style='mso-no-proof:yes'>1</span>" << kCrLf
     << "</span><!--[if supportFields]><span class=MsoPageNumber><span "
        "style='mso-element:field-end'></span></span><![endif]-->"
     << kCrLf
     << "<span class=MsoPageNumber>/</span><!--[if supportFields]><span class=MsoPageNumber><span "
        "style='mso-element:field-begin'></span> NUMPAGES <span "
        "style='mso-element:field-separator'></span></span><![endif]-->"
     << kCrLf << "<span class=MsoPageNumber><span style='mso-no-proof:yes'>1</span>" << kCrLf
     << "</span><!--[if supportFields]><span class=MsoPageNumber><span "
        "style='mso-element:field-end'></span></span><![endif]-->"
     << kCrLf << "</p>" << kCrLf << "</div>" << kCrLf << kCrLf << "</body>" << kCrLf << "</html>" << kCrLf;
  return std::move(os).str();
}

void CReportGenerator::WriteWordImageParts(std::ostream& os) const {
  if (m_pLogoBase64 != nullptr) {
    WriteImagePart(os, m_strMimeBoundary, kLogoMimeFileName, *m_pLogoBase64);
  }
  const auto writeIfDrawn = [&](const auto& entity) {
    if (entity.m_eType == EReportEntityType::IMAGE && !entity.m_strOutput.empty() &&
        !entity.m_strOutputName.empty()) {
      WriteImagePart(os, m_strMimeBoundary, entity.m_strOutputName, entity.m_strOutput);
    }
  };
  if (m_pReportDefinition->m_bNewFormat) {
    for (const Def::CNewReportSection& section : m_pReportDefinition->m_lstNewSections) {
      if (!section.m_bExcluded) {
        for (const auto& pEntity : section.m_apEntities) {
          writeIfDrawn(*pEntity);
        }
      }
    }
  } else {
    for (const Def::CReportSection& section : m_pReportDefinition->m_lstSections) {
      if (!section.m_bExcluded) {
        for (const auto& pEntity : section.m_apEntities) {
          if (pEntity->m_strFileName.empty()) {
            writeIfDrawn(*pEntity);
          }
        }
      }
    }
  }
}

}  // namespace ui
