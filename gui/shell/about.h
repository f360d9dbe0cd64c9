// The About and Disclaimer texts and the small modal box that shows them (frmAbout).
#pragma once

#include <string>

class QWidget;

namespace orvane::gui {

// Eight lines joined by single line feeds; the product and version lines keep their
// leading blanks.
std::string AboutText();
std::string DisclaimerText();

// Shows the text in a fresh modal frmAbout with that caption, until OK.
void ShowAboutBox(QWidget* owner, const std::string& text, const std::string& caption);

}  // namespace orvane::gui
