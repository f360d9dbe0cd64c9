// The principal spillway conduit page without a window: its layout by inlet type (which
// controls are shown, in which row, under which caption), and the numeric entry family of
// its boxes (the key filter, the four checks and the Enter targets). The window applies the
// layout and calls the family's rules from its key and focus handlers.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::inputdam {

// Tabs of the conduit page.
enum class ConduitTab { Inlet = 0, Conduit = 1, Coefficients = 2 };

// Rows of the Inlet and Conduit tabs: row n at Top 240 + 480 (n - 1); labels at Left 960,
// boxes at Left 5400 (1215 x 285).
inline double ConduitRowTop(int row) {
  return 240 + 480.0 * (row - 1);
}
inline constexpr double kConduitLabelLeft = 960, kConduitBoxLeft = 5400;

struct ConduitControl {
  bool visible = true;
  int row = 0;                         // 0: a control whose place never moves
  std::optional<std::string> caption;  // where the layout sets it
  bool operator==(const ConduitControl&) const = default;
};

struct ConduitLayout {
  // Every box, label ("Label0" to "Label24"), frame and bend option the layout touches.
  std::map<std::string, ConduitControl> controls;
  std::string windowCaption;
  std::string frame4aCaption;

  bool Visible(const std::string& name) const {
    auto it = controls.find(name);
    return it != controls.end() && it->second.visible;
  }
};

// Initialize(type) as a function of the inlet type (1 to 5) and, for type 5, the bend
// choice. Every call covers every control, so layouts may follow each other in any order.
ConduitLayout ConduitLayoutFor(int inletType, bool straightPipe);

// The label index of a box (-1 for txtWeirInletCoefficient, which has none).
int ConduitLabelOf(const std::string& box);
// The tab a box lies on.
ConduitTab ConduitTabOf(const std::string& box);

// The numeric entry family: the sixteen boxes with the shared key filter and leave handler.
bool IsConduitFamilyBox(const std::string& box);

enum class FamilyKey { Accept, Enter, Refuse };
// What a typed character does in a family box: digits, "." and Backspace (8) pass, Enter
// (13) runs the leave handler, anything else (the minus sign, letters, control characters)
// is refused with a beep. The editing shortcuts (Ctrl+A, Ctrl+Z, Ctrl+C, ...) type no
// character: they are the box's own.
FamilyKey ConduitFamilyKey(int code);
// Whether a paste of the text passes the family's filter: every character one that typing
// passes (digits and "."); a paste that does not is refused with a message saying why.
bool ConduitFamilyTakes(std::string_view text);

// What leaving a family box does.
struct ConduitLeave {
  std::string message;  // a "Data Check" message, or empty
  bool emptyBox = false;
  // Where the focus goes: a control name ("cmdNext" included), after selecting the tab when
  // one is given; nothing when the focus stays.
  std::optional<std::string> focus;
  std::optional<ConduitTab> tab;
};

// The leave handler of a family box: the box's check on its text, then, with EnterPending
// set and the check passed, the Enter move (EnterPending cleared). After a failed check
// EnterPending stays set. visible tells whether a target is shown in the current layout.
ConduitLeave ConduitLeaveBox(const std::string& box, const std::string& text, bool& enterPending,
                             const std::function<bool(const std::string&)>& visible);

// The help topic of the conduit page for an inlet type.
std::string ConduitHelpTopic(int inletType);

}  // namespace orvane::inputdam
