// Start-up cost of the content: reading every file (the sounds are rendered when first heard, so
// not in it), and rendering the synthesised sounds on their own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_count.h"
#include "content/clip_synth.h"
#include "content/game_content.h"
#include "content/parse_floor.h"

namespace {

// The floor a start is measured against: reading and parsing every content file, and nothing else.
void ParseEveryContentFile(benchmark::State& state) {
  int files = 0;
  for (auto _ : state)
    files = content::ParseEveryContentFile(content::GameContent::DefaultFolder());
  state.counters["files"] = files;
}
BENCHMARK(ParseEveryContentFile)->Unit(benchmark::kMillisecond);

// Allocations count too: a parsed node that copies what it could share allocates once a node.
void LoadAllContent(benchmark::State& state) {
  const long before = bench::Allocations();
  for (auto _ : state) {
    auto content = content::GameContent::Load(content::GameContent::DefaultFolder());
    benchmark::DoNotOptimize(content);
  }
  state.counters["allocations_per_load"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoadAllContent)->Unit(benchmark::kMillisecond);

// What a load costs when every clip is heard too, as --check-content does.
void LoadAllContentAndRenderEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    auto content = content::GameContent::Load(content::GameContent::DefaultFolder());
    for (const engine::AudioClipRef& clip : content->Clips()) {
      benchmark::DoNotOptimize(clip->Samples().data());
    }
  }
}
BENCHMARK(LoadAllContentAndRenderEveryClip)->Unit(benchmark::kMillisecond);

// Ten seconds of three tracks, about the size of one shipped loop.
void RenderMusicLoop(benchmark::State& state) {
  content::MusicRecipe recipe;
  recipe.id = "bench";
  recipe.bpm = 96;
  for (content::SynthWave wave :
       {content::SynthWave::Triangle, content::SynthWave::Sine, content::SynthWave::Noise}) {
    content::SynthTrack track;
    track.wave = wave;
    for (int i = 0; i < 32; ++i) track.steps.push_back(i % 2 ? content::SynthTrack::HOLD : 440.f);
    recipe.tracks.push_back(track);
  }
  const content::ClipSynth synth(22050);
  for (auto _ : state) benchmark::DoNotOptimize(synth.Render(recipe));
}
BENCHMARK(RenderMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
