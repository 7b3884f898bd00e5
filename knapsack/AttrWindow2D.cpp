/*
 * Sells attribute points in two stages that share the four pending counters and costedMoney.
 * BuyPoint takes the coins at once but raises only a counter, leaving the profile untouched.
 * OkClick then moves the counters into the profile, the hero and the save, while CancelClick drops
 * them and refunds costedMoney. Start must run first, because it points info at the shared profile
 * that supplies the prices.
 */
#include "knapsack/AttrWindow2D.h"

#include <cstdio>
#include <string>

#include "battle/CourseSteps.h"
#include "battle/Dialogue.h"
#include "battle/GameManager2D.h"
#include "data/HeroInfoManager2D.h"
#include "data/XmlTransaction.h"
#include "hero/Hero2D.h"

namespace {
// The general form: 87.5, 200.
std::string Number(float v) {
  char buf[32];
  // %g keeps six significant digits, so 1234.567 shows as 1234.57; its longest output fits well
  // within 32 bytes.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
void SetText(engine::Text* t, const std::string& s) { t->text = s; }
// "-3", "+2". Not "-" + to_string: GCC 12's -Wrestrict misfires on that in a Release build.
std::string Signed(char sign, int v) { return std::string(1, sign).append(std::to_string(v)); }
}  // namespace

void AttrWindow2D::BindMethods(engine::MethodTable<AttrWindow2D>& m) {
  m.Add("AddHPClick", &AttrWindow2D::AddHPClick);
  m.Add("AddMPClick", &AttrWindow2D::AddMPClick);
  m.Add("AddAtkClick", &AttrWindow2D::AddAtkClick);
  m.Add("AddDefClick", &AttrWindow2D::AddDefClick);
  m.Add("ExitBtn", &AttrWindow2D::ExitBtn);
  m.Add("OkClick", &AttrWindow2D::OkClick);
  m.Add("CancelClick", &AttrWindow2D::CancelClick);
}

void AttrWindow2D::Requires(engine::Requirements& r) {
  r("_hp", &AttrWindow2D::_hp)("_mp", &AttrWindow2D::_mp)("_atk", &AttrWindow2D::_atk)("_def", &AttrWindow2D::_def)
      ("addHp", &AttrWindow2D::addHp)("addMp", &AttrWindow2D::addMp)("addAtk", &AttrWindow2D::addAtk)
      ("addDef", &AttrWindow2D::addDef)("costHPCoin", &AttrWindow2D::costHPCoin)
      ("costMpCoin", &AttrWindow2D::costMpCoin)("costAtkCoin", &AttrWindow2D::costAtkCoin)
      ("costDefCoin", &AttrWindow2D::costDefCoin)("HeroInfoManager2D::share", &HeroInfoManager2D::share)
      ("GameManager2D::share", &GameManager2D::share)("Hero2D::share", &Hero2D::share)("Dialogue::share", &Dialogue::share);
}

void AttrWindow2D::Awake() { share = this; }

void AttrWindow2D::OnDestroy() {
  if (share == this) share = nullptr;
}

void AttrWindow2D::Start() {
  SetAttr(HeroInfoManager2D::share->GetHeroInfo());
}

void AttrWindow2D::SetAttr(HeroInfo& record) {
  // Only the address is kept, so the record must outlive its use here, and what OkClick adds lands
  // directly in the caller's record.
  info = &record;
  // The clamp writes to the record itself, so a later save stores the 0 too.
  for (float* v : {&info->hp, &info->mp, &info->atk, &info->defend})
    if (*v < 0) *v = 0;
  ShowValues();
  SetText(costHPCoin, Signed('-', info->costHPMoney));
  SetText(costMpCoin, Signed('-', info->costMPMoney));
  SetText(costAtkCoin, Signed('-', info->costAtkMoney));
  SetText(costDefCoin, Signed('-', info->costDefMoney));
}

void AttrWindow2D::ShowValues() {
  SetText(_hp, Number(info->hp));
  SetText(_mp, Number(info->mp));
  SetText(_atk, Number(info->atk));
  SetText(_def, Number(info->defend));
}

bool AttrWindow2D::CostMoney(int _costMoney) {
  GameManager2D* gm = GameManager2D::share;
  // A balance equal to the price is enough.
  if (gm->myMoney < _costMoney) {
    Dialogue::share->Show({1, 0, 0, 1}, "Coins Shortage!");
    return false;
  }
  gm->CostMoney(_costMoney);
  // Grows by exactly what was taken, since CancelClick pays this sum back.
  costedMoney += _costMoney;
  return true;
}

// `which` indexes both arrays below without a range check, so it must be 0 to 3, in the order
// health, mana, attack, defence that btnNumber also uses.
void AttrWindow2D::BuyPoint(int which) {
  struct Row {
    int* points;
    engine::Text* text;
    int price;
  };
  const Row rows[] = {{&hpPoint, addHp, info->costHPMoney},
                      {&mpPoint, addMp, info->costMPMoney},
                      {&atkPoint, addAtk, info->costAtkMoney},
                      {&defPoint, addDef, info->costDefMoney}};
  const Row& row = rows[which];
  // Pending points count towards the cap: defence 47 with 2 pending gives 47 + 2 + 1 = 50 and
  // passes, with 3 pending it gives 51 and is refused before any coins are taken.
  if (which == 3 && info->defend + static_cast<float>(defPoint) + 1 > kMaxDefend) {
    Dialogue::share->Show("DEF Points Max");
    return;
  }
  // A profile past the sound bounds would read back as damaged: no more points.
  const float held[] = {info->hp, info->mp, info->atk, info->defend};
  if (held[which] + static_cast<float>(*row.points) + 1 > HeroInfoManager2D::kMostAttribute) return;
  if (!CostMoney(row.price)) return;
  *row.points += 1;
  SetText(row.text, Signed('+', *row.points));
  // Set only after payment, so a refused first press does not start the repeat in Update.
  btnNumber = which;
  isPress = true;
}

void AttrWindow2D::AddHPClick() {
  BuyPoint(0);
  CourseSteps::Report(CourseStep::HealthPlus);
}
void AttrWindow2D::AddMPClick() { BuyPoint(1); }
void AttrWindow2D::AddAtkClick() { BuyPoint(2); }
void AttrWindow2D::AddDefClick() { BuyPoint(3); }

// Resetting count gives the next hold its full wait before the first repeat.
void AttrWindow2D::ExitBtn() {
  isPress = false;
  count = 0;
}

void AttrWindow2D::Update() {
  if (!isPress) return;
  // The count rises before the test, so purchases repeat at counts 20, 40, 60 and so on, each
  // through the click handler and therefore with all of BuyPoint's checks.
  if (++count % kRepeatFrames != 0) return;
  switch (btnNumber) {
    case 0: AddHPClick(); break;
    case 1: AddMPClick(); break;
    case 2: AddAtkClick(); break;
    default: AddDefClick(); break;
  }
}

void AttrWindow2D::OkClick() {
  CourseSteps::Report(CourseStep::ConfirmPoints);
  // The points are bought from here on: the coins saved next no longer count them as unspent.
  costedMoney = 0;
  info->hp += static_cast<float>(hpPoint);
  info->mp += static_cast<float>(mpPoint);
  info->atk += static_cast<float>(atkPoint);
  info->defend += static_cast<float>(defPoint);
  ShowValues();
  // The hero is given the profile after the additions, so it receives the raised values.
  Hero2D::share->SetStartInfo(*info);
  // Coins and points in one commit: a crash never keeps the payment without the points.
  XmlTransaction t;
  GameManager2D::share->SaveMyMoneyToXml(t);
  HeroInfoManager2D::share->SaveHeroInfoToXml(t);
  // A failed commit does not undo the purchase: the raised profile stays in memory and the player
  // is told it is unsaved.
  if (!t.Commit()) GameManager2D::share->ShowUnsavedNotice();
  // Must follow the additions, which read the counters; clearing them keeps a second confirm from
  // adding the same points again.
  ClearPending();
}

void AttrWindow2D::CancelClick() {
  ClearPending();
  GameManager2D::share->AddMoney(costedMoney);
  // Zeroed after the refund, so cancelling twice pays only once. Knapsack::CloseKnapsack relies on
  // this, as it cancels whether or not points are pending.
  costedMoney = 0;
}

void AttrWindow2D::ClearPending() {
  hpPoint = mpPoint = atkPoint = defPoint = 0;
  for (engine::Text* t : {addHp, addMp, addAtk, addDef}) SetText(t, "");
}

void AttrWindow2D::DumpFields(engine::FieldWriter& f) const {
  // The text pointers start out null, so a dump taken before they are set writes empty strings.
  f("_hp", _hp ? _hp->text : "");
  f("_mp", _mp ? _mp->text : "");
  f("_atk", _atk ? _atk->text : "");
  f("_def", _def ? _def->text : "");
  f("hpPoint", hpPoint);
  f("mpPoint", mpPoint);
  f("atkPoint", atkPoint);
  f("defPoint", defPoint);
  f("isPress", isPress);
  f("count", count);
  f("btnNumber", btnNumber);
  f("costedMoney", costedMoney);
}
