#include "engine/foundation/archives/xml_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;

class CStatusReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool) override { m_asStatus.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return {}; }
  std::vector<std::string> m_asStatus;
};

// Reads "value" from its element; throws what it is told to.
class CSample : public cereal::IAeolyxXMLclass {
 public:
  const char* GetElementName() const override { return "sample"; }
  void save(cereal::XMLOutputArchive& ar) const override { ar(cereal::make_nvp("value", m_sValue)); }
  void load(cereal::XMLInputArchive& ar) override {
    switch (m_iThrow) {
      case 1:
        throw callbacks::general_exception("ERROR_SAMPLE", "sample detail", 3);
      case 2:
        throw std::runtime_error("broken");
      case 3:
        throw std::logic_error("illogical");
      case 4:
        throw 42;
      default:
        ar(cereal::make_nvp("value", m_sValue));
    }
  }
  int m_iThrow = 0;
  std::string m_sValue;
};

class XmlSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_xml_settings_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    m_pReceiver = std::make_shared<CStatusReceiver>();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = m_folder / name;
    std::ofstream(path) << text;
    return path.string();
  }

  bool Load(const std::string& path, CSample& sample) { return LoadFromXMLFile(path, sample, m_pReceiver); }

  fs::path m_folder;
  std::shared_ptr<CStatusReceiver> m_pReceiver;
};

TEST_F(XmlSettingsFile, ReadsTheObjectsElementAmongTheRootsChildren) {
  const std::string path =
      Write("ok.xml",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar version=\"2\" created_by=\"x\">"
            "<other/><sample><value>hello</value></sample></virarurar>");
  CSample sample;
  ASSERT_TRUE(Load(path, sample));
  EXPECT_EQ(sample.m_sValue, "hello");
  EXPECT_FALSE(m_pReceiver->HasExceptions());
}

TEST_F(XmlSettingsFile, AMissingFileIsOneError) {
  const std::string path = (m_folder / "missing.xml").string();
  CSample sample;
  EXPECT_FALSE(Load(path, sample));
  const auto exceptions = m_pReceiver->GetExceptions();
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_STREQ(exceptions[0].what(), "ERROR_XML_FILE_FAILED_TO_OPEN_FILE");
  EXPECT_EQ(exceptions[0].GetDetail(), "Failed to open '" + path + "'.");
  EXPECT_EQ(exceptions[0].GetCode(), 3);
  ASSERT_EQ(m_pReceiver->m_asStatus.size(), 1u);
  EXPECT_EQ(m_pReceiver->m_asStatus[0], "General exception while attempting to parse xml file. Filename: `" + path +
                                            "`; error: Failed to open '" + path + "'.");
  // Without a receiver the result is the same.
  EXPECT_FALSE(LoadFromXMLFile(path, sample, {}));
}

// A file from outside whose elements nest tens of thousands deep (enough
// to exhaust the stack of the archive's recursive parser) is damaged.
std::string NestedDeeply(const std::string& before, std::size_t depth) {
  std::string text = "<?xml version=\"1.0\"?><virarurar>" + before;
  for (std::size_t i = 0; i < depth; ++i) {
    text += "<a>";
  }
  return text;
}

