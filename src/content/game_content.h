#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/action_registry.h"
#include "content/component_registry.h"
#include "content/content_error.h"
#include "content/island_content.h"
#include "content/powerup_definition.h"
#include "content/run_rules.h"
#include "content/widget_layout.h"
#include "core/data_asset.h"
#include "engine/audio_clip.h"
#include "engine/entity_template.h"
#include "engine/material.h"
#include "engine/post_process_volume.h"
#include "engine/video_clip.h"
#include "goals/requirement_collection.h"
#include "monetisation/shop_item.h"
#include "pickups/collectable_spawn_chance.h"
#include "platform/notification_widget.h"
#include "platform/purchases.h"
#include "progression/item.h"
#include "progression/loot_table.h"
#include "progression/upgrade_manager.h"
#include "track/cube_spawn_settings.h"
#include "track/difficulty_setting.h"
#include "track/player_difficulty_setting.h"
#include "track/style_data.h"
#include "track/style_faces.h"

namespace content {

// What shop.json holds: the store's catalogue, the bundles the shop grants and what the store
// screen shows.
struct ShopContent {
  // A row of the store screen for a product sold for real money.
  struct Row {
    std::string product;
    std::string icon;
    std::string bonusIcon;
    std::string bonus;
  };
  std::vector<platform::Product> products;
  std::vector<game::ShopItem> bundles;
  std::vector<Row> rows;
  std::vector<std::string> offers;  // ids of bundles the store screen sells for items of the game
};

// Everything the designers wrote, loaded and checked once at start-up and kept for the whole
// process: data assets, the templates built from them, and the materials they share. Assets are
// found by id; what the game holds are plain pointers into this, which outlive every scene.
class GameContent {
 public:
  // Loads every content file of the folder. Bad content throws ContentProblems, a ContentError
  // listing every problem found, each with its file, its JSON pointer and what is wrong.
  static std::unique_ptr<GameContent> Load(const std::filesystem::path& folder);
  // The folder the game was built with.
  static std::filesystem::path DefaultFolder();

  GameContent() = default;
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  const std::vector<const game::DifficultySetting*>& Presets() const { return presets_; }
  const std::vector<const game::StyleData*>& Styles() const { return styles_; }
  const std::vector<game::StyleFaces>& FacesPerStyle() const { return facesPerStyle_; }
  // A cube, section, scenery or layout template by its id, or none.
  const engine::EntityTemplate* FindTemplate(std::string_view id) const;
  // A layout's template the game cannot do without; its absence is a content error.
  const engine::EntityTemplate& LayoutTemplate(std::string_view id) const;
  // What layouts may add to their widgets and call from their events.
  const ComponentRegistry& Components() const { return components_; }
  ComponentRegistry& MutableComponents() { return components_; }
  ActionRegistry& MutableActions() { return actions_; }

