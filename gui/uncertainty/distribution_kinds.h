// The 26 distribution kinds of an uncertain quantity: list names, parameter
// captions, descriptions and sampler keywords, and what the distribution window
// shows for a kind.
#pragma once

#include <array>
#include <string>

namespace orvane::uncertainty {

inline constexpr int kDistributionKinds = 26;

struct DistributionKind {
  const char* listName;                 // entry of the distribution list, in kind order
  const char* operation;                // the show-kind operation of the window
  std::array<const char*, 4> captions;  // nullptr for a parameter the kind does not use
  const char* description;              // shown in lblDist
};

// Kind 0 to 25.
const DistributionKind& KindOf(int kind);

// The number of parameters kind 1 to 25 uses (kind 0: 1).
int ParameterCount(int kind);

// The sampler keyword of kind 1 to 25: the list name, "NORMAL" for kind 1;
// empty for any other kind.
std::string SamplerKeyword(int kind);

// The kind with this list name; -1 when there is none.
int KindOfListName(const std::string& name);

// The controls of the distribution window that showing a kind touches.
struct DistributionView {
  struct Control {
    std::string text;  // caption of a label, text of a box
    bool visible = false;
    bool enabled = false;
  };
  std::array<Control, 4> labels;  // lblOne .. lblFour
  std::array<Control, 4> boxes;   // txtOne .. txtFour
  std::string lblDist;
  bool instanceLabelVisible = false, instanceBoxVisible = false, seedLabelVisible = false;
};

// Shows kind 0 to 25 on the view, in the steps every show-kind operation takes:
// the field reset, the captions and boxes of the kind's parameters, for kind 0
// txtOne emptied once more, then the description. A kind outside 0 to 25
// leaves the view as the field reset made it.
void ShowDistributionKind(DistributionView& view, int kind);

}  // namespace orvane::uncertainty
