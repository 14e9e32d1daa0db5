#pragma once
// The head of a Word HTML report's main page; the title is written as the
// definition gives it.

#include <iosfwd>
#include <string>

namespace ui {

void WriteWordPageHead(const std::string& title, std::ostream& os);

}  // namespace ui