  // The five items the inventory knows by role; the other items are listed in ExtraItems.
  struct WellKnownItems {
    game::Item* artifact = nullptr;
    game::Item* coin = nullptr;
    game::Item* boxSimple = nullptr;
    game::Item* freeRolls = nullptr;
    game::Item* moves = nullptr;
  };
  const WellKnownItems& Roles() const { return roles_; }
  const std::vector<game::Item*>& ExtraItems() const { return extraItems_; }
  // Every item, in file order.
  const std::vector<game::Item*>& Items() const { return items_; }
  game::Item* FindItem(std::string_view key) const;
  // A pickup template by its id, or none.
  const engine::EntityTemplate* FindPickup(std::string_view id) const;
  // The pickups a run lays as it goes, besides the goals' own.
  const std::vector<game::CollectableSpawnChance>& SpawnChances() const { return spawnChances_; }
  // A kind of pickup that scores in a run: the first pickup of the kind, and what one unit of the
  // value of any pickup of the kind scores.
  struct ScoredPickup {
    const engine::EntityTemplate* pickup = nullptr;
    float score = 0;
  };
  // One per scoring kind, in file order; each has a score counter of its own in a run.
  const std::vector<ScoredPickup>& ScoredPickups() const { return scoredPickups_; }
  const engine::EntityTemplate* StartPopup() const { return startPopup_; }
  const engine::EntityTemplate* WonPopup() const { return wonPopup_; }
  const engine::EntityTemplate* LostPopup() const { return lostPopup_; }
  // The simple end screens of a run, which content may show through the UI listener.
  const engine::EntityTemplate* EndScreenWon() const { return endScreenWon_; }
  const engine::EntityTemplate* EndScreenLost() const { return endScreenLost_; }
  // The price of the first, second, ... coin continue on the lost end screen.
  const std::vector<int>& ContinueCosts() const { return continueCosts_; }
  // One goal row of the run's overlay.
  const engine::EntityTemplate* GoalRow() const { return goalRow_; }
  // A level goal by its id, or none.
  game::Requirement* FindGoal(std::string_view id) const;
  const std::vector<game::UpgradeManager*>& Trees() const { return trees_; }
  game::UpgradeManager* FindTree(std::string_view key) const;
  const std::vector<std::string>& LoadingTips() const { return loadingTips_; }
  // The notification template of each kind, in the order of TypeNotification.
  const std::array<const engine::EntityTemplate*, 6>& Notifications() const {
    return notifications_;
  }
  // A layout of layouts.json by its id, or none.
  const WidgetLayout* FindLayout(std::string_view id) const;
  // A layout the game cannot do without; its absence is a content error.
  const WidgetLayout& Layout(std::string_view id) const;
  // What the sound manager and the music players play.
  struct SoundSet {
    std::vector<engine::AudioClipRef> swipeSounds, damagedSounds, collectSounds;
    engine::AudioClipRef coinCollectSound;
    float transitionTime = 5;
    std::vector<engine::AudioClipRef> menuSongs, runSongs;
  };
  const SoundSet& Sounds() const { return sounds_; }
  // Every synthesised clip, and one by its id (none when unknown).
  const std::vector<engine::AudioClipRef>& Clips() const { return clips_; }
  engine::AudioClipRef FindClip(std::string_view id) const;
  // The burst an obstacle leaves when it shatters.
  const engine::EntityTemplate* Shatter() const { return shatter_; }
  // The power-ups of a run, each with its button on the run overlay, in file order.
  const std::vector<const PowerupDefinition*>& Powerups() const { return powerups_; }
  const MagnetVolume& Magnet() const { return magnet_; }
  const RunRules& Rules() const { return rules_; }
  // The experience curve and what each level-up grants.
  struct ExperienceCurve {
    float baseXP = 0;
    float increase = 0;
    game::Item* levelupReward = nullptr;
  };
  const ExperienceCurve& Experience() const { return experience_; }
  // How every notification comes in, where it stands and how long it stays.
  struct NotificationLaunch {
    float duration = 0;
    platform::NotificationAnimation type = platform::NotificationAnimation::Pop;
    platform::NotificationPosition position = platform::NotificationPosition::TopCenter;
  };
  const NotificationLaunch& NotificationTiming() const { return notificationTiming_; }
  // A demonstration clip by its id, or none.
  const engine::VideoClip* FindVideoClip(std::string_view id) const;
  // The clips the tutorial plays, in order; never empty once loaded.
  const std::vector<const engine::VideoClip*>& TutorialClips() const { return tutorialClips_; }
  const engine::EntityTemplate* SettingsPopup() const { return settingsPopup_; }
  const engine::EntityTemplate* TutorialPopup() const { return tutorialPopup_; }
  const ShopContent& Shop() const { return shop_; }
  // The popup that asks the player to approve a payment.
  const engine::EntityTemplate* ConfirmationPopup() const { return confirmationPopup_; }
  const IslandContent& Island() const { return island_; }
  // A world reward box's table by its id, or none.
  const game::LootTable* FindLootTable(std::string_view id) const;
  // The island's popups: rolling the die, opening a box, an altar's upgrades, and the granted
  // reward (a box's, or a level-up's).
  struct IslandPopups {
    const engine::EntityTemplate* dice = nullptr;
    const engine::EntityTemplate* chest = nullptr;
    const engine::EntityTemplate* altar = nullptr;
    const engine::EntityTemplate* reward = nullptr;
  };
  const IslandPopups& IslandPopupTemplates() const { return islandPopups_; }

