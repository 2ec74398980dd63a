/*
 * Turns the audio JSON into clips and into the lists that say where they are played. Effects and
 * loops are read first, each checked as a recipe and added to the content as a deferred clip. The
 * sound manager and music player sections come after them, because they name clips by id and look
 * them up in the content. Values out of range, unknown ids and silent recipes are reported at the
 * JSON node that holds them.
 */
#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "content/clip_synth.h"
#include "content/content_files.h"
#include "content/each_entry.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"

namespace content {
namespace {

// Start-up renders every clip, so none may be long.
constexpr float LONGEST_CLIP_SECONDS = 30;
// Quieter than this, at full scale 32767, is not heard.
constexpr float AUDIBLE_SAMPLE = 64;

// Both ends of the range are allowed.
float Within(const JsonNode& node, float low, float high) {
  const float value = node.Float();
  // Written as a negation so that NaN, for which both comparisons are false, is refused too.
  if (!(value >= low && value <= high)) {
    std::ostringstream range;
    range << "must lie between " << low << " and " << high;
    node.Fail(range.str());
  }
  return value;
}

// Only a value present in the file is checked; the fallback is returned as it is.
float Optional(const JsonNode& parent, std::string_view key, float fallback, float low,
               float high) {
  auto node = parent.Find(key);
  return node ? Within(*node, low, high) : fallback;
}

SynthWave ReadWave(const JsonNode& node) {
  return ReadEnum<SynthWave>(node, SYNTH_WAVE_NAMES);
}

// The clip's length bounds the layer's start, length and attack, so the caller must have read it
// first. The parameter highest is half the sample rate.
SynthLayer ReadLayer(const JsonNode& node, float clipSeconds, float highest) {
  node.OnlyFields({"wave", "from", "to", "volume", "start", "seconds", "attack", "decay", "tone"});
  SynthLayer layer;
  layer.wave = ReadWave(node["wave"]);
  // Noise needs no pitch, so from and to are neither required nor read for it.
  if (layer.wave != SynthWave::Noise) {
    layer.from = Within(node["from"], 20, highest);
    // Without an end pitch the layer keeps its starting pitch throughout.
    layer.to = Optional(node, "to", layer.from, 20, highest);
  }
  layer.volume = Optional(node, "volume", layer.volume, 0, 1);
  layer.start = Optional(node, "start", 0, 0, clipSeconds);
  // Within lets a start equal to the clip's length through, and such a layer would have no time to
  // sound: 0.5 in a clip of 0.5 seconds is refused here. A start left out is 0 and cannot get this
  // far, as a clip lasts at least 0.01 seconds.
  if (layer.start >= clipSeconds) node["start"].Fail("starts after the clip has ended");
  layer.seconds = Optional(node, "seconds", 0, 0, clipSeconds);
  layer.attack = Optional(node, "attack", layer.attack, 0, clipSeconds);
  layer.decay = Optional(node, "decay", 0, 0, 60);
  layer.tone = Optional(node, "tone", layer.tone, 0, 1);
  return layer;
}

// Notes of one track, a token per step: a note name, "-" for a rest, "~" to hold the note before;
// "|" marks a bar line for the reader.
std::vector<float> ReadNotes(const JsonNode& node, float highest) {
  std::istringstream tokens(node.String());
  std::vector<float> steps;
  for (std::string token; tokens >> token;) {
    // Bar lines add no step, so they do not count in the step numbers of the messages either.
    if (token == "|") continue;
    if (token == "-") {
      steps.push_back(SynthTrack::REST);
    } else if (token == "~") {
      // A hold may follow another hold, but not a rest or the beginning. "A4 ~ ~ | - C5" gives
      // five steps, while "- ~" fails at step 2.
      if (steps.empty() || steps.back() == SynthTrack::REST) {
        node.Fail("step " + std::to_string(steps.size() + 1) + " holds no note");
      }
      steps.push_back(SynthTrack::HOLD);
    } else {
      std::optional<float> frequency = ClipSynth::NoteFrequency(token);
      // A note that parses is still refused when it lies above half the sample rate, for example
      // above 4000 Hz at a rate of 8000.
      if (!frequency || *frequency > highest) {
        node.Fail("step " + std::to_string(steps.size() + 1) + ": \"" + token +
                  "\" is not a note (such as A4, C#3 or Bb2), \"-\" or \"~\"");
      }
      steps.push_back(*frequency);
    }
  }
  // Reached when the text is blank or holds nothing but bar lines.
  if (steps.empty()) node.Fail("a track needs at least one step");
  return steps;
}

// A clip that renders to nothing audible is a recipe gone wrong. The clips are rendered when
// first heard, so a load tells only what the volumes alone make silent; --check-content renders
// every clip and tells the rest.
template <class Recipe>
void CheckAudible(const Recipe& recipe, const JsonNode& where) {
  // The bound is scaled to 16-bit samples: 0.001 comes to about 33 and is refused, 0.002 to about
  // 66 and passes.
  if (ClipSynth::LoudestBound(recipe) * 32767.f <= AUDIBLE_SAMPLE) {
    where.Fail("the clip \"" + recipe.id + "\" renders silent");
  }
}

// Keeps the order of the list and any repeated ids. An empty list gives an empty result, and the
// caller decides whether that is acceptable.
std::vector<engine::AudioClipRef> ReadClipList(const JsonNode& list, const GameContent& content) {
  std::vector<engine::AudioClipRef> clips;
  for (size_t i = 0; i < list.Size(); ++i) {
    const std::string id = list.At(i).Id();
    engine::AudioClipRef clip = content.FindClip(id);
    if (!clip) list.At(i).Fail("no clip has the id \"" + id + "\"");
    clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace

// audio.json: recipes of every sound effect and music loop, and which of them the sound manager
// and the music players play.
void LoadAudio(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"sampleRate", "effects", "loops", "soundManager", "musicPlayer"});
  const int sampleRate = file["sampleRate"].Int();
  if (sampleRate < 8000 || sampleRate > 48000) {
    file["sampleRate"].Fail("must lie between 8000 and 48000");
  }
  // Half the sample rate is the highest frequency that samples can carry; above it a tone would
  // fold back to a lower pitch. A rate of 44100 allows up to 22050 Hz.
  const float highest = static_cast<float>(sampleRate) / 2;
  const ClipSynth synth(sampleRate);
  // Shared by effects and loops, since clips of both kinds are later found by id alone.
  std::set<std::string, std::less<>> ids;
  auto takeId = [&](const JsonNode& node) {
    std::string id = node.Id();
    if (!ids.insert(id).second) node.Fail("the clip id \"" + id + "\" is already used");
    return id;
  };

  JsonNode effects = file["effects"];
  ReadEachEntry(effects, content, [&](const JsonNode& entry, size_t) {
    entry.OnlyFields({"id", "seconds", "layers"});
    EffectRecipe recipe;
    recipe.id = takeId(entry["id"]);
    // Read before the layers, whose times are checked against it.
    recipe.seconds = Within(entry["seconds"], 0.01f, LONGEST_CLIP_SECONDS);
    JsonNode layers = entry["layers"];
    if (layers.Size() == 0) layers.Fail("an effect needs at least one layer");
    for (size_t l = 0; l < layers.Size(); ++l) {
      recipe.layers.push_back(ReadLayer(layers.At(l), recipe.seconds, highest));
    }
    CheckAudible(recipe, entry);
    content.AddClip(synth.Deferred(recipe));
  });

  JsonNode loops = file["loops"];
  ReadEachEntry(loops, content, [&](const JsonNode& entry, size_t) {
    entry.OnlyFields({"id", "bpm", "stepsPerBeat", "tracks"});
    MusicRecipe recipe;
    recipe.id = takeId(entry["id"]);
    recipe.bpm = Within(entry["bpm"], 30, 300);
    recipe.stepsPerBeat = entry.Int("stepsPerBeat", recipe.stepsPerBeat);
    if (recipe.stepsPerBeat < 1 || recipe.stepsPerBeat > 8) {
      entry["stepsPerBeat"].Fail("must lie between 1 and 8");
    }
    JsonNode tracks = entry["tracks"];
    if (tracks.Size() == 0) tracks.Fail("a loop needs at least one track");
    for (size_t t = 0; t < tracks.Size(); ++t) {
      JsonNode trackNode = tracks.At(t);
      trackNode.OnlyFields({"wave", "volume", "decay", "notes"});
      SynthTrack track;
      track.wave = ReadWave(trackNode["wave"]);
      track.volume = Optional(trackNode, "volume", track.volume, 0, 1);
      track.decay = Optional(trackNode, "decay", track.decay, 0, 60);
      track.steps = ReadNotes(trackNode["notes"], highest);
      // The first track sets the length for the others, which the duration below depends on. It
      // has nothing to be compared with, as recipe.tracks is still empty at that point.
      if (t > 0 && track.steps.size() != recipe.tracks[0].steps.size()) {
        trackNode["notes"].Fail("has " + std::to_string(track.steps.size()) +
                                " steps where the first track has " +
                                std::to_string(recipe.tracks[0].steps.size()));
      }
      recipe.tracks.push_back(std::move(track));
    }
    // Measured in the samples a step really takes, and in double so that the division keeps its
    // fraction. With 5000 samples a step at a rate of 40000, 240 steps last exactly 30 seconds and
    // pass, while 241 are refused.
    const double seconds = static_cast<double>(synth.StepSamples(recipe)) *
                           static_cast<double>(recipe.tracks[0].steps.size()) / sampleRate;
    if (seconds > LONGEST_CLIP_SECONDS) {
      tracks.Fail("the loop lasts longer than " + std::to_string(int(LONGEST_CLIP_SECONDS)) +
                  " seconds");
    }
    CheckAudible(recipe, entry);
    content.AddClip(synth.Deferred(recipe));
  });

  GameContent::SoundSet& sounds = content.MutableSounds();
  JsonNode manager = file["soundManager"];
  manager.OnlyFields({"swipeSounds", "damagedSounds", "collectSounds", "coinCollectSound"});
  // These three lists may be empty: SoundManager then plays nothing for that event.
  sounds.swipeSounds = ReadClipList(manager["swipeSounds"], content);
  sounds.damagedSounds = ReadClipList(manager["damagedSounds"], content);
  sounds.collectSounds = ReadClipList(manager["collectSounds"], content);
  const std::string coin = manager["coinCollectSound"].Id();
  sounds.coinCollectSound = content.FindClip(coin);
  if (!sounds.coinCollectSound)
    manager["coinCollectSound"].Fail("no clip has the id \"" + coin + "\"");

  JsonNode music = file["musicPlayer"];
  music.OnlyFields({"transitionTime", "menuSongs", "runSongs"});
  // At 0 the fades reach their targets in their first step, so songs change without an overlap.
  sounds.transitionTime = Optional(music, "transitionTime", sounds.transitionTime, 0, 60);
  sounds.menuSongs = ReadClipList(music["menuSongs"], content);
  sounds.runSongs = ReadClipList(music["runSongs"], content);
  // Music plays from the first frame of every scene, so there must be something to play.
  if (sounds.menuSongs.empty()) music["menuSongs"].Fail("the playlist needs at least one song");
  if (sounds.runSongs.empty()) music["runSongs"].Fail("the playlist needs at least one song");
}

}  // namespace content
