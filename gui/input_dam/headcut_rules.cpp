/*
 * Derives the headcut page's appearance from its model and turns the box texts into the project's
 * relation values. HeadcutViewOf only reads, while PlotHeadcut writes to the project and to the
 * box texts, and its result tells the page whether to open the graph or ask for a value.
 */
#include "gui/input_dam/headcut_rules.h"

#include "deck/vbconv.h"

namespace orvane::inputdam {

using Method = deck::frmHeadcut::Method;
using RateForm = deck::frmHeadcut::RateForm;

HeadcutView HeadcutViewOf(const deck::frmHeadcut& m) {
  HeadcutView v;
  v.frame2 = m.method == Method::optMORDU;
  const bool logLog = m.rateForm == RateForm::optLogLog;
  v.lblExp2 = logLog ? kExponentCaption : kRateConstantCaption;
  v.lblExp2Left = logLog ? 3400 : 3480;
  return v;
}

HeadcutPlot PlotHeadcut(deck::Project& p) {
  deck::frmHeadcut& m = p.frmHeadcut;
  HeadcutPlot r;
  if (m.method == Method::optKELM) {
    p.ErodibilityMethod = 1;
    r.showGraph = true;
    return r;
  }
  if (m.method != Method::optMORDU) return r;
  // Cleared before the input check, so a refused Plot leaves no relation values from an earlier
  // one. ErodibilityMethod is changed only on success.
  p.HeadcutRelationCount = 0;
  p.ThresholdCoefficient = p.ThresholdExponent = 0;
  p.RateCoefficient = p.RateExponent = p.RateLimit = 0;
  for (std::string* box : {&m.txta1, &m.txtb1, &m.txta2, &m.txtb2, &m.txtc2})
    *box = deck::VbTrim(*box);
  const bool threshold = !m.txta1.empty() && !m.txtb1.empty();
  const bool rate = !m.txta2.empty() && !m.txtb2.empty();
  // The threshold pair is enough alone, and the rate limit is required only without it.
  if (!threshold && !(rate && !m.txtc2.empty())) {
    r.insufficient = true;
    const bool rateBegun = !m.txta2.empty() || !m.txtb2.empty() || !m.txtc2.empty();
    const bool thresholdBegun = !m.txta1.empty() || !m.txtb1.empty();
    if (rateBegun && !thresholdBegun)
      r.missing = m.txta2.empty() ? "txta2" : m.txtb2.empty() ? "txtb2" : "txtc2";
    else
      r.missing = m.txta1.empty() ? "txta1" : "txtb1";
    return r;
  }
  if (threshold) {
    p.HeadcutRelationCount = 1;
    p.ThresholdCoefficient = deck::LeadingNumber(m.txta1);
    p.ThresholdExponent = deck::LeadingNumber(m.txtb1);
  }
  if (rate) {
    // The count tells which relations are present: 1 threshold, 2 rate, 0 + 2 or 1 + 2 = 3 for
    // both.
    p.HeadcutRelationCount = static_cast<int16_t>(p.HeadcutRelationCount + 2);
    p.RateCoefficient = deck::LeadingNumber(m.txta2);
    p.RateExponent = deck::LeadingNumber(m.txtb2);
    if (!m.txtc2.empty()) p.RateLimit = deck::LeadingNumber(m.txtc2);
  }
  p.ErodibilityMethod = 2;
  r.showGraph = true;
  return r;
}

}  // namespace orvane::inputdam
