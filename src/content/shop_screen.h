#pragma once

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

class GameContent;

// The store screen's entity, a root of its scene.
inline constexpr const char* STORE_ENTITY = "Store";

// Finds every widget the store screen binds, so a layout that lost one stops start-up.
void CheckShopLayouts(const GameContent& content);

// The shop of a scene: the purchase manager with the content's bundles, and the store screen,
// hidden until something shows it: the coin balance, a row per real-money product, an offer per
// bundle sold for coins, and a close button. Returns the store screen.
engine::Entity& BuildShop(engine::Scene& scene, const GameContent& content);

}  // namespace content
