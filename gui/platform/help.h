// Help pages: HTML files under help/ in the program folder, shown in one non-modal help
// window, which Esc closes. The contents page (help/index.htm) links every topic; the window's
// Back, Forward (also Alt+Left, Alt+Right) and Contents buttons move through the pages seen.
#pragma once

#include <filesystem>
#include <string>

class QWidget;

namespace orvane::gui {

// The page of a topic: "html\X.htm" is help/html/X.htm, "X.htm" is help/X.htm, an empty
// topic help/index.htm, all under the program folder. A topic that would leave help/
// (absolute, or with "..") gives an empty path.
std::filesystem::path HelpPagePath(const std::string& topic);

// Opens the topic's page in the help window (made on first use, then reused and raised).
// A missing page gives a message naming it.
void ShowHelpTopic(QWidget* owner, const std::string& topic);

// The help window when it exists, else null (tests).
QWidget* HelpWindow();

}  // namespace orvane::gui
