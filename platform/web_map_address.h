#pragma once
// The address that shows a place on the web map, and the browser's program
// cut from the command line the desktop registers for web pages. Only
// these two texts decide what reaches the browser: the place's label comes
// from a workbook, so nothing of it may change the query.

#include <string>

namespace platform {

// The map page's address with the query "q=lat,lon(label)&z=10&t=p": the
// numbers in the C locale with at most six significant digits, the label
// (UTF-8) left out when empty, and every character of the label and the
// numbers outside the unreserved ones percent-encoded.
std::string BuildWebMapAddress(const std::string& mapPage, double latitude, double longitude, const std::string& label);

// True for an absolute http or https address with a host: the only kind
// the web map tests or hands to a browser.
bool IsWebAddress(const std::string& address);

// The program of a command line: the text between its first two double
// quotes when it starts with one; otherwise, when a path separator (a
// backslash, or the slash of this desktop's paths) follows its first
// character and a blank follows the last separator, the text before that
// blank; otherwise the whole line.
std::string GetProgramOfCommandLine(const std::string& commandLine);

}  // namespace platform
