#include "knapsack/PackWindow.h"

#include <stdexcept>

#include "battle/GameManager2D.h"
#include "core/GameSetting.h"
#include "core/Tags.h"
#include "data/FaultTally.h"
#include "data/RecordReader.h"
#include "data/XmlManager.h"
#include "data/XmlText.h"
#include "data/XmlTransaction.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "knapsack/PackItem.h"
#include "knapsack/PotionKinds.h"

namespace {
constexpr const char* kDrugs = "DrugInfo";
constexpr const char* kDrugPath = "/Infos/drug";
constexpr const char* kSlots = "KnapsackInfo";
constexpr const char* kSlotPath = "/Infos/grid";

// What is wrong with a saved slot, or "" when it can be restored.
std::string GridProblem(const GridInfo& g, const std::map<int, DrugInfo>& drugs, std::string& kind) {
  kind = "count";
  if (g.count < 0) return "holds a negative count (" + std::to_string(g.count) + ")";
  if (g.count > PackWindow::kMaxSavedCount) return "holds an absurd count (" + std::to_string(g.count) + ")";
  kind = "potion";
  if (g.count > 0 && !drugs.count(g.childId))
    return "holds potion " + std::to_string(g.childId) + ", which " + kDrugs + " does not list";
  return "";
}
}  // namespace

std::string PackWindow::DocumentSlot(int gridId) {
  return std::string(kSlots) + " (" + XmlManager::CopyPath(kSlots) + ") slot " + std::to_string(gridId);
}

void PackWindow::Requires(engine::Requirements& r) {
  r("drugItemPrefab", &PackWindow::drugItemPrefab)("grids", &PackWindow::grids)("packGrids", &PackWindow::packGrids)
      ("GameManager2D::share", &GameManager2D::share);
}

void PackWindow::Awake() {
  _share = this;
  // The kinds come first because InitGridInfo checks the saved slots against _dict; in the other
  // order each filled slot would be judged unknown and start empty.
  InitDrugInfo();
  InitGridInfo();
}

void PackWindow::Start() { courseFight_ = GameManager2D::share->isCourse; }

bool PackWindow::IsTutorial() const {
  return courseFight_ || (GameManager2D::share && GameManager2D::share->isCourse);
}

void PackWindow::OnDestroy() {
  // saved_ is empty until the first save, and an empty optional differs from any contents, so a
  // pack not yet saved in this scene is written here.
  if (!IsTutorial() && saved_ != SlotContents()) SetAllItemToXml();
  if (_share == this) _share = nullptr;
}

// The game never writes "DrugInfo", so its copy can always start again from
// the shipped one: a bad number takes the shipped potion's, and a copy whose
// ids cannot be trusted is set aside and the shipped list read instead.
void PackWindow::InitDrugInfo() {
  for (int attempt = 0;; ++attempt) {
    const std::string problem = ReadDrugs();
    if (problem.empty()) return CheckPotionTable();
    if (attempt > 0) throw std::invalid_argument(std::string(kDrugs) + ": " + problem);
    XmlManager::SetAside(kDrugs, problem);
  }
}

// A drop of a potion the list lacks could never be picked up, and one of
// another type would fill the other bar: said once, as the battle starts.
void PackWindow::CheckPotionTable() const {
  for (const PotionKind& k : kPotionKinds) {
    const auto d = _dict.find(k.id);
    if (d == _dict.end())
      engine::Log::Error(std::string(kDrugs) + " has no potion " + std::to_string(k.id) + " of knapsack/PotionKinds.h");
    else if (d->second.type != k.type)
      engine::Log::Error(std::string(kDrugs) + " gives potion " + std::to_string(k.id) + " the type \"" + d->second.type +
                         "\", knapsack/PotionKinds.h \"" + k.type + "\"");
  }
}

