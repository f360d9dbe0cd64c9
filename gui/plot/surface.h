// The drawing surface of the graphs: a picture with a user scale, a current position, a pen
// (colour, pixel width, style 0-4, draw mode copy or blackness), text with font size and bold,
// and a log of what the plot kit drew (titles, axes, labels, markers) that the graph dump reads.
// Concrete surfaces paint pixels (the Qt image surface) or only record (RecordingSurface).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plot {

// A colour value: red + 256 * green + 65536 * blue. Stored values above 24 bits are kept; only
// the low three bytes are painted.
using Color = int64_t;

enum class DrawMode { Copy, Blackness };

// What a printed text is, for the graph dump. A role set before Print applies to that one
// text; afterwards the role falls back to Text.
enum class Role { Text, Title, Notice, XLabel, YLabel, XTitle, YTitle, Legend, Unlogged };

// The mark that ends a text the graphs shortened to fit (an ellipsis, in UTF-8). Surfaces
// print it as one character; every other byte of a text is a character of its own (Latin-1).
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// The characters of a printed text: its bytes, an ellipsis mark counted once.
size_t CharacterCount(std::string_view text);

// One entry of the drawing log.
struct PlotEvent {
  enum Kind { Text, Title, Notice, XLabel, YLabel, XTitle, YTitle, Legend, Axes, Marker, Message };
  Kind kind = Text;
  std::string text;   // the text as printed (Marker: its kind; Message: its title)
  std::string text2;  // Message: its text
  // Axes: xmin xmax ymin ymax xstep ystep; Marker: x1 y1 x2 y2; a printed text: its box in
  // pixels, left top right bottom.
  double v[6] = {0, 0, 0, 0, 0, 0};
};

// One drawn primitive, in pixels, as the recording surface keeps it.
struct DrawItem {
  enum Kind { Line, Box, FilledBox, Point, Circle, Text, Polyline, Clear };
  Kind kind = Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // pixels (Circle: centre and radius in x2)
  Color color = 0;
  int width = 1;
  int style = 0;
  DrawMode mode = DrawMode::Copy;
  std::string fontName;
  double fontSize = 0;
  bool bold = false;
  std::string text;
  bool filled = false;  // Circle: filled with fill
  Color fill = 0;
  std::vector<double> points;  // Polyline: x0 y0 x1 y1 ... in pixels
};

// The first of points from .. n - 1 that lies outside the box [xmin, xmax] x [ymin, ymax] as a
// double (or is not a number); n when there is none.
int FirstOutside(const float* x, const float* y, int from, int n, double xmin, double ymin,
                 double xmax, double ymax);

// Liang-Barsky: the part of the segment (x1, y1) + t (dx, dy), 0 <= t <= 1, that lies in the box
// [xmin, xmax] x [ymin, ymax] runs from t0 to t1; false when no part does.
bool ClipParameters(double x1, double y1, double dx, double dy, double xmin, double ymin,
                    double xmax, double ymax, double& t0, double& t1);

class Surface {
 public:
  virtual ~Surface() = default;

  // Size of the picture in pixels.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  // User scale by its corners; picture y grows from top to bottom.
  void Scale(double left, double top, double right, double bottom);
  // The pixel scale (0, 0) to (width, height).
  void ScalePixels();
  double ScaleLeft() const { return left_; }
  double ScaleTop() const { return top_; }
  double ScaleWidth() const { return width_; }
  double ScaleHeight() const { return height_; }

  double CurrentX = 0, CurrentY = 0;
  Color ForeColor = 0;
  Color BackColor = 0xFFFFFF;
  int DrawWidth = 1;
  int DrawStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  DrawMode Mode = DrawMode::Copy;
  // Text font: its family (empty: the surface's own sans-serif), size in points, weight.
  std::string FontName;
  double FontSize = 8.25;
  bool FontBold = false;
  // Circles are filled with FillColor when FillStyle is 0 (solid); 1 (the default) leaves them
  // hollow.
  Color FillColor = 0;
  int FillStyle = 1;

