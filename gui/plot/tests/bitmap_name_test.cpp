// The name a graph is saved under as a bitmap: ".bmp" is added only when the typed file name
// has no extension.
#include <gtest/gtest.h>

#include <string>

#include "gui/plot/bitmap_name.h"

namespace orvane::plot {
namespace {

TEST(BitmapFileName, AddsTheExtensionOnlyWhenTheNameHasNone) {
  struct Case {
    const char* typed;
    const char* saved;
  };
  const Case cases[] = {
      {"/p/graph", "/p/graph.bmp"},
      {"graph", "graph.bmp"},
      {"/p/graph.bmp", "/p/graph.bmp"},
      {"/p/graph.BMP", "/p/graph.BMP"},
      {"/p/graph.png", "/p/graph.png"},            // an extension of the user's own stays
      {"/p/run.v2/graph", "/p/run.v2/graph.bmp"},  // a "." of a folder is no extension
      {"/p/dam.peak.flow", "/p/dam.peak.flow"},
      {"/p/", "/p/"},  // no file name: nothing to name
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BitmapFileName(c.typed), c.saved) << c.typed;
}

}  // namespace
}  // namespace orvane::plot