  // Every template, in the order of their ids, for whoever checks that each builds.
  std::vector<const engine::EntityTemplate*> Templates() const;

  // Used while loading: a problem that spoils one entry, noted so the rest is still checked.
  void NoteProblem(const ContentError& problem) { problems_.push_back(problem); }
  const std::vector<ContentError>& Problems() const { return problems_; }
  // Used while loading: each takes ownership and hands back a stable pointer.
  template <class T>
  T& Own(std::unique_ptr<T> asset) {
    T& kept = *asset;
    owned_.push_back(std::shared_ptr<void>(std::move(asset)));
    return kept;
  }
  // carriesCube: the template is a cube or a section of cubes, which a track recipe may lay.
  const engine::EntityTemplate& AddTemplate(std::string id,
                                            std::function<void(engine::Entity&)> build,
                                            bool carriesCube);
  bool CarriesCube(const engine::EntityTemplate& entityTemplate) const {
    return cubeCarriers_.contains(&entityTemplate);
  }
  void AddPreset(const game::DifficultySetting& preset) { presets_.push_back(&preset); }
  void AddStyle(const game::StyleData& style) { styles_.push_back(&style); }
  void AddStyleFaces(game::StyleFaces faces) { facesPerStyle_.push_back(std::move(faces)); }
  WellKnownItems& MutableRoles() { return roles_; }
  void AddItem(game::Item& item, bool extra);
  void AddPickup(std::string id, const engine::EntityTemplate& pickup);
  void AddTree(game::UpgradeManager& tree) { trees_.push_back(&tree); }
  void AddGoal(game::Requirement& goal) { goals_.push_back(&goal); }
  void AddSpawnChance(const game::CollectableSpawnChance& chance) {
    spawnChances_.push_back(chance);
  }
  void AddScoredPickup(const ScoredPickup& scored) { scoredPickups_.push_back(scored); }
  void SetGoalRow(const engine::EntityTemplate& row) { goalRow_ = &row; }
  void SetStartPopup(const engine::EntityTemplate& popup) { startPopup_ = &popup; }
  void SetWonPopup(const engine::EntityTemplate& popup) { wonPopup_ = &popup; }
  void SetLostPopup(const engine::EntityTemplate& popup) { lostPopup_ = &popup; }
  SoundSet& MutableSounds() { return sounds_; }
  void AddClip(engine::AudioClipRef clip) { clips_.push_back(std::move(clip)); }
  void SetShatter(const engine::EntityTemplate& shatter) { shatter_ = &shatter; }
  void SetEndScreens(const engine::EntityTemplate& won, const engine::EntityTemplate& lost) {
    endScreenWon_ = &won;
    endScreenLost_ = &lost;
  }
  void SetContinueCosts(std::vector<int> costs) { continueCosts_ = std::move(costs); }
  void AddVideoClip(const engine::VideoClip& clip) { videoClips_.push_back(&clip); }
  void SetTutorialClips(std::vector<const engine::VideoClip*> clips) {
    tutorialClips_ = std::move(clips);
  }
  void SetSettingsPopup(const engine::EntityTemplate& popup) { settingsPopup_ = &popup; }
  void SetTutorialPopup(const engine::EntityTemplate& popup) { tutorialPopup_ = &popup; }
  ShopContent& MutableShop() { return shop_; }
  void SetConfirmationPopup(const engine::EntityTemplate& popup) { confirmationPopup_ = &popup; }
  // Keeps the layout, and makes it a template of the same id.
  void AddLayout(WidgetLayout layout, const JsonNode& where);
  // Where a template named at value will be found once every file is read; see LinkTemplates.
  const engine::EntityTemplate* const* TemplateSlot(const JsonNode& value);
  // Fills the slots handed out, failing at the first name that no template has.
  void LinkTemplates();
  IslandContent& MutableIsland() { return island_; }
  void AddLootTable(const game::LootTable& table) { lootTables_.push_back(&table); }
  IslandPopups& MutableIslandPopups() { return islandPopups_; }
  void AddPowerup(const PowerupDefinition& powerup) { powerups_.push_back(&powerup); }
  void SetMagnetVolume(MagnetVolume magnet) { magnet_ = magnet; }
  RunRules& MutableRules() { return rules_; }
  ExperienceCurve& MutableExperience() { return experience_; }
  NotificationLaunch& MutableNotificationTiming() { return notificationTiming_; }
  void SetLoadingTips(std::vector<std::string> tips) { loadingTips_ = std::move(tips); }
  void SetNotification(size_t kind, const engine::EntityTemplate& look) {
    notifications_.at(kind) = &look;
  }
  // Keeps a data asset's id for saves to refer to; a second asset with the same id is refused.
  void Register(game::DataAsset& asset, const class JsonNode& where);
  // Makes every asset findable by the save layer, reads the bought upgrade steps from the
  // current save store and stocks the store with the catalogue. A new runtime starts with an empty
  // registry and store, so the game calls this after creating one and choosing its store.
  void Publish() const;

