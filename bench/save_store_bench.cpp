// A durable save against the floor it stands on: one write + fdatasync of the same bytes to a
// plain file. The target is a save costing at most 1.6 fdatasyncs. Run it from a folder on the
// disk the game saves to (fdatasync on tmpfs costs nothing and the ratio means nothing).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/batching_save_store.h"
#include "platform/sqlite_save_store.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeFolder() {
  std::string pattern = (fs::current_path() / "save-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// A 200-byte record that differs every time: SQLite skips writing a row whose bytes are unchanged.
std::string Record(long n) {
  std::string text = "{\"currentXP\":" + std::to_string(n) + ",\"pad\":\"";
  text.resize(198, 'x');
  return text + "\"}";
}

void BM_SqliteSave(benchmark::State& state) {
  const fs::path folder = MakeFolder();
  {
    platform::SqliteSaveStore store(folder);
    // The game hands the store a built record; only a field changes between saves.
    nlohmann::json record = nlohmann::json::parse(Record(0));
    long n = 0;
    for (auto _ : state) {
      record["currentXP"] = ++n;
      store.Save("player_data", record, "world_state");
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_SqliteSave)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A frame whose events save this many records (a fresh game's first frame saves 13), batched as
// the game batches every frame: it should cost about one save.
void BM_BatchedFrame(benchmark::State& state) {
  const fs::path folder = MakeFolder();
  {
    platform::SqliteSaveStore sqlite(folder);
    platform::BatchingSaveStore store(sqlite);
    nlohmann::json record = nlohmann::json::parse(Record(0));
    long n = 0;
    for (auto _ : state) {
      store.BeginBatch();
      for (int64_t i = 0; i < state.range(0); ++i) {
        record["currentXP"] = ++n;
        store.Save("record_" + std::to_string(i), record, "world_state");
      }
      store.EndBatch();
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_BatchedFrame)->Arg(13)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_WriteFdatasync(benchmark::State& state) {
  const fs::path folder = MakeFolder();
  const int fd = open((folder / "record").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  long n = 0;
  for (auto _ : state) {
    const std::string bytes = Record(++n);
    if (pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
        fdatasync(fd) != 0) {
      state.SkipWithError("write or fdatasync failed");
      break;
    }
  }
  close(fd);
  fs::remove_all(folder);
}
BENCHMARK(BM_WriteFdatasync)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Prints as usual and remembers each run's time per iteration, for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto save = reporter.times.find("BM_SqliteSave/min_time:2.000");
  auto sync = reporter.times.find("BM_WriteFdatasync/min_time:2.000");
  if (save != reporter.times.end() && sync != reporter.times.end() && sync->second > 0) {
    std::printf("save / (write + fdatasync) = %.2f (target at most 1.60)\n",
                save->second / sync->second);
  }
  benchmark::Shutdown();
  return 0;
}