std::string PackWindow::ReadDrugs() {
  using namespace xmltext;
  _dict.clear();
  std::map<int, pugi::xml_node> shipped;
  const XmlNodeList shippedList = XmlManager::GetShipped(kDrugs, kDrugPath);
  for (const auto& node : shippedList) {
    try {
      shipped.emplace(AttrInt(node, "id"), node);
    } catch (const std::invalid_argument&) {
    }
  }
  FaultTally faults(kDrugs);
  // One potion; a bad number takes the fallback element's (throws without one).
  auto read = [&faults](int id, const pugi::xml_node& node, const pugi::xml_node& fallback) {
    constexpr int kMost = 10000000;
    DrugInfo d;
    RecordReader r(kDrugs, node, fallback, &faults);
    d.id = id;
    d.value = r.Int("value", 0, kMost);
    d.buyMoney = r.Int("BM", 0, kMost);
    d.name = Attr(node, "name");
    d.LoadState = Attr(node, "LS");
    d.spriteName = Attr(node, "spriteName");
    d.type = Attr(node, "type");
    return d;
  };
  for (const auto& node : XmlManager::GetXml(kDrugs, kDrugPath)) {
    DrugInfo d;
    try {
      const int id = AttrInt(node, "id");
      if (id <= 0) return "potion id " + std::to_string(id) + " is not above 0";
      auto match = shipped.find(id);
      d = read(id, node, match == shipped.end() ? pugi::xml_node() : match->second);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    if (!_dict.emplace(d.id, d).second) return "potion " + std::to_string(d.id) + " is listed twice";
  }
  // A shipped potion the copy lost: saved slots and drops of it still work.
  FaultTally lost(std::string(kDrugs) + " (" + XmlManager::CopyPath(kDrugs) + ")");
  for (const auto& [id, node] : shipped) {
    if (_dict.count(id)) continue;
    _dict.emplace(id, read(id, node, pugi::xml_node()));
    lost.Add("missing", "has no potion " + std::to_string(id) + "; the shipped one is used", std::to_string(id));
  }
  return "";
}

// Thousands of damaged slots make a line a kind of damage, not a line each.
void PackWindow::InitGridInfo() {
  using namespace xmltext;
  FaultTally faults(std::string(kSlots) + " (" + XmlManager::CopyPath(kSlots) + ")", engine::LogLevel::Warning);
  for (const auto& node : XmlManager::GetXml(kSlots, kSlotPath)) {
    GridInfo g;
    try {
      g.id = AttrInt(node, "id");
    } catch (const std::invalid_argument& e) {
      faults.Add("id", std::string("a slot is skipped: ") + e.what());
      continue;
    }
    const std::string slot = "slot " + std::to_string(g.id);
    if (_dict2.count(g.id)) {
      faults.Add("twice", slot + " is listed twice; the first one counts", slot);
      continue;
    }
    std::string problem, kind;
    try {
      g.childId = AttrInt(node, "childId");
      g.count = AttrInt(node, "count");
      problem = GridProblem(g, _dict, kind);
    } catch (const std::invalid_argument& e) {
      problem = e.what();
      kind = "unreadable";
    }
    if (!problem.empty()) {
      faults.Add(kind, slot + " " + problem + "; the slot starts empty", slot);
      g.childId = 0;
      g.count = 0;
    }
    _dict2[g.id] = g;
  }
}

const DrugInfo* PackWindow::GetDrugInfoById(int id) const {
  auto it = _dict.find(id);
  return it == _dict.end() ? nullptr : &it->second;
}

const GridInfo* PackWindow::GetGridInfoById(int id) const {
  auto it = _dict2.find(id);
  return it == _dict2.end() ? nullptr : &it->second;
}

engine::GameObject* PackWindow::PlaceItem(PackGrid& slot, int drugId) {
  const DrugInfo* info = GetDrugInfoById(drugId);
  if (!info) throw std::runtime_error("potion " + std::to_string(drugId) + " is not in " + kDrugs);
  engine::GameObject* item = Instantiate(*drugItemPrefab, {}, {}, &slot.transform());
  item->transform().SetLocalPosition({0, 0, 0});
  item->transform().SetLocalScale({1, 1, 1});
  if (auto* p = item->GetComponent<PackItem>()) p->SetItemInfo(*info);
  return item;
}

bool PackWindow::PickItem(int drugId, int count) {
  if (!GetDrugInfoById(drugId)) {
    engine::Log::Warning(std::string("potion ") + std::to_string(drugId) + " is not in " + kDrugs + "; nothing is picked up");
    return false;
  }
  for (const auto& ref : grids) {
    PackGrid* slot = ref.get();
    // Pack order decides, not a match: with slot one empty and slot two holding 4 of potion 3002,
    // picking up 3002 starts a new stack in slot one. A slot at 9999 is passed over.
    if (!slot || !(slot->isNull || (slot->childId == drugId && slot->itemCount < kMaxSavedCount))) continue;
    if (slot->isNull) PlaceItem(*slot, drugId);
    slot->Add(drugId, count);
    return true;
  }
  return false;
}

void PackWindow::AddItem(int id, int count, int gridId) {
  for (const auto& ref : packGrids) {
    PackGrid* slot = ref.get();
    if (!slot || slot->id != gridId) continue;
    engine::GameObject* item = PlaceItem(*slot, id);
    slot->Add(id, count);
    // PlaceItem sets scale 1, so a bar item is shrunk to its bar size afterwards.
    if (slot->CompareTag(Tags::ShortCut))
      if (auto* p = item->GetComponent<PackItem>()) item->transform().SetLocalScale({p->scaleWhenShortCut, p->scaleWhenShortCut, 1});
  }
}

std::vector<std::array<int, 3>> PackWindow::SlotContents() const {
  std::vector<std::array<int, 3>> out;
  for (const auto& ref : packGrids)
    if (const PackGrid* slot = ref.get()) out.push_back({slot->id, slot->childId, slot->itemCount});
  return out;
}

void PackWindow::SetAllItemToXml() {
  XmlTransaction t;
  SetAllItemToXml(t);
  if (!t.Commit() && GameManager2D::share) GameManager2D::share->ShowUnsavedNotice();
}

void PackWindow::SetAllItemToXml(XmlTransaction& t) {
  using xmltext::FromInt;
  std::vector<XmlChange> changes;
  const auto contents = SlotContents();
  for (const auto& [id, childId, count] : contents) {
    // Slot 4 with 3 of potion 3002 becomes childId 3002 and count 3 under id 4. Empty slots are
    // written as well, as 0 and 0, which overwrites what they held before.
    changes.push_back({id, "childId", FromInt(childId)});
    changes.push_back({id, "count", FromInt(count)});
  }
  t.SetXml(kSlots, kSlotPath, changes);
  saved_ = contents;
}

void PackWindow::SaveOnLeaving(XmlTransaction& t) {
  if (!IsTutorial()) SetAllItemToXml(t);
}

void PackWindow::Update() {
  if (!GameSetting::isDev) return;  // development keys
  if (input().GetKeyDown(engine::Key::Y)) PickItem(kPotionKinds[random().Range(0, kPotionCount)].id, 1);
  if (input().GetKeyDown(engine::Key::B)) SetAllItemToXml();
}

void PackWindow::DumpFields(engine::FieldWriter& f) const {
  f("drugs", static_cast<int>(_dict.size()));
  f("savedSlots", static_cast<int>(_dict2.size()));
  f("grids", static_cast<int>(grids.size()));
  f("packGrids", static_cast<int>(packGrids.size()));
}
