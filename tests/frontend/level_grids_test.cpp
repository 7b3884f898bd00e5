/*
 * Loads a small scene from an eight-level document, runs some frames and checks what LevelManager
 * and Main made of it. LevelManager is given buttons that already exist and puts pictures, ids and
 * a breathing colour on them, while Main creates one entry per level under a grid from a template.
 * Both tests read the same document, which the fixture stores before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/LevelEvent.h"
#include "frontend/LevelManager.h"
#include "frontend/Main.h"
#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

namespace {

// Levels 0..3 and 5 open, 4 and 6 locked, 7 without "unlock" (locked).
const char* kLevels =
    "<levels><level id=\"0\" unlock=\"1\"/><level id=\"1\" unlock=\"1\"/><level id=\"2\" unlock=\"1\"/>"
    "<level id=\"3\" unlock=\"1\"/><level id=\"4\" unlock=\"0\"/><level id=\"5\" unlock=\"1\"/>"
    "<level id=\"6\" unlock=\"0\"/><level id=\"7\"/></levels>";

struct LevelGrids : testing_support::XmlStoreFixture {
  testing_support::EngineHarness h;
  void SetUp() override {
    XmlStoreFixture::SetUp();
    shipped["xml/level_01"] = kLevels;
  }
};

TEST_F(LevelGrids, LevelManagerPicksBossAndPlainPicturesAndBreathesBeforeALockedLevel) {
  // These sprites carry no content; the checks compare their addresses, so each picture needs an
  // object of its own.
  engine::Sprite lock, unlock, bossLock[4], bossUnlock[4];
  LevelManager* lm = nullptr;
  h.Load([&](engine::Scene& s) {
    lm = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
    lm->LockSprite = &lock;
    lm->UnLockSprite = &unlock;
    for (int k = 0; k < 4; ++k) {
      lm->bossLockSprie.push_back(&bossLock[k]);
      lm->bossUnLockSprie.push_back(&bossUnlock[k]);
    }
    // Six buttons for eight levels: the last two levels have nowhere to go.
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* b = s.CreateObject("item" + std::to_string(i));
      b->AddComponent<engine::Image>();
      b->AddComponent<LevelEvent>();
      lm->levelItems.push_back(b->AddComponent<engine::Button>());
    }
  });
  // Twenty frames are a third of a second at 60 a second, which gives the breathing colour time to
  // move away from white.
  h.Frames(20);
  // Levels 2 and 5 are the boss levels and take the boss pictures in order, entry 0 and then entry
  // 1. Level 4 is locked but plain, so it gets the ordinary lock.
  const std::vector<const engine::Sprite*> want = {&unlock, &unlock, &bossUnlock[0], &unlock, &lock, &bossUnlock[1]};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    auto* image = lm->levelItems[i]->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, want[i]);
    EXPECT_EQ(lm->levelItems[i]->interactable, i != 4);
    EXPECT_EQ(lm->levelItems[i]->GetComponent<LevelEvent>()->level.ID, std::to_string(i));
    // Level 5 breathes because of level 6, which has no button, so the next level's lock must come
    // from the document and not from the buttons.
    EXPECT_EQ(image->color.r < 0.99f, i == 3 || i == 5) << "open with a locked next level";
  }
}

TEST_F(LevelGrids, MainNamesAnEntryPerLevelAndMasksTheLockedOnes) {
  engine::Template entry{"entry", [](engine::GameObject& root) {
                           root.AddComponent<LevelEvent>();
                           // The check below finds this child by the name "mask", one under each
                           // entry.
                           root.scene().CreateObject("mask", &root.transform());
                         }};
  engine::Transform* grid = nullptr;
  h.Load([&](engine::Scene& s) {
    grid = &s.CreateObject("Grid")->transform();
    auto* m = s.CreateObject("Main")->AddComponent<Main>();
    m->levelItem = &entry;
    m->grid = grid;
  });
  h.Frames(1);
  ASSERT_EQ(grid->childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    engine::GameObject& go = grid->GetChild(i)->gameObject();
    EXPECT_EQ(go.name, "Level" + std::to_string(i));
    EXPECT_EQ(go.GetComponent<LevelEvent>()->level.ID, std::to_string(i));
    EXPECT_EQ(go.transform().Find("mask")->gameObject().activeSelf(), i == 4 || i == 6 || i == 7) << i;
  }
}

}  // namespace