TEST_F(XmlSettingsFile, FailuresByKind) {
  struct SCase {
    const char* file;
    int throwKind;
    const char* key;
    const char* statusStart;
  };
  const std::string good = "<?xml version=\"1.0\"?><virarurar><sample><value>v</value></sample></virarurar>";
  const std::string deep = NestedDeeply("<sample><value>v</value></sample>", 100'000);
  const std::vector<SCase> cases = {
      {deep.c_str(), 0, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "Caught cereal::Exception"},
      {"<?xml version=\"1.0\"?><cereal><sample/></cereal>", 0, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
       "Caught cereal::Exception while trying to load: `sample`; e.what = "},
      {"<virarurar><sample>", 0, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "Caught cereal::Exception"},
      {"<?xml version=\"1.0\"?><virarurar><other/></virarurar>", 0, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
       "Caught cereal::Exception"},
      // A refusal of the program's own in a file that parsed: its reason
      // alone, without a sentence about parsing.
      {good.c_str(), 1, "ERROR_SAMPLE", "sample detail"},
      {good.c_str(), 2, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "Failed to parse xml file. Filename: `"},
      {good.c_str(), 3, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "Exception thrown when attempting to parse xml file."},
      {good.c_str(), 4, "ERROR_XML_FILE_UNKNOWN_READ_ERROR", "Unknown error when attempting to parse xml file."},
  };
  for (const SCase& c : cases) {
    m_pReceiver = std::make_shared<CStatusReceiver>();
    const std::string path = Write("case.xml", c.file);
    CSample sample;
    sample.m_iThrow = c.throwKind;
    EXPECT_FALSE(Load(path, sample)) << c.file;
    ASSERT_EQ(m_pReceiver->GetExceptions().size(), 1u) << c.file;
    EXPECT_STREQ(m_pReceiver->GetExceptions()[0].what(), c.key) << c.file;
    ASSERT_EQ(m_pReceiver->m_asStatus.size(), 1u);
    EXPECT_EQ(m_pReceiver->m_asStatus[0].rfind(c.statusStart, 0), 0u) << m_pReceiver->m_asStatus[0];
    if (c.throwKind == 1) {
      EXPECT_EQ(m_pReceiver->m_asStatus[0], "sample detail");
      EXPECT_EQ(m_pReceiver->GetExceptions()[0].GetDetail(), "sample detail");
    }
  }
}

// A text-archive object with a number, a switch and a text.
struct SMeasure {
  const char* GetElementName() const { return "measure"; }
  template <typename TArchive>
  void save(TArchive& ar) const {
    ar(cereal::make_nvp("factor", m_fFactor), cereal::make_nvp("on", m_bOn), cereal::make_nvp("name", m_sName));
  }
  template <typename TArchive>
  void load(TArchive& ar) {
    ar(cereal::make_nvp("factor", m_fFactor), cereal::make_nvp("on", m_bOn), cereal::make_nvp("name", m_sName));
  }
  float m_fFactor = 0.0f;
  bool m_bOn = false;
  std::string m_sName;
};

class CVersionedPreferences final : public IEngineLibUserPreferences {
 public:
  CVersionedPreferences() { m_version = SProgramVersion{5, 2, 14}; }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
};

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(XmlSettingsFile, SavedFileHasTheEnvelopeAndScientificFloats) {
  CVersionedPreferences preferences;
  SetUserPreferences(&preferences);
  const std::string path = (m_folder / "saved.xml").string();
  CSample sample;
  sample.m_sValue = "v";
  ASSERT_TRUE(SaveToXMLFile(path, sample, m_pReceiver));
  const std::string text = ReadAll(path);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<virarurar version=\"2\" "
                       "created_by=\"Aeolyte 5.2.14\">\r\n\t<sample>",
                       0),
            0u)
      << text;
  CSample read;
  ASSERT_TRUE(Load(path, read));
  EXPECT_EQ(read.m_sValue, "v");

  SMeasure measure{0.1f, true, "a b"};
  ASSERT_TRUE(SaveTextArchiveFile(path, measure, m_pReceiver));
  const std::string measureText = ReadAll(path);
  EXPECT_NE(measureText.find("<factor>1.0000e-01</factor>"), std::string::npos) << measureText;
  EXPECT_NE(measureText.find("<on>true</on>"), std::string::npos);
  EXPECT_EQ(measureText.find("type="), std::string::npos);
  SetUserPreferences(nullptr);
}

TEST_F(XmlSettingsFile, SavingIntoAMissingFolderFails) {
  const std::string path = (m_folder / "no" / "such.xml").string();
  CSample sample;
  EXPECT_FALSE(SaveToXMLFile(path, sample, m_pReceiver));
  ASSERT_EQ(m_pReceiver->GetExceptions().size(), 1u);
  EXPECT_STREQ(m_pReceiver->GetExceptions()[0].what(), "ERROR_XML_FILE_UNABLE_TO_CREATE_FILE");
  EXPECT_EQ(m_pReceiver->GetExceptions()[0].GetDetail(), "XML file save error: failed to save `" + path + "`;");
  EXPECT_EQ(m_pReceiver->GetExceptions()[0].GetCode(), 0);
}

