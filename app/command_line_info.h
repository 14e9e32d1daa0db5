#pragma once
// The program's command line as start-up reads it.
//
// CCommandLineInfo keeps what the application framework takes from a
// command line: the shell command and the file to open. CSmartCmdLineInfo
// adds every switch with the value that follows it, for the command-line
// mode ("-open a.aeolyx -exportnds b.nc").
//
// A switch is an argument that begins with "-". The other system's "/"
// prefix is not a switch here, where "/" begins every absolute path.

#include <string>
#include <utility>
#include <vector>

class CCommandLineInfo {
 public:
  enum EShellCommand { FileNew, FileOpen };

  CCommandLineInfo() = default;
  CCommandLineInfo(const CCommandLineInfo&) = default;
  CCommandLineInfo& operator=(const CCommandLineInfo&) = default;
  virtual ~CCommandLineInfo();

  // One parameter, without its leading "-" when it is a switch. The first
  // plain parameter becomes the file name, the later ones are kept apart;
  // after the last parameter a file name turns the shell command into
  // FileOpen.
  virtual void ParseParam(const std::string& param, bool isFlag, bool isLast);

  EShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
  // The plain parameters after the file name: files the start does not
  // open (without switches), so that it can say so.
  std::vector<std::string> m_aOtherFileNames;
};

class CSmartCmdLineInfo : public CCommandLineInfo {
 public:
  // A switch adds (name, ""); a plain parameter becomes the value of the
  // last switch while that value is empty. The framework's parsing follows
  // in both cases.
  void ParseParam(const std::string& param, bool isFlag, bool isLast) override;
  // Runs after the last parameter; nothing here.
  virtual void OnLastParam();

  // The value of the first switch of that name, letter case ignored; empty
  // when there is none.
  std::string GetValue(const std::string& name) const;
  // Whether a switch of that name was given, letter case ignored.
  bool HasFlag(const std::string& name) const;
  const std::vector<std::pair<std::string, std::string>>& GetFlags() const { return m_aFlags; }

 private:
  std::vector<std::pair<std::string, std::string>> m_aFlags;
};

// Hands the arguments after the program name to the record, as the
// application framework does.
void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& arguments);
