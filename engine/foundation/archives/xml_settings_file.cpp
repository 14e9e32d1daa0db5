#include "engine/foundation/archives/xml_settings_file.h"

#include <fstream>
#include <sstream>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "platform/file_replacement.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kFailure = 3;
constexpr std::int32_t kCannotCreate = 0;

// The text goes to the receiver's status and to the debugger output; the
// exception, when there is one, to the receiver's list.
void Report(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& text,
            const callbacks::general_exception* exception) {
  utilities::OutputDebugText(text);
  if (const std::shared_ptr<callbacks::ICallbackReceiver> target = receiver.lock()) {
    target->SetStatusText(text, false);
    if (exception != nullptr) {
      target->AddException(*exception);
    }
  }
}

void ReportParseFailure(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& text) {
  const callbacks::general_exception exception("ERROR_XML_FILE_FAILED_TO_PARSE_FILE", text, kFailure);
  Report(receiver, text, &exception);
}

void ReportOpenFailure(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& path) {
  const std::string detail = "Failed to open '" + path + "'.";
  const callbacks::general_exception exception("ERROR_XML_FILE_FAILED_TO_OPEN_FILE", detail, kFailure);
  Report(receiver, "General exception while attempting to parse xml file. Filename: `" + path + "`; error: " + detail,
         &exception);
}

// The texts of the reports of a failed read, by the kind of failure. A
// refusal of the program's own (a value no turbine has) comes from a file
// that parsed: its reason is told alone.
struct SReadFailureTexts {
  std::string m_sCereal;        // followed by the message
  std::string m_sRuntime;       // followed by the message
  std::string m_sOtherStandard;  // followed by the message
  std::string m_sUnknown;
};

// Runs the read and reports its failure; true when it ran through.
template <typename TRead>
bool ReadReportingFailures(const TRead& read, const SReadFailureTexts& texts,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  try {
    read();
    return true;
  } catch (const cereal::Exception& e) {
    ReportParseFailure(receiver, texts.m_sCereal + e.what());
  } catch (const callbacks::general_exception& e) {
    Report(receiver, e.GetDetail(), &e);
  } catch (const std::runtime_error& e) {
    ReportParseFailure(receiver, texts.m_sRuntime + e.what());
  } catch (const std::exception& e) {
    ReportParseFailure(receiver, texts.m_sOtherStandard + e.what());
  } catch (...) {
    const callbacks::general_exception exception("ERROR_XML_FILE_UNKNOWN_READ_ERROR", texts.m_sUnknown, kFailure);
    Report(receiver, texts.m_sUnknown, &exception);
  }
  return false;
}

// Settings files are text files with CR LF line ends. The content is made
// before the file is opened, so that a failing save leaves the file alone.
std::string WithFileLineEnds(const std::string& content) {
  std::string text;
  text.reserve(content.size() + content.size() / 16);
  for (const char c : content) {
    if (c == '\n') {
      text += '\r';
    }
    text += c;
  }
  return text;
}

bool ReportCannotCreate(const std::string& path, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const callbacks::general_exception exception("ERROR_XML_FILE_UNABLE_TO_CREATE_FILE",
                                               "XML file save error: failed to save `" + path + "`;", kCannotCreate);
  Report(receiver, exception.GetDetail(), &exception);
  return false;
}

bool WriteSettingsText(const std::string& path, const std::string& content,
                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const std::string text = WithFileLineEnds(content);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) {
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
  }
  return file ? true : ReportCannotCreate(path, receiver);
}

std::string MakeXmlText(const std::string& elementName, const XmlSaveFunction& save) {
  std::ostringstream stream;
  {
    utilities::CSettingsXMLOutputArchive ar(stream, GetSettingsFileCreatorText());
    ar.setNextName(elementName.c_str());
    ar.startNode();
    save(ar);
    ar.finishNode();
  }
  return stream.str();
}

std::string MakeJsonText(const std::string& elementName, const JsonSaveFunction& save) {
  std::ostringstream stream;
  {
    cereal::JSONOutputArchive ar(stream);
    ar.setNextName(elementName.c_str());
    ar.startNode();
    save(ar);
    ar.finishNode();
  }
  return stream.str();
}

}  // namespace

std::string GetSettingsFileCreatorText() {
  return GetUserPreferences().GetProductName() + " " + utilities::GetVersionText();
}

