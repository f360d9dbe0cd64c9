// deckctl nav: walks the auxiliary-spillway screens without a window.
//
//   deckctl nav IN.OVC [OUT.OVC]
//
// Opens IN.OVC as the Open command does, presses Next on frmAuxSpillways,
// then Next on every screen reached while it is the profile or the rating
// screen; then, from the last of these, Previous until frmAuxSpillways is
// shown. One line per screen reached: "next" or "previous", the window name
// and, for the profile and rating screens, the spillway number; a move to the
// run prints "next run" (the run is not started). A check that keeps
// frmAuxSpillways ends the walk. Message boxes go to the standard error as
// "deckctl: [title] text". With OUT.OVC the project is saved there after the
// walk.
//
//   deckctl material IN.OVC OUT.OVC SPILLWAY ACTION MATERIAL
//   deckctl distribution IN.OVC OUT.OVC SPILLWAY MATERIAL PROPERTY KIND [PARAM ...]
//
// Both show material MATERIAL of auxiliary spillway SPILLWAY (1 to 3) on the
// geology page. material presses Add, Insert or Delete Material (ACTION add,
// insert, delete) and leaves the page as leaving its tab does; distribution
// presses the property button of PROPERTY (1 to 6), chooses entry KIND (0 to
// 25) of the kinds list, types the parameters into the boxes in order and
// presses OK. material saves the project to OUT.OVC in every case;
// distribution saves it only when OK stored the distribution: a refusal (a
// check of the editor, or disabled property buttons) writes nothing and
// deckctl exits with status 1.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "deck/project.h"
#include "gui/input_spillway/aux_screens.h"
#include "gui/input_spillway/aux_walk.h"
#include "gui/uncertainty/distribution_editor.h"
#include "tools/deckctl_common.h"

namespace {

using namespace orvane;
using inputspillway::AuxScreen;
using inputspillway::AuxStep;

bool PerSpillway(AuxScreen s) {
  return s == AuxScreen::Profile || s == AuxScreen::Rating;
}

void Print(const char* move, const AuxStep& step) {
  std::cout << move << " ";
  if (step.screen == AuxScreen::Run) {
    std::cout << "run\n";
    return;
  }
  std::cout << inputspillway::FormName(step.screen);
  if (PerSpillway(step.screen)) std::cout << " " << step.current + 1;
  std::cout << "\n";
}

struct Screens {
  explicit Screens(deck::Project& p) : count(p), profile(p), rating(p) {
    count.Load();
    profile.Load();
    rating.Load();
  }
  inputspillway::AuxSpillwaysScreen count;
  inputspillway::AuxProfileScreen profile;
  inputspillway::AuxRatingScreen rating;

  // Shows the screen a move from `from` reached (the windows' activation).
  void Arrive(AuxScreen from, const AuxStep& to) {
    if (from == AuxScreen::Profile && to.screen != AuxScreen::Profile)
      profile.windowVisible = false;
    if (to.screen == AuxScreen::Profile && from != AuxScreen::Profile) {
      profile.HandOver();
      profile.windowVisible = true;
      profile.Activate();
    }
    if (to.screen == AuxScreen::Rating && from != AuxScreen::Rating) rating.Activate();
  }

  AuxStep Press(AuxScreen on, inputspillway::AuxButton button) {
    const bool next = button == inputspillway::AuxButton::Next;
    if (on == AuxScreen::Profile)
      return next ? profile.cmdNext_Click() : profile.cmdPrevious_Click();
    return next ? rating.cmdNext_Click() : rating.cmdPrevious_Click();
  }
};

bool Nav(const std::vector<std::string>& a) {
  if (a.empty() || a.size() > 2) return false;
  deck::Project p;
  deckctl::ConsoleUi ui;
  if (!deckctl::OpenProject(p, a[0], ui)) return true;
  Screens s(p);
  const inputspillway::CountNextOutcome first = s.count.cmdNext_Click();
  if (first.notice) {
    ui.MessageBox(first.notice->text, first.notice->title, first.notice->icon,
                  deck::MsgButtons::Ok);
  } else {
    AuxStep at = *first.step;
    Print("next", at);
    s.Arrive(AuxScreen::AuxSpillways, at);
    AuxStep last = at;
    while (PerSpillway(at.screen)) {
      last = at;
      const AuxStep to = s.Press(at.screen, inputspillway::AuxButton::Next);
      Print("next", to);
      s.Arrive(at.screen, to);
      at = to;
    }
    if (PerSpillway(last.screen)) {
      // Back on the last spillway screen, shown again as the headcut
      // screen's Previous shows it (no hand-over).
      if (last.screen == AuxScreen::Profile) {
        s.profile.windowVisible = true;
        s.profile.Activate();
      } else {
        s.rating.Activate();
      }
      at = last;
      while (PerSpillway(at.screen)) {
        const AuxStep to = s.Press(at.screen, inputspillway::AuxButton::Previous);
        Print("previous", to);
        s.Arrive(at.screen, to);
        at = to;
      }
    }
  }
  if (a.size() == 2 && deckctl::SaveProject(p, a[1], ui))
    std::cerr << "deckctl: wrote " << a[1] << "\n";
  return true;
}

std::optional<int> Whole(const std::string& text, int low, int high) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    if (used != text.size() || v < low || v > high) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// Opens IN, shows material m of spillway s on the geology page (tab 2).
struct GeologyPage {
  deck::Project p;
  deckctl::ConsoleUi ui;
  std::optional<inputspillway::AuxProfileScreen> screen;