  // Line between two points; the current position moves to the end point.
  void Line(double x1, double y1, double x2, double y2);
  // Line from the current position.
  void LineTo(double x, double y) { Line(CurrentX, CurrentY, x, y); }
  // Outline or filled box in the fore colour; the current position moves to (x2, y2).
  void Box(double x1, double y1, double x2, double y2, bool filled);
  // One point in a colour; the current position moves there.
  void PSet(double x, double y, Color color);
  // Circle of a radius in user x units.
  void Circle(double x, double y, double radius, Color color);
  // Text with its top-left corner at the current position; the current position moves to the
  // scale's left edge, one text line lower.
  void Print(std::string_view text);
  double TextWidth(std::string_view text);
  double TextHeight(std::string_view text);
  // Clears to the back colour and empties the log.
  void Cls();
  // A filled polygon in user units in the pen colour (its outline included); false, with
  // nothing drawn, when the surface has no polygon fill.
  bool FillPolygon(const double* xy, size_t pointCount);

  // Fills below stacked curves: between these two calls a surface may hold back its lines and
  // polygon fills and, when it paints them (at the end, or before anything else is drawn),
  // spare the parts of fills that later fills paint over. The picture is the same. Calls nest.
  virtual void BeginFillStack() {}
  virtual void EndFillStack() {}

  // A connected line through points in user units, with the current pen; the pen position ends
  // at the last point. Points are decimated per pixel column where that changes no pixel.
  void Polyline(const double* xy, size_t pointCount);
  // The same for single-precision data points: picture y is mirror - y.
  void PolylineMirrored(const float* x, const float* y, size_t pointCount, double mirror);
  // The points from the first up to the first that lies outside the box [xmin, xmax] x
  // [ymin, ymax] (as FirstOutside finds it) drawn as PolylineMirrored draws them, when there
  // are two or more; returns how many there are.
  size_t PolylineMirroredInBox(const float* x, const float* y, size_t pointCount, double mirror,
                               double xmin, double ymin, double xmax, double ymax);

  // User units to pixels and back.
  double PxX(double x) const { return (x - left_) * sx_; }
  double PxY(double y) const { return (y - top_) * sy_; }
  double UserX(double px) const { return sx_ != 0 ? left_ + px / sx_ : left_; }
  double UserY(double py) const { return sy_ != 0 ? top_ + py / sy_ : top_; }

  // The drawing log since the last Cls.
  void SetRole(Role role) { role_ = role; }
  void Log(const PlotEvent& event) { events_.push_back(event); }
  const std::vector<PlotEvent>& Events() const { return events_; }
  // Whether anything was drawn since the last Cls.
  bool Drawn() const { return drawn_; }
  // The bottom of the title and notices printed across the top of the picture since the last
  // Cls, in pixels from the top (0: none): the plot kit keeps its plot box below it.
  double NoticeBottom() const { return noticeBottom_; }
  void KeepNoticeBottom(double px) {
    if (px > noticeBottom_) noticeBottom_ = px;
  }
  // The columns those notices span, in pixels (left above right: none).
  double NoticeLeft() const { return noticeLeft_; }
  double NoticeRight() const { return noticeRight_; }
  void KeepNoticeSpan(double left, double right) {
    noticeLeft_ = std::min(noticeLeft_, left);
    noticeRight_ = std::max(noticeRight_, right);
  }
  // The rows printed below the plot box since the last Cls, in pixels from the top: the top of
  // a block printed at the picture's foot before the axes (FootTop, 0: none), which the plot
  // kit keeps its plot box and tick values above, and the bottom of the lowest row printed
  // below the box so far (FootBottom, 0: none), below which the next row goes.
  double FootTop() const { return footTop_; }
  void KeepFootTop(double px) {
    if (footTop_ <= 0 || px < footTop_) footTop_ = px;
  }
  double FootBottom() const { return footBottom_; }
  void KeepFootBottom(double px) {
    if (px > footBottom_) footBottom_ = px;
  }
  // A panel of the window laid over the picture's right part (a material legend), in pixels:
  // its left edge and the rows it spans, kept until the next Cls. PanelLeftAt: where a row of
  // text from top to bottom must end, the panel's left edge when the row reaches beside it,
  // else the picture's right edge.
  void KeepPanel(double left, double top, double bottom) {
    panelLeft_ = left;
    panelTop_ = top;
    panelBottom_ = bottom;
  }
  double PanelLeftAt(double top, double bottom) const {
    const double edge = static_cast<double>(pixelWidth());
    return top < panelBottom_ && bottom > panelTop_ ? std::min(edge, panelLeft_) : edge;
  }

