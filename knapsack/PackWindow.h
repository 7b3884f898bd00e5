#pragma once
// The potion pack: reads the potion kinds ("DrugInfo") and the saved slots
// ("KnapsackInfo") when the scene is built, puts picked-up potions into the
// first free or matching pack slot, restores every slot at set-up and saves
// them all, in one write, when the battle is left (never in a tutorial). The
// director puts the slots into the commit of the fight's end or of the pause
// menu's way out, so they land together with the coins; the save when the
// scene goes then finds nothing new to write.
//
// A damaged "KnapsackInfo" copy never stops the battle: a slot without an
// element, with numbers that do not read, a negative or absurd count, a
// potion "DrugInfo" does not list, or a repeated id (the first one counts)
// starts empty, with one log line naming the document and the slot; the
// other slots keep their potions, and the next save writes every slot back.
//
// "DrugInfo" is only read: a bad number takes the shipped potion's value,
// a bad or repeated id sets the copy aside for the shipped list (logged).
//
// Keys (development aids): Y picks a random potion of knapsack/PotionKinds.h, B saves.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/DirectorLinks.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "knapsack/DrugInfo.h"
#include "knapsack/GridInfo.h"
#include "knapsack/PackGrid.h"

class XmlTransaction;

class PackWindow : public engine::Behaviour<PackWindow, FightPack> {
 public:
  static inline PackWindow* _share = nullptr;
  static PackWindow* share() { return _share; }
  /// Its item template and slots, and the director whose tutorial flag it keeps.
  static void Requires(engine::Requirements& r);

  /// The item put into a slot: a PackItem on a root named "packItem", tagged "packItem".
  const engine::Template* drugItemPrefab = nullptr;
  /// The pack's own slots, in the order pick-ups fill them.
  std::vector<engine::Ref<PackGrid>> grids;
  /// Potion kinds by id.
  std::map<int, DrugInfo> _dict;
  /// Saved slot contents by slot id.
  std::map<int, GridInfo> _dict2;
  /// Every slot saved and restored: the pack's and the shortcut bar's.
  std::vector<engine::Ref<PackGrid>> packGrids;

  /// The most potions one slot holds: a saved count above it is damage, and a
  /// full stack takes no more.
  static constexpr int kMaxSavedCount = 9999;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void DumpFields(engine::FieldWriter& f) const override;

  void InitDrugInfo();
  /// One pass over the "DrugInfo" copy; what makes it unusable, or "".
  std::string ReadDrugs();
  /// Logs each potion of knapsack/PotionKinds.h that "DrugInfo" lacks or gives another type.
  void CheckPotionTable() const;
  void InitGridInfo();
  const DrugInfo* GetDrugInfoById(int id) const;
  const GridInfo* GetGridInfoById(int id) const;
  /// Into the first pack slot that is empty or holds `drugId`. False when
  /// nothing was stored: every slot holds other potions, or the id is unknown.
  bool PickItem(int drugId, int count) override;
  /// Fills slot `gridId` with `count` of potion `id` (restoring).
  void AddItem(int id, int count, int gridId);
  /// Writes childId and count of every slot of packGrids in one write.
  void SetAllItemToXml();
  /// The same as part of a larger commit.
  void SetAllItemToXml(XmlTransaction& t);
  /// Adds the slots to the commit of leaving the battle, unless this is a tutorial.
  void SaveOnLeaving(XmlTransaction& t) override;

  /// "KnapsackInfo (<file>) slot <id>", for log lines.
  static std::string DocumentSlot(int gridId);

 private:
  engine::GameObject* PlaceItem(PackGrid& slot, int drugId);
  bool IsTutorial() const;
  std::vector<std::array<int, 3>> SlotContents() const;
  // What the last save wrote: the save when the scene goes skips an unchanged pack.
  std::optional<std::vector<std::array<int, 3>>> saved_;
  // The tutorial flag, taken at set-up: the director may be gone when the pack saves.
  bool courseFight_ = false;
};
