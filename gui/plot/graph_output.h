// Output of any graph picture: printing on the program's current printer, bitmap files, the
// clipboard; the colour dialogs of the colour lists; and the message boxes of the graph
// windows (which tests and tools may record instead of showing).
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "gui/plot/print_pages.h"
#include "gui/plot/surface.h"

class QPrinter;
class QWidget;

namespace orvane::plot {

// Opens the help topic of a graph window (the platform layer's help pages; tests may replace
// it).
std::function<void(QWidget* owner, const std::string& topic)>& HelpHook();

// When set, message boxes of the graph windows go here instead of the screen.
std::function<void(std::string_view title, std::string_view text)>& MessageHook();
// An exclamation message box with an OK button (or the hook).
void GraphMessage(QWidget* parent, std::string_view title, std::string_view text);

// The program's one current printer, with the page border of gui::KeepPrinterBorder.
QPrinter& CurrentPrinter();
// The print dialog on the current printer with the page numbers and flags of `pages` (a page
// range only with OfferRange); true when confirmed (or cancelled with ReportCancel false).
// Once confirmed, the printer keeps a page border (gui::KeepPrinterBorder).
bool ShowPrinter(PrintPages& pages, QWidget* parent);
// Paints the image at its own physical size at the top-left of the printable area and ends
// the page; false when the printer cannot be painted.
bool PrintImage(const QImage& image, QPrinter& printer);
// The Print command: dialog (unless skipped), one page; "Unable to print graph, check
// printer." / "Printer Error" on failure.
void PrintGraph(QWidget* parent, const QImage& image, bool showDialog = true);

// Writes the image as a BMP file under exactly that name (an existing file is replaced).
bool SaveBitmap(const QImage& image, const QString& path);
// When set, the Save As command takes its file name from here instead of the dialog (empty:
// cancelled).
std::function<QString(QWidget* parent, const QString& lastName)>& SaveNameHook();
// The Save As command: the save dialog ("All Files (*.*)", "Bitmap Files (*.bmp)" preselected,
// no overwrite prompt, lastName offered again); a name typed without extension gets ".bmp"
// (BitmapFileName), and that name is offered next time; a failed write is reported naming the
// file.
void SaveGraphAs(QWidget* parent, const QImage& image, QString& lastName);

// Puts the picture's image on the clipboard as a bitmap.
void CopyPictureToClipboard(const QImage& image);

// The colour dialog for one colour: the chosen colour, or -1 on cancel (black is 0).
Color SelectColor(Color current, QWidget* parent = nullptr);
// The colour dialog editing the 16 custom colours; on OK they become ColorList 0 to 15.
void EditCustomColors(QWidget* parent = nullptr);

}  // namespace orvane::plot
