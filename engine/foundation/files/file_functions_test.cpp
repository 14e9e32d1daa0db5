/*
 * Checks the path and file helpers against literal expected results. Tests that need a disk share
 * a fixture with a temporary folder of its own: they write small files there, call a helper and
 * compare the returned path or the state of the disk. Tests of pure path text compare strings
 * alone, so their drives and folders need not exist. The first-lines search runs on string
 * streams, because it has to show where the stream stands afterwards. One short test covers GUID
 * texts and process lookup from the system helpers.
 */
#include "engine/foundation/files/file_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/foundation/system/system_helpers.h"

namespace {

namespace fs = std::filesystem;
using file_functions::CFilePathParser;

// Each test gets a new fixture object and so a new folder, which goes away with its contents when
// the test ends. SetUp stops a test whose folder could not be made: with an empty folder path,
// Path("a.txt") would be plain "a.txt" and the test would write into the working directory.
class FileFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(m_folder.GetPath().empty()); }
  std::string Path(const std::string& name) const { return m_folder.GetPath() + name; }
  void Write(const std::string& name, const std::string& content) const {
    // The unnamed stream is destroyed at the end of the statement, so the content is flushed and
    // the file closed before a test looks at it. Binary mode keeps line ends as given.
    std::ofstream(Path(name), std::ios::binary) << content;
  }

  file_functions::CTemporaryFolder m_folder{"aeolyte_ff_"};
};

TEST_F(FileFunctionsTest, FindsFilesWithOrWithoutTrailingSeparator) {
  Write("a.txt", "x");
  Write(".hidden.txt", "x");
  // A folder whose name fits the pattern must not be listed, just like the dotted file above.
  fs::create_directory(Path("dir.txt"));
  const std::string folder = Path("");
  // Both spellings of the folder must give the same full path, with exactly one separator before
  // the name.
  for (const std::string& dir : {folder, folder.substr(0, folder.size() - 1)}) {
    EXPECT_EQ(file_functions::FindFiles(dir, "*.txt"), std::vector<std::string>{Path("a.txt")}) << dir;
  }
  EXPECT_TRUE(file_functions::FindFiles(Path("none"), "*").empty());
  EXPECT_TRUE(file_functions::FileExists(Path("a.txt")));
  EXPECT_FALSE(file_functions::FileExists(folder));
  EXPECT_FALSE(file_functions::DirectoryExists(Path("a.txt")));
  EXPECT_FALSE(file_functions::FileExists(Path("missing")));
  EXPECT_FALSE(file_functions::DirectoryExists(Path("missing")));
  EXPECT_TRUE(file_functions::RemoveFile(Path("a.txt")));
  EXPECT_FALSE(file_functions::RemoveFile(Path("a.txt")));
}

TEST(SystemHelpers, GuidsAreUniqueAndProcessNamesExact) {
  // 32 hexadecimal digits and 4 hyphens make 36 characters.
  EXPECT_EQ(utilities::CreateGUIDText().size(), 36u);
  EXPECT_NE(utilities::CreateGUIDText(), utilities::CreateGUIDText());
  // 0 stands for no process of that name.
  EXPECT_EQ(utilities::FindProcessId("surely-not-running-aeolyte"), 0u);
}

