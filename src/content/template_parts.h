#pragma once

namespace content {

class GameContent;

// Each registers the components and actions that layouts may name for one part of the game.
void RegisterRunParts(GameContent& content);        // run_popups.cpp
void RegisterShellParts(GameContent& content);      // shell_popups.cpp
void RegisterInterfaceParts(GameContent& content);  // interface_builders.cpp
void RegisterShopParts(GameContent& content);       // shop_screen.cpp
void RegisterIslandParts(GameContent& content);     // island_popups.cpp

inline void RegisterTemplateParts(GameContent& content) {
  RegisterRunParts(content);
  RegisterShellParts(content);
  RegisterInterfaceParts(content);
  RegisterShopParts(content);
  RegisterIslandParts(content);
}

}  // namespace content
