/*
 * Checks the handler and command line lookups against real key files, the browser start against a
 * real process and the connection test against real sockets. Each lookup case builds a scratch
 * desktop, writes files below the folder that a variable names, and compares what the lookup
 * returns. The environment belongs to the whole process, so the scratch desktop must exist before
 * the lookup runs, and two must not live at once: the end of one unsets the variables of the
 * other.
 */
#include "platform/desktop_web.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QTcpServer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/files.h"

namespace platform {
namespace {

// The four folders of the desktop's association and entry files point into
// a new temporary folder, so that no file of the machine takes part.
class CScratchDesktop {
 public:
  // Each variable gets a subfolder of its own name, which exists only once Write creates it. All
  // four are set even when a case writes to one, because an unset XDG variable falls back to a
  // standard folder such as /etc/xdg.
  CScratchDesktop() : m_sFolder(CreateUniqueTempFolder("desktop_web")) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      ::setenv(name, (m_sFolder + name).c_str(), 1);
    }
  }
  // A copy's destructor would delete the folder and unset the variables while the first object
  // still needs them.
  CScratchDesktop(const CScratchDesktop&) = delete;
  CScratchDesktop& operator=(const CScratchDesktop&) = delete;
  ~CScratchDesktop() {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      ::unsetenv(name);
    }
    // With an error code a failed removal does not throw; an exception leaving the destructor
    // would end the process.
    std::error_code error;
    std::filesystem::remove_all(m_sFolder, error);
  }

  // Writes the file below the folder that the variable names.
  void Write(const std::string& variable, const std::string& relativePath, const std::string& text) const {
    // Joined as in the constructor, so the file lands where the variable points.
    const std::filesystem::path path = std::filesystem::path(m_sFolder + variable) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the lookup that follows reads
    // the whole text.
    std::ofstream(path) << text;
  }

  const std::string& GetPath() const { return m_sFolder; }

 private:
  std::string m_sFolder;
};

TEST(DesktopWeb, HandlerOfWebAddressesFromTheFirstListThatNamesOne) {
  struct SFile {
    const char* variable;
    const char* path;
    const char* text;
  };
  struct SCase {
    const char* name;
    std::vector<SFile> files;
    const char* handler;
  };
  // In the last case the spaces around the equals sign are trimmed and the empty piece before the
  // first semicolon is skipped, which leaves first.desktop as the first entry.
  const SCase cases[] = {
      {"none", {}, ""},
      {"user's over system's",
       {{"XDG_CONFIG_HOME", "mimeapps.list", "[Default Applications]\nx-scheme-handler/http=mine.desktop\n"},
        {"XDG_CONFIG_DIRS", "mimeapps.list", "[Default Applications]\nx-scheme-handler/http=theirs.desktop\n"}},
       "mine.desktop"},
      // The key in another group, or another key, does not count; the next
      // list answers.
      {"other group and key",
       {{"XDG_CONFIG_HOME", "mimeapps.list",
         "[Added Associations]\nx-scheme-handler/http=added.desktop\n[Default Applications]\n"
         "x-scheme-handler/https=secure.desktop\n# x-scheme-handler/http=comment.desktop\n"},
        {"XDG_DATA_DIRS", "applications/defaults.list", "[Default Applications]\nx-scheme-handler/http=old.desktop\n"}},
       "old.desktop"},
      {"first of a list",
       {{"XDG_DATA_HOME", "applications/mimeapps.list",
         "[Default Applications]\nx-scheme-handler/http = ;first.desktop;second.desktop;\n"}},
       "first.desktop"},
  };
  for (const SCase& c : cases) {
    // Destroyed at the end of each pass, so no file of an earlier case can answer for a later one.
    const CScratchDesktop desktop;
    for (const SFile& file : c.files) {
      desktop.Write(file.variable, file.path, file.text);
    }
    EXPECT_EQ(FindWebAddressHandler(), c.handler) << c.name;
  }
}