TEST(FilePathParser, SplitsIntoRootFoldersAndFileName) {
  CFilePathParser up("..\\..\\data\\a.txt");
  EXPECT_TRUE(up.IsRelative());
  EXPECT_EQ(up.GetDirectories(), (std::vector<std::string>{"..", "..", "data"}));
  EXPECT_EQ(up.GetFileName(), "a.txt");
  EXPECT_EQ(up.GetDirectory(2), "data");
  // The three folders have the indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_EQ(up.GetDirectory(3), "");

  // The leading "." makes the path relative although it leaves no entry in the folder list, so
  // relativeness cannot be told from the list.
  CFilePathParser here(".\\a.txt");
  EXPECT_TRUE(here.IsRelative());
  EXPECT_TRUE(here.GetDirectories().empty());

  CFilePathParser absolute("C:\\a\\..\\b/c.txt");
  EXPECT_FALSE(absolute.IsRelative());
  EXPECT_EQ(absolute.GetRoot(), "C:");
  EXPECT_EQ(absolute.GetDirectories(), (std::vector<std::string>{"a", "..", "b"}));  // not collapsed

  CFilePathParser later("data\\.\\..\\x");
  EXPECT_FALSE(later.IsRelative());  // dots after a folder name do not count
  EXPECT_EQ(later.GetDirectories(), (std::vector<std::string>{"data", ".."}));

  // A part longer than 255 bytes does not split; the parser stays empty.
  CFilePathParser tooLong("C:\\x");
  // The failed Parse must also drop the "C:" that the constructor had stored. The limit holds for
  // the name without its extension: 255 letters and ".txt" still split below, though together they
  // are 259 bytes.
  EXPECT_FALSE(tooLong.Parse("C:\\" + std::string(256, 'n') + ".txt"));
  EXPECT_TRUE(tooLong.GetRoot().empty());
  EXPECT_TRUE(tooLong.GetFileName().empty());
  EXPECT_TRUE(tooLong.Parse("C:\\" + std::string(255, 'n') + ".txt"));
}

// Walks relative paths in both directions. In the first row the two files share C:\data, so one
// ".." leaves "site" and "met\mast.txt" follows. Letter case does not count when folders are
// matched, and a target on another drive comes back in full with its '/' rewritten as '\'.
TEST(FilePathParser, RelativeAndAbsolutePaths) {
  const struct {
    const char* target;
    const char* base;
    const char* relative;
  } relatives[] = {
      {"C:\\data\\met\\mast.txt", "C:\\data\\site\\workbook.aeolyx", "..\\met\\mast.txt"},
      {"C:\\data\\site\\logs\\a.txt", "C:\\data\\site\\workbook.aeolyx", ".\\logs\\a.txt"},
      {"c:\\DATA\\Site\\a.txt", "C:\\data\\site\\workbook.aeolyx", ".\\a.txt"},
      {"D:\\x/y.txt", "C:\\data\\wb.aeolyx", "D:\\x\\y.txt"},
      {"C:\\data\\a.txt", "C:\\data\\site\\", "..\\a.txt"},  // a base ending in a separator is a folder
      {"/home/u/met/m.txt", "/home/u/site/wb.aeolyx", "..\\met\\m.txt"},
  };
  for (const auto& c : relatives) {
    EXPECT_EQ(file_functions::GetRelativePath(c.target, c.base), c.relative) << c.target;
  }

  // In the first row the base folder is C:\x\y\z; two ".." take away z and y, and data\a.txt is
  // put behind C:\x. The third row has four ".." for a single folder: those left over at the root
  // are dropped and the drive stays.
  const struct {
    const char* relative;
    const char* base;
    const char* absolute;
  } absolutes[] = {
      {"..\\..\\data\\a.txt", "C:\\x\\y\\z\\wb.aeolyx", "C:\\x\\data\\a.txt"},
      {".\\logs\\a.txt", "C:\\data\\site\\wb.aeolyx", "C:\\data\\site\\logs\\a.txt"},
      {"..\\..\\..\\..\\a.txt", "C:\\x\\wb.aeolyx", "C:\\a.txt"},
      {"C:\\a\\..\\b.txt", "D:\\base\\wb.aeolyx", "C:\\a\\..\\b.txt"},  // not relative: rebuilt
      // A base rooted at a separator keeps its root.
      {"..\\met\\m.txt", "/home/u/site/wb.aeolyx", "\\home\\u\\met\\m.txt"},
  };
  for (const auto& c : absolutes) {
    EXPECT_EQ(file_functions::GetAbsolutePath(c.relative, c.base), c.absolute) << c.relative;
  }
}