 protected:
  // Pixel primitives of the concrete surface. Coordinates are finite and within a few
  // thousand pixels of the picture (the base class clips longer lines first).
  virtual void PaintLine(double x1, double y1, double x2, double y2) = 0;
  virtual void PaintPolyline(const double* pxy, size_t pointCount) = 0;
  virtual void PaintRect(double x1, double y1, double x2, double y2, bool filled) = 0;
  virtual void PaintPoint(double x, double y, Color color) = 0;
  virtual void PaintCircle(double x, double y, double radius, Color color) = 0;
  virtual void PaintText(double x, double y, std::string_view text) = 0;
  virtual void TextExtent(std::string_view text, double& width, double& height) = 0;
  virtual void PaintClear() = 0;
  // A filled polygon in pixels; surfaces without one return false.
  virtual bool PaintPolygon(const double* /*pxy*/, size_t /*pointCount*/) { return false; }

  // The colour the pen paints with (black in blackness mode).
  Color PenColor() const { return Mode == DrawMode::Blackness ? 0 : ForeColor; }

 private:
  void UpdateFactors();
  bool ClipPx(double& x1, double& y1, double& x2, double& y2) const;
  template <class Get>
  void PolylineCore(size_t pointCount, Get get);
  // The thinning of PolylineCore for single-precision points, finding each column's points by
  // comparing the single values with the column's edges; false (nothing kept) when a point is
  // not finite or far off the picture, or the x scale is reversed.
  // Only the points up to the first outside the box (single bounds x0 x1 y0 y1) are taken;
  // inside tells how many.
  struct FloatBox {
    float x0, x1, y0, y1;
  };
  bool ThinMirrored(const float* x, const float* y, size_t pointCount, double mirror,
                    const FloatBox& box, size_t& inside);
  // The lowest single value whose pixel x reaches column c (+inf: none), kept for the columns
  // of the picture once KeepEdgesOfScale has matched the kept edges to the current x scale.
  void KeepEdgesOfScale();
  float ColumnEdge(int c);

  // Column edges of the current x scale, for the columns of the picture and a margin.
  std::vector<float> edges_;
  double edgesLeft_ = 0, edgesSx_ = 0;

  double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
  double sx_ = 1, sy_ = 1;
  bool pixelScale_ = true;
  Role role_ = Role::Text;
  std::vector<PlotEvent> events_;
  std::vector<double> pathBuffer_;
  bool drawn_ = false;
  double noticeBottom_ = 0;
  double footTop_ = 0, footBottom_ = 0;
  double noticeLeft_ = 1e300, noticeRight_ = -1e300;
  double panelLeft_ = 1e300, panelTop_ = 0, panelBottom_ = 0;
};

// Logs a marker of the graph dump: its kind and the two points it joins.
void LogMarker(Surface& pic, const char* kind, double x1, double y1, double x2, double y2);

// A surface with no pixels: fixed text metrics and the ordered list of what was drawn.
class RecordingSurface : public Surface {
 public:
  RecordingSurface(int width = 900, int height = 600) : w_(width), h_(height) { ScalePixels(); }
  int pixelWidth() const override { return w_; }
  int pixelHeight() const override { return h_; }
  const std::vector<DrawItem>& Items() const { return items_; }

  // Fixed metrics: a character (an ellipsis mark among them) is 0.5 and a line 1.25 times the
  // font size in points, at 96 pixels per inch.
  static double CharWidthPx(double fontSize) { return fontSize * 0.5 * 96.0 / 72.0; }
  static double LineHeightPx(double fontSize) { return fontSize * 1.25 * 96.0 / 72.0; }

 protected:
  void PaintLine(double x1, double y1, double x2, double y2) override;
  void PaintPolyline(const double* pxy, size_t pointCount) override;
  void PaintRect(double x1, double y1, double x2, double y2, bool filled) override;
  void PaintPoint(double x, double y, Color color) override;
  void PaintCircle(double x, double y, double radius, Color color) override;
  void PaintText(double x, double y, std::string_view text) override;
  void TextExtent(std::string_view text, double& width, double& height) override;
  void PaintClear() override;

 private:
  DrawItem Pen(DrawItem::Kind kind) const;
  int w_, h_;
  std::vector<DrawItem> items_;
};

}  // namespace orvane::plot
