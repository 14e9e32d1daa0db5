// The Word HTML document: a MIME multipart/related message with the main
// page, the header/footer page and one PNG part per picture. And the same
// report as one web page with its pictures inline, which word processors
// without a reader of that message (LibreOffice Writer) open whole.

#include <set>
#include <string>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/streams/base64.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/texts/markup_escaping.h"
#include "engine/model/workbook/dataset.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_word_page_head.h"

namespace ui {
namespace {

// Turns a finished report definition into text in two forms: a MIME message for Word and a single
// HTML page. Both forms run through WriteWordPageBody, whose flag decides whether a picture is a
// reference to a MIME part or carries its bytes inline. The sections' headings, tables, base64
// pictures and reasons for missing output are read from the definition as they stand, so they must
// be filled before these methods run. In the message, a picture shows only if the name in its
// reference equals the name WriteWordImageParts gives the part, so the conditions in the body and
// in the part writer belong together.
constexpr const char* kImagePrefix = "<img src='mydocument_files/";

using Def = aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::EReportEntityType;

// Writes only the delimiter and the headers of a part; the caller adds the base64 text. The empty
// line at the end is what tells a MIME reader that the headers are over, so nothing may be written
// between it and the body.
void WriteHtmlPartHeader(std::ostream& os, const std::string& boundary, const char* location) {
  // A delimiter counts only at the start of a line, which is why the text written before a part
  // has to end with a line end.
  os << "--" << boundary << kReportLineEnd << "Content-Location: " << location << kReportLineEnd
     << "Content-Transfer-Encoding: base64" << kReportLineEnd << "Content-Type: text/html; charset=\"utf-8\"" << kReportLineEnd << kReportLineEnd;
}

void WriteImagePart(std::ostream& os, const std::string& boundary, const std::string& name,
                    const std::string& base64) {
  os << "--" << boundary << kReportLineEnd << "Content-Location: file:///C:/mydocument_files/" << name << kReportLineEnd
     << "Content-Transfer-Encoding: base64" << kReportLineEnd << "Content-Type: image/png" << kReportLineEnd << kReportLineEnd << base64 << kReportLineEnd
     << kReportLineEnd;
}

// A picture: a reference to its MIME part, or its bytes inline.
void WritePicture(std::ostream& os, const std::string& name, const std::string& base64, bool bInline) {
  // The inline form does not use the name, since the data URI holds the whole picture and needs no
  // part.
  if (bInline) {
    os << "<img src='data:image/png;base64," << base64 << "'>" << kReportLineEnd;
  } else {
    // kImagePrefix leaves the src attribute's quote open; it is closed here after the name.
    os << kImagePrefix << name << "'>" << kReportLineEnd;
  }
}

// The reasons a section has given: the figures of one section that one
// lack keeps from being made give it once, as their window does.
using CGivenReasons = std::set<std::string>;

// A graph or table the report's selection could not make: the reason in
// its place, so that the reader sees why it is missing.
template <class TEntity>
void WriteNoOutputReason(std::ostream& os, const TEntity& entity, CGivenReasons& given) {
  // The order of the tests matters: insert comes last, so a reason is recorded only when it is
  // about to be written. Its second value is true only for a new entry. With two graphs lacking
  // output for the same reason, the first writes the paragraph and the second writes nothing.
  if (entity.m_strOutput.empty() && !entity.m_strNoOutputReason.empty() &&
      given.insert(entity.m_strNoOutputReason).second) {
    os << "<p class=MsoNormal>" << entity.m_strNoOutputReason << "</p>" << kReportLineEnd;
  }
}

// The body lines of the elements every format shares.
template <class TEntity>
void WriteImageReference(std::ostream& os, const TEntity& entity, bool bInline, CGivenReasons& given) {
  // For an image the output is the picture's base64 text. An entity gets either its picture or its
  // reason, never both, because WriteNoOutputReason does nothing when there is output.
  if (!entity.m_strOutput.empty()) {
    WritePicture(os, entity.m_strOutputName, entity.m_strOutput, bInline);
  }
  WriteNoOutputReason(os, entity, given);
}

}  // namespace

// Chooses the form by the extension alone, without regard to case: "Site.HTML" gives the web page,
// while "Site.doc" or a path without an extension gives the Word message. The web page is built
// anew on each call; the Word message is returned as the member holds it.
std::string CReportGenerator::GetDocumentForPath(const std::string& path) const {
  std::string extension = file_functions::GetExtensionWithoutDot(path);
  utilities::ToLowerCase(extension);
  return extension == "htm" || extension == "html" ? BuildWebDocument() : m_strWordDocument;
}

// Writes the message in the order main page, header/footer page, pictures, closing delimiter. The
// boundary announced in the first header must be the one used by the parts, so it is taken from
// the same member throughout.
void CReportGenerator::WriteWordDocument(std::ostream& os) const {
  // The empty line after these headers separates them from the first part.
  os << "MIME-Version: 1.0" << kReportLineEnd << "Content-Type: multipart/related; boundary=\"" << m_strMimeBoundary << "\""
     << kReportLineEnd << kReportLineEnd;
  WriteHtmlPartHeader(os, m_strMimeBoundary, "file:///C:/mydocument.htm");
  // Base64 text contains no hyphen, so the encoded page can't hold a line that reads as a
  // delimiter, whatever the report's texts contain.
  os << utilities::EncodeBase64(BuildWordMainPage()) << kReportLineEnd << kReportLineEnd;
  // This location is the one the main page's style sheet names in mso-header and mso-footer. The
  // part is written even when the header/footer page comes back empty.
  WriteHtmlPartHeader(os, m_strMimeBoundary, "file:///C:/mydocument_files/headerfooter.htm");
  os << utilities::EncodeBase64(BuildWordHeaderFooterPage()) << kReportLineEnd << kReportLineEnd;
  WriteWordImageParts(os);
  // The two hyphens after the boundary mark the end of the whole message; a part written after
  // this line would be ignored by a MIME reader.
  os << kReportLineEnd << "--" << m_strMimeBoundary << "--" << kReportLineEnd;
}

// Builds the page with references instead of inline pictures, so it is complete only together with
// the parts that WriteWordDocument puts after it.
std::string CReportGenerator::BuildWordMainPage() const {
  std::ostringstream os;
  os << "<html xmlns:o='urn:schemas-microsoft-com:office:office' xmlns:w='urn:schemas-microsoft-com:office:word' "
        "xmlns='http://www.w3.org/TR/REC-html40'>"
     << kReportLineEnd;
  // Only the older layout has a header text to serve as the page's title; a report in the new
  // format gets an empty title element.
  WriteWordPageHead(m_pReportDefinition->m_bNewFormat ? std::string() : m_pReportDefinition->m_Header.m_strText, os);
  WriteWordPageBody(os, false);
  os << "</html>" << kReportLineEnd;
  return std::move(os).str();
}

// Differs from BuildWordMainPage in its doctype, its plainer head and the true passed for inline
// pictures, which lets the result stand alone as one file. A change to the body reaches both
// forms.
std::string CReportGenerator::BuildWebDocument() const {
  std::ostringstream os;
  os << "<!DOCTYPE html>" << kReportLineEnd << "<html>" << kReportLineEnd;
  WriteWebPageHead(m_pReportDefinition->m_bNewFormat ? std::string() : m_pReportDefinition->m_Header.m_strText, os);
  WriteWordPageBody(os, true);
  os << "</html>" << kReportLineEnd;
  return std::move(os).str();
}

void CReportGenerator::WriteWordPageBody(std::ostream& os, bool bInlinePictures) const {
  os << "<body>" << kReportLineEnd;
  // A web page has no running header: its text heads the first page.
  if (const std::string header = MakeWordHeaderText(); bInlinePictures && !header.empty()) {
    os << "<p class=MsoHeader>" << header << "</p>" << kReportLineEnd;
  }
  // The class ties the content to the "Section1" page rule of the Word head, which in turn belongs
  // to the page with the running header and footer.
  os << "<div class=Section1>" << kReportLineEnd;
  // The flag selects one of two section lists; the other list is not read, even if it has entries.
  if (m_pReportDefinition->m_bNewFormat) {
    for (const Def::CNewReportSection& section : m_pReportDefinition->m_lstNewSections) {
      if (section.m_bExcluded) {
        continue;
      }
      os << section.m_strHeadingOutput;
      // The set lives for one section, so a reason given in one section is given again in the next
      // one that needs it.
      CGivenReasons given;
      for (const auto& pEntity : section.m_apEntities) {
        // Here a table without output gives its reason, report settings without output leave no
        // trace, and entity types not named in this chain are skipped.
        if (pEntity->m_eType == EReportEntityType::IMAGE) {
          WriteImageReference(os, *pEntity, bInlinePictures, given);
        } else if ((pEntity->m_eType == EReportEntityType::TABLE ||
                    pEntity->m_eType == EReportEntityType::REPORT_SETTINGS) &&
                   !pEntity->m_strOutput.empty()) {
          os << pEntity->m_strOutput;
        } else if (pEntity->m_eType == EReportEntityType::TABLE) {
          WriteNoOutputReason(os, *pEntity, given);
        }
      }
    }
  } else {
    for (const Def::CReportSection& section : m_pReportDefinition->m_lstSections) {
      if (section.m_bExcluded) {
        continue;
      }
      os << section.m_strHeadingOutput;
      CGivenReasons given;
      for (const auto& pEntity : section.m_apEntities) {
        switch (pEntity->m_eType) {
          case EReportEntityType::IMAGE:
            // In this layout an image with a file name stands for the logo. The file name is only
            // tested, not opened: the bytes come from m_pLogoBase64, and without them the place
            // stays blank with no reason given.
            if (!pEntity->m_strFileName.empty()) {
              if (m_pLogoBase64 != nullptr && !m_pLogoBase64->empty()) {
                WritePicture(os, kLogoMimeFileName, *m_pLogoBase64, bInlinePictures);
              }
            } else {
              WriteImageReference(os, *pEntity, bInlinePictures, given);
            }
            break;
          case EReportEntityType::TABLE:
            // An empty output writes nothing here, and the next call then gives the reason; with
            // output, that call does nothing.
            os << pEntity->m_strOutput;
            WriteNoOutputReason(os, *pEntity, given);
            break;
          // These kinds carry ready HTML in their output and have no reason to give when it is
          // empty.
          case EReportEntityType::LABEL:
          case EReportEntityType::VALUE:
          case EReportEntityType::NEW_LINE:
          case EReportEntityType::BOX:
            os << pEntity->m_strOutput;
            break;
          default:
            break;
        }
      }
    }
  }
  os << "</div>" << kReportLineEnd << "</body>" << kReportLineEnd;
}

// Gives title, colon and dataset ID, such as "Wind report: Mast 1". With a dataset the text is
// never empty, because of the colon, so an empty result means exactly that there is no main
// dataset; the callers use it as that test.
std::string CReportGenerator::MakeWordHeaderText() const {
  const aeolyx_engine_lib::CDataset* pDataset = GetMainDataset();
  if (pDataset == nullptr) {
    return {};
  }
  // The dataset's ID comes from the workbook: escaped, unlike the
  // definition's own title, which may hold mark-up.
  return m_pReportDefinition->m_strTitle + ": " + utilities::EscapeAngleBrackets(pDataset->m_sDatasetID);
}

// Holds the running header and footer as two elements whose ids, h1 and f1, are the names the main
// page's style sheet asks for; renaming one here detaches it there. Without a main dataset the
// page is empty, footer included.
std::string CReportGenerator::BuildWordHeaderFooterPage() const {
  const std::string header = MakeWordHeaderText();
  if (header.empty()) {
    return {};
  }
  std::ostringstream os;
  // The page numbers are Word fields inside conditional comments: PAGE and NUMPAGES are the
  // instructions, and the 1 between separator and end is the displayed result until Word updates
  // it. The bytes C2 A0 are a no-break space in UTF-8, the character set the part declares.
  os << "<html xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
        "xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
     << kReportLineEnd << "<body>" << kReportLineEnd << kReportLineEnd << "<div style='mso-element:header;' id='h1'>" << kReportLineEnd
     << "<p class=MsoHeader>" << header << "</p>" << kReportLineEnd << "</div>" << kReportLineEnd << kReportLineEnd
     << "<div style='mso-element:footer' id='f1'>" << kReportLineEnd << "<p class=MsoFooter>" << kReportLineEnd
     << "<span class=SpellE></span> page <!--[if supportFields]><span class=MsoPageNumber><span "
        "style='mso-element:field-begin'></span><span style='mso-spacerun:yes'>\xC2\xA0</span>PAGE <span "
        "style='mso-element:field-separator'></span></span><![endif]-->"
     << kReportLineEnd << "<span class=MsoPageNumber>" << kReportLineEnd << "<span style='mso-no-proof:yes'>1</span>" << kReportLineEnd
     << "</span><!--[if supportFields]><span class=MsoPageNumber><span "
        "style='mso-element:field-end'></span></span><![endif]-->"
     << kReportLineEnd
     << "<span class=MsoPageNumber>/</span><!--[if supportFields]><span class=MsoPageNumber><span "
        "style='mso-element:field-begin'></span> NUMPAGES <span "
        "style='mso-element:field-separator'></span></span><![endif]-->"
     << kReportLineEnd << "<span class=MsoPageNumber><span style='mso-no-proof:yes'>1</span>" << kReportLineEnd
     << "</span><!--[if supportFields]><span class=MsoPageNumber><span "
        "style='mso-element:field-end'></span></span><![endif]-->"
     << kReportLineEnd << "</p>" << kReportLineEnd << "</div>" << kReportLineEnd << kReportLineEnd << "</body>" << kReportLineEnd << "</html>" << kReportLineEnd;
  return std::move(os).str();
}

// Writes the parts that the references in WriteWordPageBody point to, and walks the same section
// list with the same exclusions. The logo is one part however many images refer to it, since they
// all use the same name.
void CReportGenerator::WriteWordImageParts(std::ostream& os) const {
  if (m_pLogoBase64 != nullptr) {
    WriteImagePart(os, m_strMimeBoundary, kLogoMimeFileName, *m_pLogoBase64);
  }
  // The parameter is generic so that the entities of both layouts can pass through the same test.
  // A picture that could not be made has no bytes and gets no part, just as the body gives its
  // reason in place of a reference.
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
          // An image with a file name is shown as the logo, whose part is already written above;
          // its own output is not used by the body either.
          if (pEntity->m_strFileName.empty()) {
            writeIfDrawn(*pEntity);
          }
        }
      }
    }
  }
}

}  // namespace ui
