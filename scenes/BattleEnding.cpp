#include "scenes/BattleEnding.h"

#include <string>
#include <vector>

#include "battle/CampaignEnding.h"
#include "enemies/BossKinds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focusable.h"
#include "scenes/UiBuilder.h"

namespace bandbrawl {
namespace {

using engine::Vector2;
namespace anchor = ui::anchor;

/// Above the tutorial's overlay (20): the ending covers the whole battle.
constexpr int kEndingCanvasOrder = 30;
constexpr float kRollWidth = 560;

// The credits, top down: the band our code plays the music with, its guests
// (every boss of enemies/BossKinds.h, billed below) and rivals, the songs,
// the tour (filled from the map's list of levels) and who made it all.
struct Credit {
  enum Kind { Title, Heading, Person, Bosses, Line, Tour, Gap, Thanks } kind;
  const char* text = "";
  const char* role = "";
  const char* portrait = "";
};

// The bosses by their id (enemies/BossKinds.h), each with its billing.
struct Billing {
  int id;
  const char* name;
  const char* role;
};
constexpr Billing kBossBillings[] = {
    {2001, "The Ice Diva", "frozen high notes"},
    {2002, "The Monk", "gong mallet"},
    {2003, "The Monkey King", "golden staff, drum solos"},
    {2004, "The Heavyweight", "the low end"},
};

const std::vector<Credit>& Credits() {
  static const std::vector<Credit> credits = {
      {Credit::Title},
      {Credit::Heading, "THE BAND"},
      {Credit::Person, "The Hero", "guitar, lead vocals and both fists", "ui/bar/hero_frame"},
      {Credit::Line, "The Horns: every stab and fanfare"},
      {Credit::Line, "The Kit: kick, snare, ride and crash"},
      {Credit::Line, "The Bells: chimes, gongs and the blade's ring"},
      {Credit::Heading, "GUEST STARS"},
      {Credit::Bosses},
      {Credit::Heading, "THE CROWD"},
      {Credit::Line, "Drumstick Thugs"},
      {Credit::Line, "Mic-Stand Lancers"},
      {Credit::Line, "Spiked-Bat Punks"},
      {Credit::Line, "Bouncers"},
      {Credit::Heading, "THE SETLIST"},
      {Credit::Line, "Curtain Up (D major, the menu)"},
      {Credit::Line, "On the Road (F major, the map)"},
      {Credit::Line, "Street Riot, Harbour Run, Night Train"},
      {Credit::Line, "Headliner (C minor, every boss)"},
      {Credit::Line, "Second Wind, Encore, Last Call"},
      {Credit::Heading, "THE TOUR"},
      {Credit::Tour},
      {Credit::Heading, "MADE BY"},
      {Credit::Line, "Every picture: drawn by the game's own code"},
      {Credit::Line, "Every note: played by the game's own code"},
      {Credit::Line, "On SDL2, Box2D, pugixml and Cairo"},
      {Credit::Gap},
      {Credit::Thanks, "THANKS FOR PLAYING!"},
  };
  return credits;
}

engine::Text* Bold(engine::Text* t, engine::Scene& s) {
  t->font = s.engine().resources.LoadFont("DejaVuSans-Bold");
  return t;
}

// Lays the credits out top down under `roll`; returns the height they take.
float BuildRoll(engine::Scene& s, engine::Transform* roll, CampaignEnding& ending) {
  const engine::Color gold{1, 0.82f, 0.3f, 1}, soft{0.88f, 0.86f, 1, 1};
  float y = 0;  // the next item's top, down from the roll's top
  auto place = [&](engine::RectTransform* rt, float height) {
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetAnchoredPosition({rt->anchoredPosition().x, -y - height / 2});
    y += height;
  };
  auto person = [&](const std::string& name, const std::string& what, const std::string& portrait) {
    engine::RectTransform* row = ui::Element(s, "person", roll, anchor::Top, {0, 0}, {420, 66});
    place(row, 72);
    engine::Image* face = ui::Picture(s, "portrait", &row->transform(), anchor::Left, {33, 0}, portrait);
    face->rectTransform().SetSize({60, 60});
    Bold(ui::Label(s, "name", &row->transform(), anchor::Left, {245, 13}, {320, 30}, 22, name, engine::TextAnchor::MiddleLeft),
         s)
        ->outline = 1.5f;
    engine::Text* role =
        ui::Label(s, "role", &row->transform(), anchor::Left, {245, -15}, {320, 26}, 18, what, engine::TextAnchor::MiddleLeft);
    role->color = soft;
  };
  for (const Credit& c : Credits()) {
    switch (c.kind) {
      case Credit::Title: {
        engine::Image* title = ui::Picture(s, "title", roll, anchor::Top, {0, 0}, "ui/menu/title");
        title->rectTransform().SetSize({384, 132});
        place(&title->rectTransform(), 150);
        break;
      }
      case Credit::Heading: {
        y += 26;
        engine::Image* rule = ui::Picture(s, "divider", roll, anchor::Top, {0, 0}, "ui/ending/divider");
        place(&rule->rectTransform(), 30);
        engine::Text* t = Bold(ui::Label(s, "heading", roll, anchor::Top, {0, 0}, {kRollWidth, 36}, 26, c.text), s);
        t->color = gold;
        t->outline = 2;
        place(&t->rectTransform(), 44);
        break;
      }
      case Credit::Person: person(c.text, c.role, c.portrait); break;
      case Credit::Bosses:
        // Every boss the game has, in its table's order; one the billings lack still gets its portrait.
        for (const BossKind& b : kBossKinds) {
          const Billing* billing = nullptr;
          for (const Billing& k : kBossBillings)
            if (k.id == b.id) billing = &k;
          person(billing ? billing->name : "A guest star", billing ? billing->role : "",
                 "ui/boss/" + std::to_string(b.id));
        }
        break;
      case Credit::Line: {
        engine::Text* t = ui::Label(s, "line", roll, anchor::Top, {0, 0}, {kRollWidth, 28}, 20, c.text);
        t->color = soft;
        t->outline = 1;
        place(&t->rectTransform(), 32);
        break;
      }
      case Credit::Tour: {
        // Twelve venues a line each, as the map lists them.
        constexpr float kTourHeight = 12 * 20 * 1.35f + 8;
        engine::Text* t = ui::Label(s, "tour", roll, anchor::Top, {0, 0}, {kRollWidth, kTourHeight}, 20, "",
                                    engine::TextAnchor::UpperCenter);
        t->color = soft;
        t->outline = 1;
        t->lineSpacing = 1.35f;
        ending.tourText = t;
        place(&t->rectTransform(), kTourHeight);
        break;
      }
      case Credit::Gap: y += 60; break;
      case Credit::Thanks: {
        engine::Text* t = Bold(ui::Label(s, "thanks", roll, anchor::Top, {0, 0}, {kRollWidth, 50}, 34, c.text), s);
        t->color = gold;
        t->outline = 2.5f;
        place(&t->rectTransform(), 60);
        break;
      }
    }
  }
  return y;
}

}  // namespace

void BuildEnding(engine::Scene& s) {
  engine::Canvas* canvas = engine::CreateCanvas(s, "Ending", kEndingCanvasOrder);
  engine::Transform* root = &canvas->transform();
  auto* ending = canvas->gameObject().AddComponent<CampaignEnding>();
  ending->musicPath = "Music/menu";

  // The card over the dimmed battle; its button goes on to the credits.
  engine::RectTransform* card = ui::Stretched(s, "card", root);
  card->gameObject().AddComponent<engine::Image>()->color = {0.03f, 0.01f, 0.06f, 0.82f};  // takes the presses too
  ui::Picture(s, "picture", &card->transform(), anchor::Centre, {0, 22}, "ui/ending/card")->SetRaycastTarget(false);
  engine::Button* cardNext = ui::Focus(ui::PictureButton(s, "continue", &card->transform(), anchor::Centre, {0, -194},
                                                         "ui/btn/next", [ending] { ending->OnCardContinueClick(); }));
  // Keys and the pad: Return or South goes on, Escape or East too. The card
  // comes up by itself, so a press meant for the fight waits a moment.
  auto* cardScope = card->gameObject().AddComponent<engine::FocusScope>();
  cardScope->firstFocus = &cardNext->gameObject();
  cardScope->cancelTarget = &cardNext->gameObject();
  cardScope->settleSeconds = 0.5f;
  ending->card = &card->gameObject();
  card->gameObject().SetActive(false);  // from the start: a scene is drawn once before its first Start

  // The credits rise over the stage; their button goes on at any time.
  engine::RectTransform* credits = ui::Stretched(s, "credits", root);
  credits->gameObject().AddComponent<engine::Image>()->color = {0, 0, 0, 1};
  ui::Backdrop(s, "stage", &credits->transform(), "ui/ending/stage")->SetRaycastTarget(false);
  engine::RectTransform* roll = ui::Element(s, "roll", &credits->transform(), anchor::Bottom, {0, 0}, {kRollWidth, 10});
  roll->SetPivot({0.5f, 1});
  roll->SetSize({kRollWidth, BuildRoll(s, &roll->transform(), *ending)});
  ending->roll = roll;
  // A strip along the bottom holds the button: the roll rises from behind it
  // and never runs under the button, however narrow the screen.
  engine::RectTransform* strip = ui::Element(s, "strip", &credits->transform(), anchor::Bottom, {0, 38}, {0, 76});
  strip->SetAnchorMin({0, 0});
  strip->SetAnchorMax({1, 0});
  strip->SetSizeDelta({0, 76});
  strip->gameObject().AddComponent<engine::Image>()->color = {0.04f, 0.02f, 0.07f, 0.92f};
  engine::Button* creditsNext = ui::Focus(ui::PictureButton(s, "continue", &strip->transform(), anchor::Centre, {0, 0},
                                                            "ui/btn/next", [ending] { ending->OnCreditsContinueClick(); }));
  auto* creditsScope = credits->gameObject().AddComponent<engine::FocusScope>();
  creditsScope->firstFocus = &creditsNext->gameObject();
  creditsScope->cancelTarget = &creditsNext->gameObject();
  ending->credits = &credits->gameObject();
  credits->gameObject().SetActive(false);
}

}  // namespace bandbrawl