TEST(FilePathParser, CommonDirectory) {
  // The shared folders are spelled as in the first path. File names take no part, which is why a
  // single path gives its own folder below.
  EXPECT_EQ(file_functions::GetCommonDirectory({"C:\\a\\b\\x.txt", "c:\\A\\c\\y.txt"}), "C:\\a\\");
  EXPECT_EQ(file_functions::GetCommonDirectory({"C:\\a\\x.txt", "D:\\a\\x.txt"}), "");
  EXPECT_EQ(file_functions::GetCommonDirectory({"C:\\a\\b\\x.txt"}), "C:\\a\\b\\");
  EXPECT_EQ(file_functions::GetCommonDirectory({}), "");
  // The third path shares more with the first than the second does; the result must stay at what
  // all three have in common.
  EXPECT_EQ(file_functions::GetCommonDirectory({"/srv/a/x", "/srv/b/y", "/srv/a/z"}), "\\srv\\");
  // One path begins with a separator and the other does not, so their roots differ even though the
  // folder names agree.
  EXPECT_EQ(file_functions::GetCommonDirectory({"/srv/a/x", "srv/a/y"}), "");
}

TEST(FileNames, SplitterParts) {
  EXPECT_EQ(file_functions::GetFileNameWithExtension("C:\\a/b\\r.tar.gz"), "r.tar.gz");
  // The separators come back as they were written; the splitter does not turn '/' into '\'.
  EXPECT_EQ(file_functions::GetDriveAndDirectory("C:\\a/b\\r.txt"), "C:\\a/b\\");
  // The dot belongs to a folder name, so the file has no extension.
  EXPECT_EQ(file_functions::GetExtensionWithoutDot("C:\\a.d\\r"), "");
  EXPECT_EQ(file_functions::GetExtensionWithoutDot("r.CSV"), "CSV");
  EXPECT_EQ(file_functions::AddSuffixToFileName("C:\\out\\r.txt", "2015"), "C:\\out\\r_2015.txt");
  EXPECT_EQ(file_functions::AddSuffixToFileName("C:\\out\\r", "x"), "C:\\out\\r_x");
  // An empty suffix adds no underscore either.
  EXPECT_EQ(file_functions::AddSuffixToFileName("C:\\out\\r.txt", ""), "C:\\out\\r.txt");
  EXPECT_EQ(file_functions::EnsureTrailingSeparator("C:\\a/"), "C:\\a/");
  EXPECT_EQ(file_functions::EnsureTrailingSeparator("C:\\a"), "C:\\a\\");
  EXPECT_EQ(file_functions::EnsureTrailingSeparator(""), "");
}

TEST(FileNames, ValidFileNames) {
  // The unit has to be replaced before the single characters: were '/' turned into '-' first,
  // "m/s" would end up as "m-s" instead of "mps". The ':' and the '?' each become '-', and the
  // angle brackets become round ones.
  EXPECT_EQ(file_functions::MakeValidFileName("Speed m/s: 80m <avg>?"), "Speed mps- 80m (avg)-");
  EXPECT_EQ(file_functions::MakeValidFileName("Gust km/hr*"), "Gust kph-");
  EXPECT_EQ(file_functions::MakeValidFileNameWithExtension("wind", "xml"), "wind.xml");
  EXPECT_EQ(file_functions::MakeValidFileNameWithExtension("wind.XML", "xml"), "wind.XML");
  EXPECT_EQ(file_functions::MakeValidFileNameWithExtension("a/b", ".csv"), "a-b.csv");
  // Dots around the extension are stripped, so exactly one stands between name and extension.
  EXPECT_EQ(file_functions::MakeValidFileNameWithExtension("wind", "..csv."), "wind.csv");
}

