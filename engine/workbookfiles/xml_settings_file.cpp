/*
 * Loads one object from its named element in an XML file and turns failures to open or parse into
 * reports. LoadFromXMLFile opens the file, lets cereal parse it and hands the archive to the
 * object's own load; each failure passes through Report, which traces it and informs the receiver
 * if it still exists.
 */
#include "engine/workbookfiles/xml_settings_file.h"

#include <fstream>

#include <cereal/archives/xml.hpp>

#include "engine/foundation/callback_receiver.h"
#include "engine/foundation/general_exception.h"
#include "engine/foundation/string_utilities.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kFailure = 3;

// The text goes to the receiver's status and to the debugger output; the
// exception, when there is one, to the receiver's list.
void Report(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& text,
            const callbacks::general_exception* exception) {
  // Traced before the receiver is looked up, so a failure leaves a trace even when the receiver is
  // gone.
  utilities::OutputDebugText(text);
  // The locked pointer keeps the receiver alive through both calls.
  if (const std::shared_ptr<callbacks::ICallbackReceiver> target = receiver.lock()) {
    target->SetStatusText(text, false);
    if (exception != nullptr) {
      target->AddException(*exception);
    }
  }
}

// The same text serves as the status and as the exception's detail.
void ReportParseFailure(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& text) {
  const callbacks::general_exception exception("ERROR_XML_FILE_FAILED_TO_PARSE_FILE", text, kFailure);
  Report(receiver, text, &exception);
}

}  // namespace

bool LoadFromXMLFile(const std::string& path, cereal::IAeolyxXMLclass& object,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::ifstream file(path);
  // Nothing has been read yet, so a file that can't be opened leaves the object unchanged.
  if (!file) {
    const std::string detail = "Failed to open '" + path + "'.";
    const callbacks::general_exception exception("ERROR_XML_FILE_FAILED_TO_OPEN_FILE", detail, kFailure);
    Report(receiver, "General exception while attempting to parse xml file. Filename: `" + path + "`; error: " + detail,
           &exception);
    return false;
  }
  const std::string elementName = object.GetElementName();
  try {
    // The constructor parses the whole stream, so malformed XML throws here, before the object's
    // load runs.
    cereal::XMLInputArchive ar(file);
    // The archive keeps the bare pointer until startNode looks the element up, so elementName has
    // to outlive that call. A missing element throws cereal::Exception.
    ar.setNextName(elementName.c_str());
    ar.startNode();
    object.load(ar);
    ar.finishNode();
    // The handlers below run from specific to general: cereal::Exception derives from
    // std::runtime_error and that from std::exception, so another order would hide the narrower
    // ones and their messages.
    return true;
  } catch (const cereal::Exception& e) {
    ReportParseFailure(receiver,
                       "Caught cereal::Exception while trying to load: `" + elementName + "`; e.what = " + e.what());
  } catch (const callbacks::general_exception& e) {
    // The caught exception is passed on as it is, so the receiver gets its original key instead of
    // the general parse failure.
    Report(receiver,
           "General exception while attempting to parse xml file. Filename: `" + path + "`; error: " + e.GetDetail(),
           &e);
  } catch (const std::runtime_error& e) {
    ReportParseFailure(receiver, "Failed to parse xml file. Filename: `" + path + "`; error: " + e.what());
  } catch (const std::exception& e) {
    ReportParseFailure(
        receiver, "Exception thrown when attempting to parse xml file. Filename: `" + path + "`; error: " + e.what());
  } catch (...) {
    const std::string text = "Unknown error when attempting to parse xml file. Filename: `" + path + "`";
    const callbacks::general_exception exception("ERROR_XML_FILE_UNKNOWN_READ_ERROR", text, kFailure);
    Report(receiver, text, &exception);
  }
  return false;
}

}  // namespace aeolyx_engine_lib