bool IsJsonSettingsPath(const std::string& path) {
  return utilities::AreEqualIgnoringCase(file_functions::GetFileExtension(path), "json");
}

bool SaveToXMLFile(const std::string& path, const cereal::IAeolyxXMLclass& object,
                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return WriteSettingsText(
      path, MakeXmlText(object.GetElementName(), [&object](cereal::XMLOutputArchive& ar) { object.save(ar); }),
      receiver);
}

bool SaveToXMLFileForOwner(const std::string& path, const cereal::IAeolyxXMLclass& object,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const std::string text = WithFileLineEnds(
      MakeXmlText(object.GetElementName(), [&object](cereal::XMLOutputArchive& ar) { object.save(ar); }));
  platform::CFileReplacement file(path);
  file.RestrictToOwner();
  if (!file.IsOpen()) {
    return ReportCannotCreate(path, receiver);
  }
  file.GetStream() << text;
  return file.Commit() ? true : ReportCannotCreate(path, receiver);
}

bool LoadFromXMLFile(const std::string& path, cereal::IAeolyxXMLclass& object,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::ifstream file(path);
  if (!file) {
    ReportOpenFailure(receiver, path);
    return false;
  }
  const std::string elementName = object.GetElementName();
  const std::string fileText = "xml file. Filename: `" + path + "`";
  const SReadFailureTexts texts{"Caught cereal::Exception while trying to load: `" + elementName + "`; e.what = ",
                                "Failed to parse " + fileText + "; error: ",
                                "Exception thrown when attempting to parse " + fileText + "; error: ",
                                "Unknown error when attempting to parse " + fileText};
  return ReadReportingFailures(
      [&] {
        utilities::CXMLInputArchive ar(file);
        ar.setNextName(elementName.c_str());
        ar.startNode();
        object.load(ar);
        ar.finishNode();
      },
      texts, receiver);
}

bool FileContainsElement(const std::string& path, const std::string& elementName) {
  const std::string failure = "General exception while attempting to open text archive file. Filename: `" + path +
                              "`; error: ";
  std::ifstream file(path);
  if (!file) {
    utilities::OutputDebugText(failure + "Failed to open '" + path + "'.");
    return false;
  }
  try {
    if (IsJsonSettingsPath(path)) {
      utilities::CJSONInputArchive ar(file, false);
      return utilities::TrySearch(ar, elementName.c_str());
    }
    utilities::CXMLInputArchive ar(file);
    return utilities::HasXmlChild(ar, elementName.c_str());
  } catch (const callbacks::general_exception& e) {
    utilities::OutputDebugText(failure + e.GetDetail());
  } catch (...) {
    utilities::OutputDebugText("Unknown error when attempting to open text archive xml file. Filename: `" + path + "`");
  }
  return false;
}

bool SaveTextArchiveFile(const std::string& path, const std::string& elementName, const XmlSaveFunction& saveXml,
                         const JsonSaveFunction& saveJson,
                         const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const std::string content =
      IsJsonSettingsPath(path) ? MakeJsonText(elementName, saveJson) : MakeXmlText(elementName, saveXml);
  return WriteSettingsText(path, content, receiver);
}

bool LoadTextArchiveFile(const std::string& path, const std::string& elementName, const XmlLoadFunction& loadXml,
                         const JsonLoadFunction& loadJson,
                         const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::ifstream file(path);
  if (!file) {
    ReportOpenFailure(receiver, path);
    return false;
  }
  const std::string itemText = "text archive file. Text archive item: `" + elementName + "`";
  const SReadFailureTexts texts{"Caught cereal::Exception while trying to load `" + elementName + "`; details: ",
                                "Failed to parse " + itemText + "; error: ",
                                "Exception thrown when attempting to parse " + itemText + "; error: ",
                                "Unknown error when attempting to parse " + itemText};
  const bool json = IsJsonSettingsPath(path);
  return ReadReportingFailures(
      [&] {
        if (json) {
          utilities::CJSONInputArchive ar(file, false);
          ar.setNextName(elementName.c_str());
          ar.startNode();
          loadJson(ar);
          ar.finishNode();
        } else {
          utilities::CXMLInputArchive ar(file);
          ar.setNextName(elementName.c_str());
          ar.startNode();
          loadXml(ar);
          ar.finishNode();
        }
      },
      texts, receiver);
}

}  // namespace aeolyx_engine_lib