// Names made from outside text (dataset names, column labels) never lead
// out of the folder they are put in.
TEST_F(FileFunctionsTest, FileNamesFromOutsideTextStayInTheirFolder) {
  const char* hostile[] = {"..\\..\\evil", "../../evil", "..", "a\\..\\..\\b", "C:\\Windows\\x", "...\\x", "/etc/passwd"};
  for (const char* text : hostile) {
    for (const std::string& name : {file_functions::MakeValidFileName(text),
                                    file_functions::MakeValidFileNameWithExtension(text, "csv")}) {
      EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << text;
      EXPECT_EQ(name.find(".."), std::string::npos) << text;
      // weakly_canonical resolves dots and links as far as the path exists, so it also works for a
      // name that has no file yet. The folder it is compared with is resolved the same way,
      // because the temporary folder may itself be reached through a link.
      const fs::path inFolder = fs::weakly_canonical(fs::path(Path(name)));
      EXPECT_EQ(inFolder.parent_path(), fs::weakly_canonical(fs::path(Path("x"))).parent_path()) << text;
    }
    // The suffix goes into a full path here, so a separator kept in it would change the folder
    // part.
    const std::string suffixed = file_functions::AddSuffixToFileName(Path("r.txt"), text);
    EXPECT_EQ(file_functions::GetDriveAndDirectory(suffixed), Path("")) << text;
  }
}

TEST_F(FileFunctionsTest, UniqueFilePathsCountCopies) {
  const std::string folder = Path("");
  EXPECT_EQ(file_functions::GetUniqueFilePath(folder, "r.txt"), folder + "r.txt");
  Write("r.txt", "x");
  // The helper only proposes a name; it is the Write before each call that makes the previous name
  // taken and moves the counter on.
  EXPECT_EQ(file_functions::GetUniqueFilePath(folder, "r.txt"), folder + "r (1).txt");
  Write("r (1).txt", "x");
  EXPECT_EQ(file_functions::GetUniqueFilePath(folder, "r.txt"), folder + "r (2).txt");
  Write("plain", "x");
  EXPECT_EQ(file_functions::GetUniqueFilePath(folder, "plain"), folder + "plain (1).");
  // Without a trailing separator the '\' written between folder and name is
  // understood as a separator when the file system is asked.
  const std::string joined = file_functions::GetUniqueFilePath(folder.substr(0, folder.size() - 1), "r.txt");
  EXPECT_EQ(joined, folder.substr(0, folder.size() - 1) + "\\r (2).txt");
}

TEST_F(FileFunctionsTest, CreatesFolderPaths) {
  const std::string deep = Path("a\\b/c");
  EXPECT_TRUE(file_functions::CreateDirectoryPath(deep));
  EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
  EXPECT_TRUE(file_functions::CreateDirectoryPath(deep + "/"));  // exists already

  // The dot in the last piece has the whole path refused before any folder is made, hence the
  // check that the parent "x" is missing too.
  EXPECT_FALSE(file_functions::CreateDirectoryPath(Path("x\\data.2024")));  // looks like a file
  EXPECT_FALSE(fs::exists(Path("x")));

  Write("file", "x");
  // A file blocks the path both as its last piece and, in the next check, as a parent of it.
  EXPECT_FALSE(file_functions::CreateDirectoryPath(Path("file")));
  EXPECT_FALSE(file_functions::CreateDirectoryPath(Path("file/sub")));
}

