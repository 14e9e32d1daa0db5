#pragma once
// The head of a Word HTML report's main page; the title is written as the
// definition gives it.

#include <iosfwd>
#include <string>

namespace ui {

void WriteWordPageHead(const std::string& title, std::ostream& os);
// The same page's head for a word processor that reads plain HTML: A4 and
// the style sheet, without Word's view options and header/footer links.
void WriteWebPageHead(const std::string& title, std::ostream& os);

}  // namespace ui
