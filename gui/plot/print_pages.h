// The page numbers and options of a print dialog: the setters keep
// 0 <= Min <= FromPage <= ToPage <= max after every change.
#pragma once

#include <cstdint>

namespace orvane::plot {

class PrintPages {
 public:
  int32_t Flags = 0;
  bool ReportCancel = false;
  // Whether the dialog offers a page range (off for a print that prints every page).
  bool OfferRange = true;

  int Min() const { return min_; }
  int FromPage() const { return from_; }
  int ToPage() const { return to_; }
  int max() const { return max_; }

  void SetMin(int v);
  void SetFromPage(int v);
  void SetToPage(int v);
  void Setmax(int v);

  // What the dialog gave back after a confirm, stored without the order keeping.
  void StoreConfirmed(int32_t flags, int from, int to) {
    Flags = flags;
    from_ = from;
    to_ = to;
  }
  // The result of ShowPrinter for a dialog that was confirmed or cancelled.
  bool ResultOf(bool confirmed) const { return confirmed || !ReportCancel; }

 private:
  static int16_t Clip(int v);
  int min_ = 0, from_ = 0, to_ = 0, max_ = 0;
};

}  // namespace orvane::plot
