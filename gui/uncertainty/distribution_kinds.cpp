/*
 * Keeps the distribution kinds in one constant table and answers each question about a kind by
 * reading its row there. The row position is the kind number, so a record's stored number, the
 * parameter count, the sampler keyword and the window's captions come from the same place. The
 * sampler input is built from the keyword and the parameter count, while the window is filled from
 * the captions and the description. Nothing here changes the table; showing a kind writes only to
 * the view it is given.
 */
#include "gui/uncertainty/distribution_kinds.h"

namespace orvane::uncertainty {

namespace {

// Captions that several rows share are kept once, so a change of wording reaches each kind that
// uses them.
constexpr const char* kMean = "Mean";
constexpr const char* kSd = "Standard Deviation";
constexpr const char* kEf = "Error Factor";

// The order of the rows is part of the data: a row put in the middle would give the kinds after it
// new numbers, and stored records would then mean another distribution. Captions must fill their
// row from the front without a gap, since the view stops at the first nullptr while ParameterCount
// counts across all four. The list name also goes to the sampler as its keyword, except for kind
// 1, so a new spelling changes the sampler's input as well as the list.
const DistributionKind kKinds[kDistributionKinds] = {
    {"CONSTANT",
     "SetupConstantDist",
     {"Constant Value", nullptr, nullptr, nullptr},
     "CONSTANT is not a distribution; it allows you to input a point estimate for an event "
     "probability."},
    {"Normal",
     "SetupNormalDist",
     {kMean, kSd, nullptr, nullptr},
     "A Normal Distribution is used when traditional bell-shaped curve is needed. It models the "
     "characteristics of large populations; it is based on the central limit theorem. You must "
     "supply a Mean and Standard Deviation."},
    {"Truncated Normal",
     "SetupTruncNormalDist",
     {kMean, kSd, "Lower Quantile", "Upper Quantile"},
     "A Truncated Normal Distribution is used when traditional bell-shaped curve is needed, but "
     "only between certain quantiles. You must supply a Mean, a Standard Deviation, a lower "
     "quantile and an upper quantile."},
    {"Bounded Normal",
     "SetupBoundedNormalDist",
     {kMean, kSd, "Lower Point Value", "Upper Point Value"},
     "A Bounded Normal Distribution is used when traditional bell-shaped curve is needed, but "
     "only between certain bounds. You must supply a Mean, a Standard Deviation, a lower cut-off "
     "point and an upper cut-off point."},
    {"Lognormal",
     "SetupLognormalDist",
     {kMean, kEf, nullptr, nullptr},
     "A Lognormal Distribution represents quantities that are the product of a large number of "
     "other quantities, for example, measurement errors. A lognormal distribution is the natural "
     "logarithm of a normal distribution. You must specify the mean and error factor. The square "
     "of the error factor represents the width of a 90% confidence band."},
    {"Lognormal-N",
     "SetupLognormalNDist",
     {kMean, kSd, nullptr, nullptr},
     "A Lognormal-N Distribution represents quantities that are the product of a large number of "
     "other quantities, for example, measurement errors. A Lognormal-N distribution is the "
     "natural logarithm of a normal distribution. You must supply a Mean and Standard Deviation "
     "of the underlying normal distribution."},
    {"Bounded Lognormal",
     "SetupBoundedLognormalDist",
     {kMean, kEf, "Lower Bounds", "Upper Bounds"},
     "A Bounded Lognormal Distribution is used when a lognormal distribution is needed, but only "
     "between certain bounds. You must specify the mean, error-factor, lower cut-off point and "
     "higher cut-off point."},
    {"Bounded Lognormal-N",
     "SetupBoundedLognormalNDist",
     {kMean, kSd, "Lower Bounds", "Upper Bounds"},
     "A Bounded Lognormal-N Distribution is used when a lognormal distribution is needed, but "
     "only between certain bounds. You must specify the mean, standard deviation, lower cut-off "
     "point and higher cut-off point."},
    {"Truncated Lognormal",
     "SetupTruncLognormalDist",
     {kMean, kEf, "Lower Quantile", "Upper Quantile"},
     "A Truncated Lognormal Distribution is used when a lognormal distribution is needed, but "
     "only between certain quantiles. You must specify the mean, error factor, lower quantile and "
     "higher quantile."},
    {"Truncated Lognormal-N",
     "SetupTruncLognormalNDist",
     {kMean, kSd, "Lower Quantile", "Upper Quantile"},
     "A Truncated Lognormal-N Distribution is used when a lognormal distribution is needed, but "
     "only between certain quantiles. You must specify the mean, standard deviation of the "
     "underlying normal distribution, lower quantile and higher quantile."},
    {"Uniform",
     "SetupUniformDist",
     {"Lower Endpoint", "Upper Endpoint", nullptr, nullptr},
     "A Uniform Distribution is used when little data is known about the model, just a range. "
     "The samples are pulled randomly between the lower and upper bounds."},
    {"Loguniform",
     "SetupLoguniformDist",
     {"Lower Endpoint", "Upper Endpoint", nullptr, nullptr},
     "A Loguniform Distribution is used when little data is known about the model, just a "
     "range."},
    {"Triangular",
     "SetupTriangularDist",
     {"Lower Bound (a)", "Apex (b)", "Upper Bound (c)", nullptr},
     "A Triangular Distribution is used for rough modeling when actual data is absent. You must "
     "provide lower bound, apex(most likely value), and upper bound."},
    {"Beta",
     "SetupBetaDist",
     {"Lower Bound (A)", "Upper Bound (B)", "Shape Factor p", "Shape Factor q"},
     "A Beta Distribution is commonly used to study the percent variation across samples, such "
     "as the activity time in a PERT network."},
    {"Poisson",
     "SetupPoissonDist",
     {"Mean Frequency", nullptr, nullptr, nullptr},
     "A Poisson Distribution is used in predicting the number of events occuring over a "
     "specified time period, such as number of failures during the lifetime of a component."},
    {"Geometric",
     "SetupGeometricDist",
     {"Probaility of Success", nullptr, nullptr, nullptr},
     "The Geometric distribution determines the number of trials necessary until success is "
     "acheived, e.g. the number of items sampled until a defective one is located."},
    {"Binomial",
     "SetupBinomialDist",
     {"Failure Probability", "Number of Tests", nullptr, nullptr},
     "A Binomial Distribution is used to determine the number of failures in a given number of "
     "tests with a given failure probability."},
    {"Negative Binomial",
     "SetupNegBinomialDist",
     {"Failure Probability", "Number of Tests", nullptr, nullptr},
     "A Negative Binomial Distribution returns the necessary number of selections to obtain a "
     "certain number of successes. For example, this distribution will return the probability "
     "that you will find a certain number of defective parts before finding a specified number "
     "of working parts."},
    {"Hypergeometric",
     "SetupHypergeometricDist",
     {"Total Population", "Defective Items", "Sample Size", nullptr},
     "A Hypergeometric Distribution returns the probability of a given number of defective items "
     "sampled from a batch with a known number of defective items."},
    {"Exponential",
     "SetupExponentialDist",
     {"Time Constant", nullptr, nullptr, nullptr},
     "An Exponential Distribution is used to model the times between evens, such as the lifetime "
     "of a device with a constant failure probability."},
    {"Weibull",
     "SetupWeibullDist",
     {"Shape Parameter", "Scaling Factor Beta", nullptr, nullptr},
     "A Weibull Distribution is used in reliability analyses for such applications as "
     "calculating a component's mean time to failure."},
    {"Pareto",
     "SetupParetoDist",
     {"Shape Parameter", "Scaling Factor Beta", nullptr, nullptr},
     "The Pareto Distribution is used to estimate the size of insurance claims or the "
     "distribution of middle and high incomes."},
    {"Gamma",
     "SetupGammaDist",
     {"Alpha", "Beta (Scaling Factor)", nullptr, nullptr},
     "A Gamma distribution (also known as the Erlang distribution when alpha is a positive "
     "integer) is used to determine the time to complete some task, such as repairing a "
     "component. It is commonly used in queing analysis."},
    {"Maximum Entropy",
     "SetupMaxEntropyDist",
     {"Lower Bound", kMean, "Upper Bound", nullptr},
     "The Maximum Entropy distribution is a truncated exponential deistribution. You must "
     "specify the mean of the distribution as well as the upper and lower bounds."},
    {"Lognormal-B",
     "SetupLognormalBDist",
     {"Value at 0.001", "Value at 0.999", nullptr, nullptr},
     "A Lognormal-B distribution represents quantities that are the product of a large number "
     "of other quantities, for example, measurement errors. A lognormal distribution is the "
     "natural log of a normal distribution between the 0.001 and 0.999 quantiles."},
    {"Normal-B",
     "SetupNormalBDist",
     {"Value at 0.001", "Value at 0.999", nullptr, nullptr},
     "The Normal-B distribution is a normal distribution sampled between the 0.001 and 0.999 "
     "quantiles."},
};

}  // namespace

// Indexes the table without a range check, unlike the functions below. The caller must have made
// sure that the kind lies between 0 and 25.
const DistributionKind& KindOf(int kind) {
  return kKinds[kind];
}

// Counts the captions in use, so the number follows the table and needs no list of its own. Kind
// 12 (Triangular) has three captions and gives 3; kind 2 (Truncated Normal) gives 4. A kind
// outside the table gives 0, which makes a loop over its parameters do nothing.
int ParameterCount(int kind) {
  if (kind < 0 || kind >= kDistributionKinds) return 0;
  int n = 0;
  for (const char* c : kKinds[kind].captions)
    if (c != nullptr) ++n;
  return n;
}

std::string SamplerKeyword(int kind) {
  // The lower limit is 1 here, not 0 as in the other functions: a constant is a point value and
  // has no line in the sampler's input.
  if (kind < 1 || kind >= kDistributionKinds) return "";
  // Only kind 1 is spelled differently for the sampler than in the list, in capitals. The others
  // go out as listed, for example "Triangular" for kind 12.
  return kind == 1 ? "NORMAL" : kKinds[kind].listName;
}

// Compares whole names with their case, so "Normal" gives 1 while "normal" gives -1. The sampler
// keyword "NORMAL" is not a list name either and cannot be turned back into its kind here.
int KindOfListName(const std::string& name) {
  for (int k = 0; k < kDistributionKinds; ++k)
    if (name == kKinds[k].listName) return k;
  return -1;
}

void ShowDistributionKind(DistributionView& view, int kind) {
  // The field reset.
  view.instanceLabelVisible = view.instanceBoxVisible = view.seedLabelVisible = true;
  // All four pairs are reset, also those the new kind does not use; otherwise a change from kind 2
  // to kind 1 would leave the two quantile boxes on view. The box texts are lost here, so
  // parameter values have to be filled in after this call, not before it.
  for (int i = 0; i < 4; ++i) {
    view.labels[i].visible = view.labels[i].enabled = false;
    view.boxes[i].visible = view.boxes[i].enabled = false;
    view.boxes[i].text.clear();
  }
  // The range check stands after the reset so that an unknown kind still hides the old boxes. The
  // description keeps its former text in that case.
  if (kind < 0 || kind >= kDistributionKinds) return;
  const DistributionKind& k = kKinds[kind];
  // Shows pairs up to the first unused caption. For kind 12 the first three appear and the fourth
  // stays hidden and disabled, as the reset left it.
  for (int i = 0; i < 4 && k.captions[i] != nullptr; ++i) {
    view.labels[i].text = k.captions[i];
    view.labels[i].enabled = view.labels[i].visible = true;
    view.boxes[i].enabled = view.boxes[i].visible = true;
  }
  if (kind == 0) view.boxes[0].text.clear();
  view.lblDist = k.description;
}

}  // namespace orvane::uncertainty
