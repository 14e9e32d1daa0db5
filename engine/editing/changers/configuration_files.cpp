/*
 * Carries column settings between files, data frames and workbooks. The settings of stored columns
 * are written to XML and read back, from such a file or from the settings of a text import; a JSON
 * document is read into a workbook; and the settings of one workbook are applied to another,
 * dataset by dataset. The functions share no state and work on objects of the caller, so a
 * workbook filled from JSON can then serve as the source for ApplyConfigurationByPosition. Each
 * bool result tells whether there was something to save, load or change.
 */
#include "engine/editing/changers/configuration_files.h"

#include <fstream>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// The code of every exception created here.
constexpr std::int32_t kFileErrorCode = 3;

// The text is read and dropped. Reading it is a check, since cereal throws when it does not find a
// named value.
void ReadTextMember(cereal::JSONInputArchive& ar, const char* name) {
  std::string text;
  ar(cereal::make_nvp(name, text));
}

// Throws on failure and leaves the reporting to ReadIEATask43JSONFile. The workbook is touched
// last, so a document with a faulty header leaves it as it was.
void ReadTask43Document(const std::string& path, CWorkbook& workbook) {
  std::ifstream file(platform::NativePath(path), std::ios_base::binary);
  if (!file) {
    throw callbacks::general_exception("ERROR_XML_FILE_FAILED_TO_OPEN_FILE", "Failed to open '" + path + "'.",
                                       kFileErrorCode);
  }
  // Documents of this model often hold null for values not measured.
  utilities::CJSONInputArchive ar(file, true);
  ReadTextMember(ar, "author");
  // Either spelling will do, but one of them must be there.
  if (utilities::TrySearch(ar, "organisation")) {
    ReadTextMember(ar, "organisation");
  } else if (utilities::TrySearch(ar, "organization")) {
    ReadTextMember(ar, "organization");
  } else {
    throw cereal::Exception("The 'organisation' node is a mandatory part of the IEA Task 43 JSON schema.");
  }
  ReadTextMember(ar, "date");
  ReadTextMember(ar, "version");
  for (const char* optional : {"plant_name", "plant_type"}) {
    // Searched for first, because reading an absent member would throw.
    if (utilities::TrySearch(ar, optional)) {
      ReadTextMember(ar, optional);
    }
  }
  workbook.load(ar);
}

}  // namespace

// Returns false, and writes no file, when the frame has no stored columns.
bool SaveColumnConfigurationFile(const std::string& path, const CDataFrame& frame,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // Takes hidden columns too and asks for no sorting: a template's entries are matched to columns
  // by position, so a column left out or moved would shift the settings of those after it.
  const CColumnExpression stored("", STypeSubtypeKey{0, 0}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::STATIC,
                                 EColumnSortOrder::NONE);
  const std::vector<CDataColumn*> columns = CColumnFinderDF(&frame).FindColumns(stored);
  if (columns.empty()) {
    return false;
  }
  CModSettingsConfigChange settings;
  settings.m_pColumns.emplace();
  for (const CDataColumn* column : columns) {
    settings.m_pColumns->emplace_back(*column);
  }
  SaveToXMLFile(path, settings, receiver);
  return true;
}

// On success the settings hold at least one column and the path they came from. After a false
// result they may be partly filled and should not be used.
bool LoadColumnConfigurationFile(const std::string& path, CModSettingsConfigChange& settings,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // A file that is not of this kind gets a second try as text import settings, of which the column
  // list alone is taken over.
  if (!LoadFromXMLFile(path, settings, receiver)) {
    CTextFileReadSettings importSettings;
    if (!LoadFromXMLFile(path, importSettings, receiver)) {
      return false;
    }
    settings.m_pColumns = importSettings.m_vColumns.value;
  }
  if (!settings.m_pColumns || settings.m_pColumns->empty()) {
    return false;
  }
  settings.m_pSourceFilePath = path;
  // Edits that came with the file are dropped, so that loading it brings column settings and no
  // pending edit.
  settings.m_aColumnEdits.clear();
  settings.m_eEditMode = CModSettingsConfigChange::NO_COLUMN_EDIT;
  return true;
}

