#include "gui/plot/graph_output.h"

#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "gui/platform/file_dialogs.h"
#include "gui/platform/help.h"
#include "gui/platform/modal.h"
#include "gui/platform/printing.h"
#include "gui/platform/text.h"
#include "gui/plot/bitmap_name.h"
#include "gui/plot/colors.h"
#include "gui/plot/image_surface.h"
#include "sim/common/replace_file.h"

namespace orvane::plot {

std::function<void(QWidget*, const std::string&)>& HelpHook() {
  static std::function<void(QWidget*, const std::string&)> hook = gui::ShowHelpTopic;
  return hook;
}

std::function<void(std::string_view, std::string_view)>& MessageHook() {
  static std::function<void(std::string_view, std::string_view)> hook;
  return hook;
}

void GraphMessage(QWidget* parent, std::string_view title, std::string_view text) {
  if (MessageHook()) {
    MessageHook()(title, text);
    return;
  }
  // Run as every message box is, so that the keys go back to the window beneath.
  // File names in the text are UTF-8; deck text is Latin-1.
  QMessageBox box(QMessageBox::Warning, gui::MessageText(std::string(title)),
                  gui::MessageText(std::string(text)), QMessageBox::Ok, parent);
  gui::ExecModal(box, parent);
}

QPrinter& CurrentPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  // Its output's own page border, else a usual printer's, from the first use on.
  static const bool bordered = (gui::KeepPrinterBorder(printer), true);
  (void)bordered;
  return printer;
}

bool ShowPrinter(PrintPages& pages, QWidget* parent) {
  QPrinter& printer = CurrentPrinter();
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(pages.Min(), pages.max());
  printer.setFromTo(pages.FromPage(), pages.ToPage());
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  // A range is offered only where the print follows it.
  gui::OfferPageRange(dialog, pages.OfferRange);
  if (!pages.OfferRange) printer.setPrintRange(QPrinter::AllPages);
  const QMarginsF offered = gui::PrinterMarginsMm(printer);
  const bool confirmed = gui::ExecModal(dialog, parent) == QDialog::Accepted;
  if (confirmed) {
    gui::KeepPrinterBorder(printer, offered);
    pages.StoreConfirmed(pages.Flags, printer.fromPage(), printer.toPage());
  }
  return pages.ResultOf(confirmed);
}

bool PrintImage(const QImage& image, QPrinter& printer) {
  QPainter p;
  if (!p.begin(&printer)) return false;
  // The picture keeps its physical size: screen pixels at the image's DPI become the same
  // inches on paper; no fitting to the page.
  const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
  const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
  const double sx = printer.logicalDpiX() / dpiX, sy = printer.logicalDpiY() / dpiY;
  p.drawImage(QRectF(0, 0, image.width() * sx, image.height() * sy), image);
  return p.end();
}

void PrintGraph(QWidget* parent, const QImage& image, bool showDialog) {
  PrintPages pages;
  pages.Flags = 6;
  pages.SetMin(1);
  pages.ReportCancel = true;
  if (showDialog && !ShowPrinter(pages, parent)) return;
  if (!PrintImage(image, CurrentPrinter())) {
    GraphMessage(parent, "Printer Error", "Unable to print graph, check printer.");
  }
}

bool SaveBitmap(const QImage& image, const QString& path) {
  if (path.isEmpty()) return false;
  // Encoded in memory, then written through the one file writer (never through a link).
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) return false;
  return simc::replaceFileText(
      gui::PathFromQt(path),
      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::function<QString(QWidget* parent, const QString& lastName)>& SaveNameHook() {
  static std::function<QString(QWidget*, const QString&)> hook;
  return hook;
}

void SaveGraphAs(QWidget* parent, const QImage& image, QString& lastName) {
  QString typed;
  if (SaveNameHook()) {
    typed = SaveNameHook()(parent, lastName);
  } else {
    // The program's own save dialog, run as every dialog is: the keys go back to the graph.
    gui::FileDialogRequest request;
    request.owner = parent;
    request.fileName = gui::PathFromQt(lastName).string();
    request.filters = {{"All Files", {"*.*"}}, {"Bitmap Files", {"*.bmp"}}};
    request.filterIndex = 1;
    typed = gui::PathToQt(gui::QtFileDialogs().SaveFile(request));
  }
  if (typed.isEmpty()) return;
  const QString name = QString::fromStdString(BitmapFileName(typed.toStdString()));
  lastName = name;
  if (!SaveBitmap(image, name)) {
    const QString text = QStringLiteral("Unable to save the graph as \"%1\".").arg(name);
    GraphMessage(parent, "Save As", text.toStdString());
  }
}

void CopyPictureToClipboard(const QImage& image) {
  if (image.isNull()) return;
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setImage(image);
}

namespace {

void LoadCustomColors() {
  const ColorLists& L = Lists();
  for (int i = 0; i < 16; ++i) {
    const uint32_t c = L.CustomColors[i];
    QColorDialog::setCustomColor(i, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  }
}

Color FromQColor(const QColor& c) {
  return c.red() + 256 * c.green() + 65536 * c.blue();
}

}  // namespace

Color SelectColor(Color current, QWidget* parent) {
  LoadCustomColors();
  const QColor chosen = gui::AskColor(ToQColor(current), parent);
  LoadCustomColors();  // custom colours defined in the dialog are dropped
  if (!chosen.isValid()) return -1;
  return FromQColor(chosen);
}

void EditCustomColors(QWidget* parent) {
  LoadCustomColors();
  QColorDialog dialog(parent);
  if (gui::ExecModal(dialog, parent) != QDialog::Accepted) {
    LoadCustomColors();
    return;
  }
  ColorLists& L = Lists();
  for (int i = 0; i < 16; ++i) {
    const QColor c = QColorDialog::customColor(i);
    L.CustomColors[i] = static_cast<uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    L.ColorList[i] = FromQColor(c);
  }
}

}  // namespace orvane::plot