TEST(DesktopWeb, CommandLineOfTheEntryWithoutFieldCodes) {
  struct SCase {
    const char* entry;
    const char* text;
    const char* commandLine;
  };
  // Removing %u leaves a space at the end, which the final trim takes off, while 100%% becomes
  // 100%. Quotes around a program path stay in the result.
  const SCase cases[] = {
      {"b.desktop", "[Desktop Entry]\nName=B\nExec=/usr/lib/b/b --new-window %u\n", "/usr/lib/b/b --new-window"},
      {"b.desktop", "[Desktop Entry]\nExec=\"/opt/My Browser/b\" %U %f\n", "\"/opt/My Browser/b\""},
      {"b.desktop", "[Desktop Entry]\nExec=b --zoom=100%%\n", "b --zoom=100%"},
      // A translated key and the Exec of an action group are not the entry's.
      {"b.desktop", "[Desktop Entry]\nExec[de]=de-b\nExec=b\n[Desktop Action new]\nExec=b-new\n", "b"},
      {"b.desktop", "[Desktop Action new]\nExec=b-new\n", ""},
      {"missing.desktop", "[Desktop Entry]\nExec=b\n", ""},
      // An entry's name is a file name, never a path out of the folder.
      {"../b.desktop", "[Desktop Entry]\nExec=b\n", ""},
  };
  for (const SCase& c : cases) {
    const CScratchDesktop desktop;
    // The file is b.desktop in each case: missing.desktop comes back empty because no folder holds
    // it, ../b.desktop because a name with a slash is refused before any folder is searched.
    desktop.Write("XDG_DATA_DIRS", "applications/b.desktop", c.text);
    EXPECT_EQ(FindDesktopEntryCommandLine(c.entry), c.commandLine) << c.text;
  }
  // The user's entry hides the system's of the same name.
  const CScratchDesktop desktop;
  // Both folders hold the entry, so only the search order decides which Exec line is returned.
  desktop.Write("XDG_DATA_DIRS", "applications/b.desktop", "[Desktop Entry]\nExec=system-b\n");
  desktop.Write("XDG_DATA_HOME", "applications/b.desktop", "[Desktop Entry]\nExec=user-b %u\n");
  EXPECT_EQ(FindDesktopEntryCommandLine("b.desktop"), "user-b");
}

// A stand-in browser writes how many arguments it got and the first one.
TEST(DesktopWeb, BrowserGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
  const CScratchDesktop desktop;
  const std::string script = desktop.GetPath() + "browser.sh";
  const std::string record = desktop.GetPath() + "arguments.txt";
  const std::string marker = desktop.GetPath() + "shell-ran";
  // The script writes a .part file and renames it when done, so once the record exists it is
  // complete and the loop below cannot read half of it.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << record << ".part'\nmv '" << record
                        << ".part' '" << record << "'\n";
  ::chmod(script.c_str(), 0700);
  // Every character a shell would act on.
  const std::string address = "https://maps.example.org/maps?q=1,2(a b;touch " + marker + ")&z=$(id)`id`|x>y *";
  IDesktopWeb& web = GetDesktopWeb();
  ASSERT_TRUE(web.StartBrowser(script, address));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A detached process leaves nothing to wait on, so the test polls for the record. If the
  // deadline passes, the text read below is empty and the comparison fails.
  while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  // The count comes first, then the address unchanged; a split at its space would give a count
  // above 1.
  EXPECT_EQ(text.str(), "1\n" + address + "\n");
  // A shell that acted on the semicolon would have run touch and made this file.
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_FALSE(web.StartBrowser("", address));
  EXPECT_FALSE(web.StartBrowser(desktop.GetPath() + "no-such-browser", address));
}

TEST(DesktopWeb, ConnectionTestOnlyForWebAddressesThatAnswer) {
  // Nothing accepts the connections: the system completes them for a listening socket, so no event
  // loop has to run.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  const std::string port = std::to_string(server.serverPort());
  // Listening and closing again yields a port number that differs from the open server's and that
  // nothing listens on afterwards.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const std::string closedPort = std::to_string(closed.serverPort());
  closed.close();
  struct SCase {
    std::string address;
    bool bConnects;
  };
  // The https row connects to a plain server because only the TCP connection is tested, with no
  // TLS handshake. The ftp row and the one without a scheme name the open port, so their false
  // cannot come from a refused connection.
  const SCase cases[] = {
      {"http://127.0.0.1:" + port + "/", true},
      {"https://127.0.0.1:" + port, true},
      {"http://127.0.0.1:" + closedPort + "/", false},
      {"ftp://127.0.0.1:" + port + "/", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1:" + port, false},
      {"", false},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(GetDesktopWeb().CanConnect(c.address, std::chrono::milliseconds(2000)), c.bConnects) << c.address;
  }
}

}  // namespace
}  // namespace platform