 private:
  std::vector<ContentError> problems_;
  std::vector<std::shared_ptr<void>> owned_;
  ActionRegistry actions_;
  ComponentRegistry components_{actions_};
  struct WantedTemplate {
    JsonNode where;
    std::unique_ptr<const engine::EntityTemplate*> slot;
  };
  std::vector<WantedTemplate> wantedTemplates_;
  std::map<std::string, std::unique_ptr<engine::EntityTemplate>, std::less<>> templates_;
  std::map<std::string, game::DataAsset*, std::less<>> assets_;
  std::set<const engine::EntityTemplate*> cubeCarriers_;
  std::vector<const game::DifficultySetting*> presets_;
  std::vector<const game::StyleData*> styles_;
  std::vector<game::StyleFaces> facesPerStyle_;
  WellKnownItems roles_;
  std::vector<game::Item*> items_;
  std::vector<game::Item*> extraItems_;
  std::map<std::string, const engine::EntityTemplate*, std::less<>> pickups_;
  std::vector<game::UpgradeManager*> trees_;
  std::vector<game::Requirement*> goals_;
  std::vector<game::CollectableSpawnChance> spawnChances_;
  std::vector<ScoredPickup> scoredPickups_;
  const engine::EntityTemplate* goalRow_ = nullptr;
  const engine::EntityTemplate* startPopup_ = nullptr;
  const engine::EntityTemplate* wonPopup_ = nullptr;
  const engine::EntityTemplate* lostPopup_ = nullptr;
  const engine::EntityTemplate* shatter_ = nullptr;
  const engine::EntityTemplate* endScreenWon_ = nullptr;
  const engine::EntityTemplate* endScreenLost_ = nullptr;
  std::vector<int> continueCosts_;
  std::vector<const engine::VideoClip*> videoClips_;
  std::vector<const engine::VideoClip*> tutorialClips_;
  const engine::EntityTemplate* settingsPopup_ = nullptr;
  const engine::EntityTemplate* tutorialPopup_ = nullptr;
  ShopContent shop_;
  const engine::EntityTemplate* confirmationPopup_ = nullptr;
  std::map<std::string, WidgetLayout, std::less<>> layouts_;
  std::vector<const PowerupDefinition*> powerups_;
  MagnetVolume magnet_;
  RunRules rules_;
  ExperienceCurve experience_;
  NotificationLaunch notificationTiming_;
  IslandContent island_;
  std::vector<const game::LootTable*> lootTables_;
  IslandPopups islandPopups_;
  std::vector<std::string> loadingTips_;
  std::array<const engine::EntityTemplate*, 6> notifications_{};
  std::vector<engine::AudioClipRef> clips_;
  SoundSet sounds_;
};

}  // namespace content