// Turns every exception into a report to the receiver and a false result. The handlers run from
// the most derived type to the most general, as the first match wins: cereal's RapidJSONException
// is a cereal::Exception, and that is a std::runtime_error.
bool ReadIEATask43JSONFile(const std::string& path, CWorkbook& workbook,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  callbacks::CCallbackTransmitter reporter;
  reporter.SetCallbackReceiver(receiver);
  const auto report = [&reporter](const char* key, const std::string& detail) {
    reporter.ReportException(callbacks::general_exception(key, detail, kFileErrorCode));
  };
  const auto reportRuntimeError = [&report, &path](const char* message) {
    report("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
           "Aeolyte encountered a runtime error while opening the `" + path + "` file; error: " + message);
  };
  try {
    ReadTask43Document(path, workbook);
  } catch (const cereal::RapidJSONException& exception) {
    // The parser's own errors count as runtime errors, not as the archive's.
    reportRuntimeError(exception.what());
    return false;
  } catch (const cereal::Exception& exception) {
    report("ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "Aeolyte encountered an error parsing the `" + path +
                                                      "` JSON file; error: " + exception.what());
    return false;
  } catch (const callbacks::general_exception& exception) {
    // The receiver gets two reports here, first the cause and then one that names the file. A file
    // that cannot be opened takes this way.
    reporter.ReportException(exception);
    report("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
           "Aeolyte encountered an exception error while opening the `" + path + "` JSON file");
    return false;
  } catch (const std::runtime_error& exception) {
    reportRuntimeError(exception.what());
    return false;
  } catch (const std::exception& exception) {
    report("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
           "Aeolyte encountered an error while opening the `" + path + "` file; error: " + exception.what());
    return false;
  } catch (...) {
    report("ERROR_XML_FILE_UNKNOWN_READ_ERROR",
           "Aeolyte encountered an unknown error when attempting to open the `" + path + "` file");
    return false;
  }
  // A document that parses but brings no dataset gives false without a report.
  return !workbook.m_apDatasets.empty();
}

// Pairs datasets by their place in the two workbooks, not by ID, and returns true when at least
// one was changed.
bool ApplyConfigurationByPosition(const std::string& path, const CWorkbook& source, CWorkbook& target,
                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (source.m_apDatasets.empty()) {
    return false;
  }
  // Datasets without a partner are left alone: 3 in the source and 2 in the target make 2 pairs.
  const std::size_t pairs = std::min(source.m_apDatasets.size(), target.m_apDatasets.size());
  bool anyChanged = false;
  for (std::size_t i = 0; i < pairs; ++i) {
    const CDataset& from = *source.m_apDatasets[i];
    const CDataset& to = *target.m_apDatasets[i];
    if (!from.m_pDataFrame || !to.m_pDataFrame) {
      continue;
    }
    const std::string targetID = to.m_sDatasetID;
    CModSettingsConfigChange configuration;
    CModSettingsCalibration calibration;
    configuration.FillFromDataFrame(*from.m_pDataFrame, &calibration);
    // The settings come from the source, but the change has to be addressed to the target by its
    // present ID.
    configuration.m_idDataset = targetID;
    // With source \"A\" and target \"B\", the change goes to \"B\" and asks for \"A\" as both ID
    // and nickname.
    if (targetID != from.m_sDatasetID) {
      configuration.m_idNewDatasetID = from.m_sDatasetID;
      configuration.m_pNickname = from.m_sDatasetID;
    }
    configuration.m_pSourceFilePath = path;
    configuration.m_iSessionStep = kPartOfWorkbookChange;
    bool changed = false;
    {
      // The scope ends this changer before the dataset's ID is read again and a second changer is
      // made.
      CWorkbookChanger changer(target, receiver);
      const std::shared_ptr<IModResults> results = changer.ModifyDataset(configuration, receiver);
      changed = results && results->HasEffect();
    }
    // Calibrations go in a change of their own, and just when FillFromDataFrame left new histories
    // that differ from the original ones.
    if (calibration.m_mapNewHistories != calibration.m_mapOriginalHistories) {
      // The ID the target has now: the source's, unless the workbook
      // refused it (another dataset holds it).
      calibration.m_idDataset = to.m_sDatasetID;
      calibration.m_iSessionStep = kPartOfWorkbookChange;
      CWorkbookChanger changer(target, receiver);
      const std::shared_ptr<IModResults> results = changer.ModifyDataset(calibration, receiver);
      // A calibration without effect must not hide that the settings did change something.
      changed = (results && results->HasEffect()) || changed;
    }
    anyChanged = anyChanged || changed;
  }
  return anyChanged;
}

}  // namespace aeolyx_engine_lib
