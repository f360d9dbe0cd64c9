// Times the sampler's discrete distributions: making one (its checks and the marks its
// quantiles are looked up in) and drawing 1000 quantiles from it, for Hypergeometric
// variables from a population of 50 up to the largest the input allows, and Poisson, Binomial
// and Negative Binomial ones of small and large means.
//
//   build/bin/sampler_distributions_bench [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "outside/sampler/distributions.h"

namespace {

using orvane::lhs::Distribution;
using orvane::lhs::Kind;

void MakeAndDraw(benchmark::State& state, Kind kind, std::array<double, 4> p) {
  std::string why;
  for (auto _ : state) {
    const auto d = Distribution::Make(kind, p, why);
    if (!d) {
      state.SkipWithError(why.c_str());
      return;
    }
    double sum = 0;
    for (int i = 0; i < 1000; ++i) sum += d->Quantile((i + 0.5) / 1000);
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

int main(int argc, char** argv) {
  struct Case {
    const char* name;
    Kind kind;
    std::array<double, 4> p;
  };
  const Case cases[] = {
      {"Hypergeometric/50/5/10", Kind::Hypergeometric, {50, 5, 10}},
      {"Hypergeometric/999999999/60/10", Kind::Hypergeometric, {999999999, 60, 10}},
      {"Hypergeometric/999999999/500000000/100000000",
       Kind::Hypergeometric,
       {999999999, 500000000, 100000000}},
      {"Binomial/0.3/12", Kind::Binomial, {0.3, 12}},
      {"Binomial/0.5/1000000000", Kind::Binomial, {0.5, 1e9}},
      {"Poisson/3.5", Kind::Poisson, {3.5}},
      {"Poisson/4000000", Kind::Poisson, {4e6}},
      {"Poisson/1000000000", Kind::Poisson, {1e9}},
      {"NegativeBinomial/0.4/3", Kind::NegativeBinomial, {0.4, 3}},
      {"NegativeBinomial/0.5/1000000", Kind::NegativeBinomial, {0.5, 1e6}},
  };
  for (const Case& c : cases)
    benchmark::RegisterBenchmark(c.name, [c](benchmark::State& s) {
      MakeAndDraw(s, c.kind, c.p);
    })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
