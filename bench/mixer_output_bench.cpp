// What a sound's first play costs the frame that plays it: a music loop converted to the device's
// format on the spot, against one prepared beside the frame loop. SDL's dummy driver stands in for
// the device.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/audio_clip.h"
#include "frontend/mixer_output.h"

namespace {

// As long as the game's music loops, at the clips' own rate.
engine::AudioClipRef MusicLoop() {
  std::vector<int16_t> samples(22050 * 20);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 200) * 150);
  return engine::AudioClip::Create("loop", 22050, std::move(samples));
}

void BM_FirstPlayOfAMusicLoop(benchmark::State& state) {
  const bool prepared = state.range(0) == 1;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<frontend::MixerOutput> output = frontend::MixerOutput::Open();
  if (!output) {
    state.SkipWithError("the dummy audio driver did not open");
    return;
  }
  for (auto _ : state) {
    // A new clip each time, since a clip is converted only once.
    state.PauseTiming();
    const engine::AudioClipRef loop = MusicLoop();
    if (prepared) {
      output->Prepare({loop});
      output->WaitPrepared();
    }
    state.ResumeTiming();
    output->Started(1, loop, 1, true);
  }
  state.SetLabel(prepared ? "prepared" : "converted on the spot");
}
// Few iterations: the output keeps every clip it converted.
BENCHMARK(BM_FirstPlayOfAMusicLoop)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
