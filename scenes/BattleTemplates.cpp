/*
 * Registers the background tile and the floating tips under their paths, each as a name and a
 * function that adds components to the root it is given. The path is the link to the users:
 * BattleScene loads "Prefabs/mapTile" by the same text, so a rename has to be made on both sides.
 */
#include "scenes/BattleTemplates.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bandbrawl {
namespace {

// A tip is a bare UI element; its motion and lifetime come from Tips.
void TextTip(engine::GameObject& root, int fontSize, engine::Color color) {
  // Gives the text a frame of 160 x 40 to be centred in.
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetSize({160, 40});
  auto* text = root.AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = color;
  text->outline = 2;  // readable over any street or costume
}

}  // namespace

void RegisterBattleTemplates(engine::Engine& engine) {
  engine::Resources& r = engine.resources;
  r.RegisterTemplate("Prefabs/mapTile", {"mapTile", [](engine::GameObject& root) {
                                           auto* sr = root.AddComponent<engine::SpriteRenderer>();
                                           // Far enough back for the hero's shadow at -10 and the
                                           // hero at 5 to draw in front.
                                           sr->sortingOrder = -100;
                                         }});
  r.RegisterTemplate("Prefabs/tips", {"tips", [](engine::GameObject& root) {
                                        // Yellow and slightly larger than the red hero tip below,
                                        // so the two can be told apart.
                                        TextTip(root, 26, {1.0f, 0.92f, 0.3f, 1});
                                      }});
  r.RegisterTemplate("Prefabs/tips_hero", {"tips_hero", [](engine::GameObject& root) {
                                             TextTip(root, 24, {1, 0, 0, 1});
                                           }});
  r.RegisterTemplate("Prefabs/tips_image", {"tips_image", [](engine::GameObject& root) {
                                              auto* rt = root.AddComponent<engine::RectTransform>();
                                              rt->SetSize({56, 56});
                                              // The picture is left unset here; the tip has to be
                                              // given one after it is made.
                                              auto* image = root.AddComponent<engine::Image>();
                                              // A tip floating over the fight must not take
                                              // presses meant for the buttons under it.
                                              image->SetRaycastTarget(false);
                                            }});
}

}  // namespace bandbrawl
