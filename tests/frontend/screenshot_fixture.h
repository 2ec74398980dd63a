#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "frontend/png_image.h"

namespace frontend {

namespace fs = std::filesystem;

struct Rgb {
  float r, g, b;
};

struct Region {
  int x0, y0, x1, y1;  // pixels from the top left, the far edges excluded
};

// Plays the game in a window of a virtual display and keeps what it printed and drew.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        fs::temp_directory_path() /
        ("quarterturn-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the game with the arguments and reads the last frame it wrote. The virtual display is
  // made large enough for the window asked for with --window.
  PngImage Shoot(const std::string& arguments, const std::string& display = "1280x720") {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
      ADD_FAILURE() << "xvfb-run is missing; scripts/setup installs it";
      return {};
    }
    const fs::path picture = folder / "shot.png";
    // Each test process looks for a free display from a number of its own, since two xvfb-runs
    // started at once from the same number can both take it.
    const std::string command = "SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
                                std::to_string(100 + getpid() % 800) + " -s '-screen 0 " + display +
                                "x24' " + std::string(QUARTERTURN_EXECUTABLE) + " --save-dir " +
                                (folder / "save").string() + " --screenshot " + picture.string() +
                                " --json " + arguments + " 2>&1";
    RunCommand(command);
    if (!fs::exists(picture)) {
      ADD_FAILURE() << "no screenshot was written:\n" << output;
      return {};
    }
    return PngImage::Read(picture.string());
  }

  // Plays in a window of a virtual display, on a save of its own, and keeps what it printed.
  void PlayInWindow(const std::string& arguments, const std::string& display = "1280x720") {
    RunCommand("SDL_AUDIODRIVER=dummy xvfb-run -a -n " + std::to_string(100 + getpid() % 800) +
               " -s '-screen 0 " + display + "x24' " + std::string(QUARTERTURN_EXECUTABLE) +
               " --json --save-dir " + (folder / "window-save").string() + " " + arguments +
               " 2>&1");
  }

  // Plays headless on the same saved progress, as a session before the one in the window.
  void PlayHeadless(const std::string& arguments) {
    RunCommand(std::string(QUARTERTURN_EXECUTABLE) + " --headless --json --save-dir " +
               (folder / "save").string() + " " + arguments + " 2>&1");
  }

  // The summary record the last command printed at its end.
  nlohmann::json Record() const {
    const size_t line = output.rfind("\n{");
    return nlohmann::json::parse(output.substr(line == std::string::npos ? 0 : line + 1));
  }

  static Rgb At(const PngImage& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  }

  // The share of the region's pixels that pass the test.
  template <class Test>
  static double Share(const PngImage& image, Region region, Test test) {
    int hits = 0, all = 0;
    for (int y = region.y0; y < region.y1; ++y) {
      for (int x = region.x0; x < region.x1; ++x, ++all) hits += test(At(image, x, y)) ? 1 : 0;
    }
    return all ? static_cast<double>(hits) / all : 0;
  }

  // The smallest region holding every pixel of the region that passes the test; empty when none.
  template <class Test>
  static Region Extent(const PngImage& image, Region region, Test test) {
    Region found{region.x1, region.y1, region.x0, region.y0};
    for (int y = region.y0; y < region.y1; ++y) {
      for (int x = region.x0; x < region.x1; ++x) {
        if (!test(At(image, x, y))) continue;
        found = {std::min(found.x0, x), std::min(found.y0, y), std::max(found.x1, x + 1),
                 std::max(found.y1, y + 1)};
      }
    }
    return found.x0 < found.x1 ? found : Region{0, 0, 0, 0};
  }

  // Pixels where the brightness jumps from one to the next, as at the edges of letters.
  static int SharpEdges(const PngImage& image, Region region) {
    auto light = [](Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
    int edges = 0;
    for (int y = region.y0; y < region.y1; ++y) {
      for (int x = region.x0 + 1; x < region.x1; ++x) {
        if (std::abs(light(At(image, x, y)) - light(At(image, x - 1, y))) > 90) ++edges;
      }
    }
    return edges;
  }

  // The cubes' own colours, as the content gives them; lit, they are brighter or darker.
  static std::vector<Rgb> CubeColours() {
    std::ifstream file(std::string(QUARTERTURN_CONTENT_DIR) + "/cubes.json");
    const nlohmann::json cubes = nlohmann::json::parse(file);
    std::vector<Rgb> colours;
    for (const auto& cube : cubes["cubes"]) {
      const std::string hex = cube["color"].get<std::string>().substr(1);
      const unsigned long value = std::stoul(hex.substr(0, 6), nullptr, 16);
      colours.push_back({static_cast<float>((value >> 16) & 255),
                         static_cast<float>((value >> 8) & 255), static_cast<float>(value & 255)});
    }
    return colours;
  }
  static bool LooksLikeTrack(Rgb pixel, const std::vector<Rgb>& colours) {
    for (const Rgb& c : colours) {
      const float scale =
          (pixel.r * c.r + pixel.g * c.g + pixel.b * c.b) / (c.r * c.r + c.g * c.g + c.b * c.b);
      if (scale < 0.45f || scale > 1.6f) continue;
      const float dr = pixel.r - scale * c.r, dg = pixel.g - scale * c.g,
                  db = pixel.b - scale * c.b;
      if (dr * dr + dg * dg + db * db < 14 * 14) return true;
    }
    return false;
  }
  // The runner's orange, lit: far more red than green, far more green than blue, unlike the
  // wood and gold around it.
  static bool LooksLikeRunner(Rgb pixel) {
    return pixel.r > 110 && pixel.r > 1.5f * pixel.g && pixel.g > 2.2f * pixel.b;
  }

  fs::path folder;
  std::string output;

 private:
  void RunCommand(const std::string& command) {
    output.clear();
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
      const int status = pclose(pipe);
      EXPECT_EQ(status, 0) << output;
    }
  }
};

}  // namespace frontend
