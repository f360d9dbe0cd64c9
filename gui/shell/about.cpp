/*
 * Supplies the wording of two notices and shows a given text in a small modal box. The text
 * functions only return strings; ShowAboutBox converts the text and caption it is handed for Qt,
 * so it serves either notice.
 */
#include "gui/shell/about.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/platform/geometry.h"
#include "gui/platform/modal.h"
#include "gui/platform/text.h"

namespace orvane::gui {

std::string AboutText() {
  return std::string(" \n") +
         "                 Orvane B Integrated Development Environment\n"
         "                                       ( Version 1.1 )\n"
         "\n"
         "Developed by the Orvane Dam Safety Engineering Group\n"
         "with the Orvane Hydraulics Research Laboratory\n"
         "\n"
         "All rights reserved, 2026.";
}

std::string DisclaimerText() {
  // The pieces join into one line without line feeds, which the text view wraps to its width; the
  // blank ending each piece keeps the words apart.
  return "This software is provided as is, without any expressed or implied warranty. The "
         "organisations that developed it are not responsible for any damages or losses "
         "that result from using the software or its results. No warranty is made as to the "
         "accuracy of the data or of the results. The software should be used only by "
         "individuals with proper knowledge of and training in spillway erosion analysis.";
}

void ShowAboutBox(QWidget* owner, const std::string& text, const std::string& caption) {
  // The box lives on the stack and owns the widgets made with new below, so all of them go when
  // the function returns.
  QDialog box(owner);
  box.setObjectName("frmAbout");
  box.setWindowTitle(MessageText(caption));
  auto* layout = new QVBoxLayout(&box);
  auto* rich = new QPlainTextEdit(&box);
  rich->setObjectName("RichTextBox");
  rich->setReadOnly(true);
  // A fixed-pitch font, so the leading blanks centre the product and version lines.
  rich->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  rich->setPlainText(MessageText(text));
  layout->addWidget(rich);
  // Made without a parent; addLayout below hands it to the outer layout. The stretch on each side
  // keeps the button centred.
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* ok = new QPushButton("&OK", &box);
  ok->setObjectName("cmdAbout");
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
  row->addWidget(ok);
  row->addStretch();
  layout->addLayout(row);
  // Sized before it is centred, because the centred position depends on the size.
  ResizeTwips(&box, 7800, 4200);
  CenterForm(&box);
  ExecModal(box);
}

}  // namespace orvane::gui