TEST_F(XmlSettingsFile, TextArchiveFilesRoundTripInXmlAndJson) {
  for (const char* name : {"m.xml", "m.JSON", "m"}) {
    const std::string path = (m_folder / name).string();
    const SMeasure saved{12.345678f, true, " padded "};
    ASSERT_TRUE(SaveTextArchiveFile(path, saved, m_pReceiver)) << name;
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.front() == '{', IsJsonSettingsPath(path)) << name;
    SMeasure read;
    ASSERT_TRUE(LoadTextArchiveFile(path, read, m_pReceiver)) << name;
    EXPECT_NEAR(read.m_fFactor, 12.345678f, IsJsonSettingsPath(path) ? 1e-5 : 1e-3) << name;
    EXPECT_TRUE(read.m_bOn);
    EXPECT_EQ(read.m_sName, " padded ");
    EXPECT_TRUE(FileContainsElement(path, "measure")) << name;
    EXPECT_FALSE(FileContainsElement(path, "other")) << name;
  }
  EXPECT_FALSE(m_pReceiver->HasExceptions());
  EXPECT_FALSE(FileContainsElement((m_folder / "missing.json").string(), "measure"));
}

// The file has CR LF line ends; a text of several lines must come back as
// it was saved, however often it goes through the file.
TEST_F(XmlSettingsFile, ATextOfSeveralLinesKeepsItsLineEndsAcrossSaves) {
  for (const char* name : {"notes.xml", "notes.json"}) {
    const std::string path = (m_folder / name).string();
    // A text's own CR LF and lone CR too (a CR LF came back as two LF).
    for (const char* text : {"first line\nsecond line\n\nlast", "first;\r\nsecond;\r\n\r\nlast", "lone\rcr"}) {
      SMeasure measure{1.0f, false, text};
      for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(SaveTextArchiveFile(path, measure, m_pReceiver)) << name;
        SMeasure read;
        ASSERT_TRUE(LoadTextArchiveFile(path, read, m_pReceiver)) << name;
        EXPECT_EQ(read.m_sName, text) << name << " round " << round;
        measure = read;
      }
    }
    EXPECT_NE(ReadAll(path).find("\r\n"), std::string::npos) << name;
  }
  EXPECT_FALSE(m_pReceiver->HasExceptions());
}

TEST_F(XmlSettingsFile, DamagedTextArchiveFilesFailInTheCerealHandler) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"a.json", "{\"measure\": {\"factor\": 1.0, \"on\": true"},
      {"b.json", "{\"other\": {}}"},
      {"c.json", "[1, 2]"},
      {"d.xml", "<?xml version=\"1.0\"?><cereal><measure/></cereal>"},
      {"e.xml", "<?xml version=\"1.0\"?><virarurar><measure><factor>1</factor></measure></virarurar>"},
      {"f.xml", NestedDeeply("<measure><factor>1</factor><on>true</on><name/></measure>", 100'000)},
  };
  for (const auto& [name, content] : cases) {
    m_pReceiver = std::make_shared<CStatusReceiver>();
    SMeasure read;
    EXPECT_FALSE(LoadTextArchiveFile(Write(name, content), read, m_pReceiver)) << name;
    ASSERT_EQ(m_pReceiver->GetExceptions().size(), 1u) << name;
    EXPECT_STREQ(m_pReceiver->GetExceptions()[0].what(), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE") << name;
    EXPECT_EQ(m_pReceiver->m_asStatus.at(0).rfind("Caught cereal::Exception while trying to load `measure`; details: ", 0),
              0u)
        << m_pReceiver->m_asStatus.at(0);
    if (name != "e.xml") {
      EXPECT_FALSE(FileContainsElement((m_folder / name).string(), "measure")) << name;
    }
  }
  // A nesting far deeper than the program's files, but within the bound,
  // is read.
  std::string within = NestedDeeply("<measure><factor>1</factor><on>true</on><name>n</name></measure>", 50);
  for (int i = 0; i < 50; ++i) {
    within += "</a>";
  }
  SMeasure read;
  EXPECT_TRUE(LoadTextArchiveFile(Write("within.xml", within + "</virarurar>"), read, m_pReceiver));
  EXPECT_EQ(read.m_sName, "n");
  EXPECT_FALSE(LoadTextArchiveFile((m_folder / "none.json").string(), read, m_pReceiver));
  EXPECT_STREQ(m_pReceiver->GetExceptions().back().what(), "ERROR_XML_FILE_FAILED_TO_OPEN_FILE");
}

}  // namespace
}  // namespace aeolyx_engine_lib
