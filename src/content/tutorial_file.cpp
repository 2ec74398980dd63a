/*
 * Loads the demonstration clips and then the tutorial's playing order, which names clips by id.
 * The order matters: every clip must be in the content before the list is resolved to pointers.
 * The content owns the clips, so the list it receives stays valid after loading.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "content/each_entry.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "engine/video_clip.h"

namespace content {
namespace {

// Both bounds are inclusive. In a clip of length 10 whose last step was at 4, times 4 and 10 pass,
// while 3.5 and 10.5 are refused.
engine::VideoClip::Step ReadStep(const JsonNode& node, float previous, float length) {
  node.OnlyFields({"time", "action", "caption"});
  engine::VideoClip::Step step;
  step.time = node["time"].Float();
  if (step.time < previous) node["time"].Fail("steps come in time order");
  if (step.time > length) node["time"].Fail("a step lies within its clip's length");
  step.action = node["action"].Id();
  step.caption = node.String("caption", "");
  return step;
}

}  // namespace

// tutorial.json: the demonstration clips, each a few timed steps the front end animates, and the
// tutorial's list of them in the order the player steps through.
void LoadTutorial(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"clips", "tutorial"});
  JsonNode clips = file["clips"];
  ReadEachEntry(clips, content, [&](const JsonNode& entry, size_t) {
    entry.OnlyFields({"id", "title", "length", "steps"});
    auto clip = std::make_unique<engine::VideoClip>();
    clip->id = entry["id"].Id();
    if (content.FindVideoClip(clip->id)) {
      entry["id"].Fail("the clip id \"" + clip->id + "\" is already used");
    }
    clip->title = entry.String("title", "");
    clip->length = entry["length"].Float();
    // Checked before the steps, whose times are measured against this length.
    if (clip->length <= 0) entry["length"].Fail("a clip lasts longer than no time");
    JsonNode steps = entry["steps"];
    for (size_t s = 0; s < steps.Size(); ++s) {
      // The first step is compared with 0, which rules out a negative time.
      float previous = clip->steps.empty() ? 0 : clip->steps.back().time;
      clip->steps.push_back(ReadStep(steps.At(s), previous, clip->length));
    }
    content.AddVideoClip(content.Own(std::move(clip)));
  });

  JsonNode tutorial = file["tutorial"];
  if (tutorial.Size() == 0) tutorial.Fail("the tutorial needs at least one clip");
  std::vector<const engine::VideoClip*> shown;
  // A clip may be listed more than once, as repeats are not checked.
  for (size_t i = 0; i < tutorial.Size(); ++i) {
    std::string id = tutorial.At(i).Id();
    const engine::VideoClip* clip = content.FindVideoClip(id);
    if (!clip) tutorial.At(i).Fail("no clip is called \"" + id + "\"");
    shown.push_back(clip);
  }
  content.SetTutorialClips(std::move(shown));
}

}  // namespace content
