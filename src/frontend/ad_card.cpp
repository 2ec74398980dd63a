/*
 * Builds a full-screen card once and then keeps it in step with the simulated ad service. Each
 * late frame Refresh asks which format is showing and how many seconds are left, shows or hides
 * the card, and rewrites a text only when what it displays has changed. The skip button goes to
 * the service, not to the card, so the service stays the one source of state.
 */
#include "frontend/ad_card.h"

#include <cmath>
#include <limits>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "platform/simulated_ads.h"

namespace frontend {

namespace {

engine::Entity& Widget(engine::Entity& parent, const char* name, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 offset = {}) {
  engine::Entity& entity = parent.CreateChild(name);
  auto& rect = entity.AddComponent<engine::RectTransform>();
  rect.SetAnchored(anchor, size, offset);
  // With the pivot on the anchor, offsets run from the matching corner: at {1, 1}, an offset of
  // {-48, -48} sets the widget 48 units in from that corner.
  rect.pivot = anchor;
  return entity;
}

engine::Text& Label(engine::Entity& entity, const char* text, float size, engine::Color color) {
  auto& label = entity.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  // Labels are no raycast targets, so a press on the words lands on the image beneath them.
  label.raycastTarget = false;
  return label;
}

// CountdownText returns a reference, so its empty answer must outlive the call.
const std::string NO_TEXT;

}  // namespace

AdCard& AdCard::Create(engine::Runtime& runtime) {
  engine::Entity& root = runtime.CreateEntity("SimulatedAdCard");
  root.KeepAcrossSceneLoads();
  auto& card = root.AddComponent<AdCard>();
  card.Build();
  // Settles visibility at once, so a card built while no ad is showing is hidden before its first
  // late frame.
  card.Refresh();
  return card;
}

void AdCard::Build() {
  // The visible card is a child because Refresh deactivates it; this component stays on the root,
  // which Refresh leaves active, and so can show the card again.
  engine::Entity& card = GetEntity().CreateChild("Card");
  card.AddComponent<engine::RectTransform>().Stretch();
  card.AddComponent<engine::Canvas>().sortOrder = SORT_ORDER;
  // The backdrop takes every press, so nothing behind the ad reacts while it shows.
  card.AddComponent<engine::Image>().color = {0.09f, 0.07f, 0.16f, 1};
  card_ = card;

  engine::Entity& badge = Widget(card, "Badge", {0, 1}, {440, 96}, {48, -48});
  auto& plate = badge.AddComponent<engine::Image>();
  plate.sprite = "panel";
  plate.color = {0.98f, 0.76f, 0.2f, 1};
  plate.raycastTarget = false;
  engine::Entity& badgeText = badge.CreateChild("Label");
  badgeText.AddComponent<engine::RectTransform>().Stretch(8);
  Label(badgeText, "Simulated ad", 46, {0.12f, 0.08f, 0.02f, 1});

  kind_ = &Label(Widget(card, "Kind", {0.5f, 0.68f}, {1500, 130}), "", 84, engine::Color::White());
  auto& picture = Widget(card, "Picture", {0.5f, 0.46f}, {280, 280}).AddComponent<engine::Image>();
  picture.sprite = "chest";
  picture.raycastTarget = false;
  // Narrower than a phone held upright, where it wraps rather than runs off the screen.
  Label(Widget(card, "Message", {0.5f, 0.27f}, {1000, 120}),
        "No real ad network is used: this card stands in for one.", 40, {0.78f, 0.78f, 0.88f, 1});
  countdown_ =
      &Label(Widget(card, "Countdown", {0.5f, 0.15f}, {1200, 90}), "", 52, {1, 0.86f, 0.4f, 1});

  engine::Entity& skip = Widget(card, "Skip", {1, 1}, {340, 120}, {-48, -48});
  auto& face = skip.AddComponent<engine::Image>();
  face.sprite = "button";
  face.color = {0.36f, 0.4f, 0.52f, 1};
  auto& button = skip.AddComponent<engine::Button>();
  // Only the service is told here; the card follows at the next Refresh.
  button.onClick.AddContentListener(&button, [] { platform::SimulatedAds::Get().Skip(); });
  skip_ = button;
  engine::Entity& skipText = skip.CreateChild("Label");
  skipText.AddComponent<engine::RectTransform>().Stretch(6);
  skipLabel_ = &Label(skipText, "Skip", 48, engine::Color::White());
}

const std::string& AdCard::CountdownText() const {
  const engine::Text* text = countdown_.Get();
  return text ? text->text : NO_TEXT;
}

void AdCard::Refresh() {
  engine::Entity* card = card_.Get();
  if (!card) return;
  const platform::SimulatedAds& ads = platform::SimulatedAds::Get();
  const auto format = ads.ShowingFormat();
  if (card->ActiveSelf() != format.has_value()) card->SetActive(format.has_value());
  if (!format) {
    // Forgetting the format makes the next ad set its texts afresh, even if it is of the same kind
    // as the last.
    shownFormat_ = -1;
    return;
  }
  const bool rewarded = *format == platform::AdFormat::Rewarded;
  if (shownFormat_ != static_cast<int>(*format)) {
    shownFormat_ = static_cast<int>(*format);
    // The countdown's wording depends on the format, so -2, meaning nothing shown yet, forces it
    // to be rewritten even if the seconds are equal.
    shownSeconds_ = -2;
    if (engine::Text* kind = kind_.Get()) kind->text = rewarded ? "Rewarded ad" : "Interstitial ad";
    // Skipping a rewarded ad forfeits the reward; closing an interstitial is its ordinary end.
    if (engine::Text* label = skipLabel_.Get()) label->text = rewarded ? "Skip" : "Close";
  }
  const double left = ads.SecondsLeft();
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up. An infinite or
  // too large value becomes -1, for no countdown, before the cast to int could overflow.
  const int seconds = std::isinf(left)                         ? -1
                      : left > std::numeric_limits<int>::max() ? -1
                                                               : static_cast<int>(std::ceil(left));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  engine::Text* countdown = countdown_.Get();
  if (!countdown) return;
  // At 0 the line is blank for both formats; at -1 only a rewarded ad explains that skipping is
  // the way out.
  if (seconds <= 0) {
    countdown->text = rewarded && seconds < 0 ? "Skip to close it, without the reward" : "";
  } else {
    countdown->text = (rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds);
  }
}

}  // namespace frontend