TEST_F(FileFunctionsTest, TemporaryFilesAndFolders) {
  const std::string a = file_functions::CreateTemporaryFile("aeolyte_tf_", "txt");
  // The extension may be given with or without its dot; both files must end in a single ".txt".
  const std::string b = file_functions::CreateTemporaryFile("aeolyte_tf_", ".txt");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(fs::path(a).extension(), ".txt");
  EXPECT_EQ(fs::path(b).extension(), ".txt");
  EXPECT_FALSE(file_functions::IsFileNotEmpty(a));
  // These files lie directly in the system's temporary folder, not in the fixture's, so they are
  // removed by hand.
  fs::remove(a);
  fs::remove(b);

  std::string kept;
  {
    // The inner scope ends the owner's life before the last check. The folder then holds a file,
    // so removal has to take the contents along; the path is copied out because the owner's string
    // dies with it.
    file_functions::CTemporaryFolder folder("aeolyte_tf_");
    kept = folder.GetPath();
    ASSERT_TRUE(file_functions::DirectoryExists(kept));
    std::ofstream(kept + "inner.txt") << "x";
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST_F(FileFunctionsTest, ReadsAndRecognisesFiles) {
  Write("empty.txt", "");
  Write("data.json", "{\"Measurement_Location\": [], \"author\": \"x\"}");
  Write("data.xml", "<import_settings version=\"3\"/>");
  Write("json.txt", "{\"measurement_location\": []}");

  EXPECT_FALSE(file_functions::IsFileNotEmpty(Path("empty.txt")));
  EXPECT_TRUE(file_functions::IsFileNotEmpty(Path("data.xml")));
  EXPECT_FALSE(file_functions::IsFileNotEmpty(Path("missing")));
  // An empty name gives the folder's own path, which must not count as a file with content.
  EXPECT_FALSE(file_functions::IsFileNotEmpty(Path("")));

  std::ostringstream out;
  EXPECT_TRUE(file_functions::ReadTextFile(Path("data.xml"), out));
  EXPECT_EQ(out.str(), "<import_settings version=\"3\"/>");
  std::ostringstream none;
  EXPECT_TRUE(file_functions::ReadTextFile(Path("empty.txt"), none));
  // Inserting an empty file's buffer into a stream with << sets failbit, as no character is
  // written. The caller's stream must stay usable all the same, and an empty file counts as read.
  EXPECT_TRUE(none.good());
  EXPECT_FALSE(file_functions::ReadTextFile(Path("missing"), none));
  EXPECT_FALSE(file_functions::ReadTextFile(Path(""), none));

  EXPECT_TRUE(file_functions::JsonFileContainsAll(Path("data.json"), {"measurement_location", "\"author\""}));
  EXPECT_FALSE(file_functions::JsonFileContainsAll(Path("data.json"), {"measurement_location", "station"}));
  EXPECT_FALSE(file_functions::JsonFileContainsAll(Path("data.json"), {}));
  // The content would match, but the extension is not that of a JSON file. The last check of this
  // test does the same for XML with "author", which data.json does contain.
  EXPECT_FALSE(file_functions::JsonFileContainsAll(Path("json.txt"), {"measurement_location"}));
  EXPECT_FALSE(file_functions::JsonFileContainsAll(Path("missing.json"), {"x"}));
  EXPECT_TRUE(file_functions::XmlFileContainsAll(Path("data.xml"), {"<IMPORT_SETTINGS"}));
  EXPECT_FALSE(file_functions::XmlFileContainsAll(Path("data.json"), {"author"}));
}

TEST(FileFunctions, FindsTextInTheFirstTenLinesAndRewinds) {
  std::string text = "skip me\n";
  for (int i = 1; i <= 11; ++i) {
    text += "line " + std::to_string(i) + (i == 10 ? " ten" : "") + (i == 11 ? " eleven" : "") + "\n";
  }
  std::istringstream in(text);
  std::string first;
  std::getline(in, first);  // the search starts where the stream stands
  const auto where = in.tellg();
  EXPECT_TRUE(file_functions::FindTextInFirstLines(in, "ten"));
  EXPECT_EQ(in.tellg(), where);
  EXPECT_FALSE(file_functions::FindTextInFirstLines(in, "eleven"));
  EXPECT_EQ(in.tellg(), where);
  EXPECT_FALSE(file_functions::FindTextInFirstLines(in, "skip"));

  // With fewer than ten lines the stream must still come back without an end-of-file or fail flag,
  // ready to be read from its start.
  std::istringstream shortStream("only\n");
  EXPECT_TRUE(file_functions::FindTextInFirstLines(shortStream, "nl"));
  EXPECT_TRUE(shortStream.good());
  EXPECT_EQ(shortStream.tellg(), 0);
}

}  // namespace