  bool Open(const std::string& in, int s, int m) {
    if (!deckctl::OpenProject(p, in, ui)) return false;
    p.CurrentSpillway = static_cast<int16_t>(s - 1);
    screen.emplace(p);
    screen->Load();
    screen->windowVisible = true;
    screen->Activate();
    screen->SetTab(2);
    if (m != 1) {
      screen->material.Show(m, false);
      screen->material.UpdateButtons();
    }
    return true;
  }
  void Save(const std::string& out) {
    if (deckctl::SaveProject(p, out, ui)) std::cerr << "deckctl: wrote " << out << "\n";
  }
};

bool Material(const std::vector<std::string>& a) {
  if (a.size() != 5) return false;
  const auto s = Whole(a[2], 1, 3);
  const auto m = Whole(a[4], 1, 102);
  const std::string& action = a[3];
  if (!s || !m || (action != "add" && action != "insert" && action != "delete")) return false;
  GeologyPage g;
  if (!g.Open(a[0], *s, *m)) return true;
  auto& page = g.screen->material;
  if (action == "add") page.cmdAddMaterial_Click();
  if (action == "insert") page.cmdInsertMaterial_Click();
  if (action == "delete") page.cmdDeleteMaterial_Click();
  g.screen->SetTab(1);  // leaving tab 2 stores the page
  g.Save(a[1]);
  return true;
}

bool Distribution(const std::vector<std::string>& a) {
  if (a.size() < 6) return false;
  const auto s = Whole(a[2], 1, 3);
  const auto m = Whole(a[3], 1, 102);
  const auto prop = Whole(a[4], 1, 6);
  const auto kind = Whole(a[5], 0, uncertainty::kDistributionKinds - 1);
  if (!s || !m || !prop || !kind || a.size() > 10) return false;
  GeologyPage g;
  if (!g.Open(a[0], *s, *m)) {
    return true;
  }
  uncertainty::DistributionEditor ed(g.p);
  ed.message = [&g](const std::string& text, const std::string& title) {
    g.ui.MessageBox(text, title, deck::MsgIcon::Information, deck::MsgButtons::Ok);
  };
  auto& page = g.screen->material;
  ed.stored = [&page](int sp, int mat, int pr) { page.PropertyStored(sp, mat, pr); };
  if (!page.buttons.properties) {
    std::cerr << "deckctl: the property buttons are disabled\n";
    return deckctl::Failed();
  }
  ed.Open(page.spillway(), page.record(), *prop);
  ed.cmbDist_Click(uncertainty::KindOf(*kind).listName);
  // The parameters typed key by key through the boxes' filters.
  const uncertainty::DistBox boxes[] = {uncertainty::DistBox::txtOne, uncertainty::DistBox::txtTwo,
                                        uncertainty::DistBox::txtThree,
                                        uncertainty::DistBox::txtFour};
  for (std::size_t i = 6; i < a.size(); ++i) {
    std::string& box = ed.view.boxes[i - 6].text;
    for (char c : a[i]) {
      const int len = static_cast<int>(box.size());
      if (ed.BoxKey(boxes[i - 6], static_cast<unsigned char>(c), len, 0, nullptr)) box.push_back(c);
    }
  }
  if (!ed.cmdOK_Click()) return deckctl::Failed();  // the check's message is shown
  g.screen->SetTab(1);
  g.Save(a[1]);
  return true;
}

const bool registered = deckctl::Register({"nav", "       deckctl nav IN.OVC [OUT.OVC]\n", Nav});
const bool registeredMaterial = deckctl::Register(
    {"material", "       deckctl material IN.OVC OUT.OVC SPILLWAY add|insert|delete MATERIAL\n",
     Material});
const bool registeredDistribution = deckctl::Register(
    {"distribution",
     "       deckctl distribution IN.OVC OUT.OVC SPILLWAY MATERIAL PROPERTY KIND [PARAM ...]\n",
     Distribution});

}  // namespace
