/*
 * Checks what reading JSON content gives and how a bad read is reported. Each row of the table
 * parses a short text as presets.json, does one read that must throw a ContentError, and has its
 * whole message compared. The plain tests cover broken and absent files, good values with their
 * defaults, and the pointer a node gives for its place, down to forty levels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/content_error.h"
#include "content/json_node.h"

namespace content {
namespace {

struct BadRead {
  const char* name;
  const char* json;
  std::function<void(const JsonNode&)> read;
  const char* message;  // the whole text a designer sees
};

class BadContentTest : public ::testing::TestWithParam<BadRead> {};

TEST_P(BadContentTest, NamesTheFileThePlaceAndTheProblem) {
  const BadRead& c = GetParam();
  // Parsing happens inside the try as well, so a row whose text is itself broken fails on the
  // message instead of ending in a stray exception.
  try {
    c.read(ParseJson(c.json, "presets.json"));
    FAIL() << "the read was accepted";
  } catch (const ContentError& failure) {
    EXPECT_EQ(std::string(failure.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reads, BadContentTest,
    ::testing::Values(
        BadRead{"MissingField", R"({"presets": [{"difficulty": 0}]})",
                [](const JsonNode& n) { n["presets"].At(0)["playerSettings"]; },
                "presets.json at /presets/0: the field \"playerSettings\" is missing"},
        BadRead{"WrongType", R"({"presets": [{"maxSpeed": "fast"}]})",
                [](const JsonNode& n) { n["presets"].At(0)["maxSpeed"].Float(); },
                "presets.json at /presets/0/maxSpeed: expected a number, found string"},
        BadRead{"FractionForWholeNumber", R"({"startHealth": 2.5})",
                [](const JsonNode& n) { n["startHealth"].Int(); },
                "presets.json at /startHealth: expected a whole number, found 2.5"},
        BadRead{"ColourOutOfRange", R"({"sky": [0.2, 1.5, 0]})",
                [](const JsonNode& n) { n["sky"].Color(); },
                "presets.json at /sky/1: a colour channel lies between 0 and 1"},
        BadRead{"Typo", R"({"maxSpede": 3})",
                [](const JsonNode& n) {
                  n.OnlyFields({"maxSpeed", "startSpeed"});
                },
                "presets.json: unknown field \"maxSpede\" (known fields: maxSpeed, startSpeed)"},
        BadRead{"EmptyId", R"({"id": ""})", [](const JsonNode& n) { n["id"].Id(); },
                "presets.json at /id: an id must not be empty"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(JsonNodeTest, InvalidJsonSaysWhereTheParserStopped) {
  try {
    ParseJson("{\"a\": ", "broken.json");
    FAIL();
  } catch (const ContentError& failure) {
    EXPECT_EQ(failure.File(), "broken.json");
    EXPECT_NE(std::string(failure.what()).find("not valid JSON"), std::string::npos);
  }
  EXPECT_THROW(LoadJsonFile("/nonexistent/file.json", "file.json"), ContentError);
}

TEST(JsonNodeTest, ReadsValuesAndDefaultsForLeftOutFields) {
  JsonNode n =
      ParseJson(R"({"speed": 4, "tint": "#ff8000", "at": [1, 2, 3], "a~b/c": true})", "x.json");
  EXPECT_EQ(n["speed"].Int(), 4);
  EXPECT_EQ(n["speed"].Float(), 4.f);
  EXPECT_EQ(n.Float("missing", 2.5f), 2.5f);
  // The hex pairs are divided by 255: ff gives 1, 80 gives 128 / 255 and 00 gives 0. Alpha is 1
  // when the text has none.
  EXPECT_EQ(n["tint"].Color(), (engine::Color{1, 128 / 255.f, 0, 1}));
  EXPECT_EQ(n["at"].Vec3(), (engine::Vec3{1, 2, 3}));
  // A JSON pointer writes ~ as ~0 and / as ~1, so the key cannot be mistaken for two steps.
  EXPECT_EQ(n["a~b/c"].Path(), "/a~0b~1c");
}

// A place deeper than a node keeps of its way down is spelled in pieces; the pointer must come out
// whole at every depth, through lists and escaped keys alike.
TEST(JsonNodeTest, NamesPlacesAtEveryDepth) {
  // Built from the inside out: level 39 gives [0, 1], level 38 wraps that as {"a/b": 0, "k~38":
  // [0, 1]}, and level 0 ends up outermost.
  std::string json = "1";
  for (int level = 39; level >= 0; --level) {
    json = level % 2 ? "[0, " + json + "]"
                     : R"({"a/b": 0, "k~)" + std::to_string(level) + R"(": )" + json + "}";
  }
  JsonNode node = ParseJson(json, "deep.json");
  std::string expected;
  for (int level = 0; level < 40; ++level) {
    // The root's path is empty; one step down it is /k~00, the key k~0 escaped, and the next step
    // makes it /k~00/1.
    EXPECT_EQ(node.Path(), expected) << "at depth " << level;
    if (level % 2) {
      node = node.At(1);
      expected += "/1";
    } else {
      node = node["k~" + std::to_string(level)];
      expected += "/k~0" + std::to_string(level);
    }
  }
  // The loop compares before it steps, so the deepest place is left to check here.
  EXPECT_EQ(node.Path(), expected);
  try {
    node.Bool();
    FAIL() << "a number was read as true or false";
  } catch (const ContentError& failure) {
    EXPECT_EQ(failure.Path(), expected);
  }
}

}  // namespace
}  // namespace content
