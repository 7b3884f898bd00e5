// The enemy waves of the battle director.
#include <string>

#include "battle/GameManager2D.h"

#include <algorithm>
#include <stdexcept>

#include "battle/LevelCheck.h"
#include "battle/MainCamera.h"
#include "core/GameSetting.h"
#include "data/FaultTally.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {
std::string EnemyTemplatePath(int enemyId) { return "Prefabs/Enemy/" + std::to_string(enemyId); }
}  // namespace

void GameManager2D::InitEnemy() {
  std::vector<EnemySpawnData> spawns;
  if (const std::string problem = ReadSpawnList(curLevelId, spawns); !problem.empty())
    throw std::runtime_error(problem);
  FaultTally faults("EnemyList level" + std::to_string(curLevelId));
  for (const EnemySpawnData& d : spawns) {
    // Said now, not when its turn comes mid-fight; the rest of the level is fought.
    if (!engine().resources.FindTemplate(EnemyTemplatePath(d.enemyId))) {
      faults.Add("id", "no enemy or boss has the id " + std::to_string(d.enemyId) + "; the entry is left out",
                 std::to_string(d.enemyId));
      continue;
    }
    mSpawnDataList.push_back(d);
  }
  if (mSpawnDataList.empty())
    throw std::runtime_error("EnemyList has no enemy or boss the game knows for level" + std::to_string(curLevelId));
  timerWait = static_cast<float>(mWait);
}

// Loads the sprite sets of the ordinary enemies that come before the boss,
// so that a boss level preloads its ordinary enemies too.
void GameManager2D::InitEnemySprites() {
  for (const EnemySpawnData& d : mSpawnDataList) {
    if (d.isBoss()) break;
    if (std::find(_curLevelEnemyIdList.begin(), _curLevelEnemyIdList.end(), d.enemyId) == _curLevelEnemyIdList.end())
      _curLevelEnemyIdList.push_back(d.enemyId);
  }
  for (int id : _curLevelEnemyIdList) {
    engine::SpriteArray set = engine().resources.LoadAllSprites("enemy/" + std::to_string(id));
    _curLevelEnmeySpritesList.push_back(set);
    _curLevelEnemySpritesDict[id] = std::move(set);
  }
}

const engine::SpriteArray* GameManager2D::GetEnemySpeitesById(int enemyId) const {
  auto it = _curLevelEnemySpritesDict.find(enemyId);
  return it == _curLevelEnemySpritesDict.end() ? nullptr : &it->second;
}

void GameManager2D::EnemySpawn() {
  timerWait += time().deltaTime;
  if (timerWait < static_cast<float>(mWait)) return;
  int i = random().Range(0, static_cast<int>(mSpawnDataList.size()));
  if (mSpawnDataList[static_cast<size_t>(i)].isBoss()) {
    if (mSpawnDataList.size() >= 2) {
      // The boss comes out last: take the entry before it, or after it when
      // a badly ordered list drew a boss first.
      i = i > 0 ? i - 1 : 1;
    } else {
      bossWarn->SetActive(true);
      bossDiscoverBgTween->Restart();
      Invoke("HideBossWarn", 1.0f);
    }
  }
  mEnemySpawnData = mSpawnDataList[static_cast<size_t>(i)];
  mSpawnDataList.erase(mSpawnDataList.begin() + i);

  const engine::Template& t = engine().resources.LoadTemplate(EnemyTemplatePath(mEnemySpawnData.enemyId));
  const float c = mCamera ? mCamera->position().x : 0.0f;
  const float x = random().Range(0, 4) == 1 ? c - 5 : c + 5;
  const float y = random().Range(-1.7f, -0.3f);
  engine::GameObject* enemy = Instantiate(t, {x, y, 0}, {}, mEnemyParent);
  if (auto* receiver = enemy->GetComponent<EnemyInfoReceiver>()) receiver->SetEnemyInfo(mEnemySpawnData);
  timerWait = 0;
  if (mEnemySpawnData.isBoss()) {
    mWait = 15;
    // A narrow window would leave the boss beyond the edge: it comes out
    // inside the view, where the hero can reach it.
    const float bx = std::min(c + 5, MainCamera::share->ArenaMaxX());
    enemy->transform().SetPosition({bx, -1.45f, 0});
  }
}

// The warning goes away; a fight that stopped meanwhile (hero dead, clock
// out) stays stopped.
void GameManager2D::HideBossWarn() {
  bossWarn->SetActive(false);
  if (!fightStopped_) GameSetting::isGame = true;
}

void GameManager2D::OnCheckEnemySkill() {
  ++countResult;
  if (countResult % 50 != 0) return;
  if (mEnemyParent->childCount() == 0 && mSpawnDataList.empty() && static_cast<int>(timerTime) >= 1)
    OnGameWin();
}
