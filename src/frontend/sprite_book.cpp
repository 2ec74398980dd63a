/*
 * Paints named pictures as layers of signed-distance shapes on a canvas. One table, built on first
 * use, pairs each name with a recipe; painting finds the name and hands its recipe a pen over the
 * canvas. The pen places every shape it is given, so a recipe written for coordinates of about -1
 * to 1, with y upwards, can also be drawn small inside another, as the upgrade badges and the tips
 * do. Shapes go down in the order of the calls, backgrounds before details, so moving a call can
 * change what covers what.
 */
#include "frontend/sprite_book.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace frontend {

using engine::Color;
using engine::Vec2;
using S = SpriteShapes;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 and ignores higher bits. 0xf2c230 gives 242/255,
// 194/255 and 48/255, about 0.95, 0.76 and 0.19.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

const Color WHITE = Hex(0xffffff);
const Color INK = Hex(0x1c1a22);
const Color GOLD = Hex(0xf2c230);
const Color GOLD_DARK = Hex(0xb8860b);
const Color GOLD_LIGHT = Hex(0xffe58a);

// Paints shapes through a placement, so one picture can be drawn small inside another.
struct Pen {
  // Held by reference, in nested pens too, so a pen must not outlive the canvas it paints on.
  SpriteCanvas& canvas;
  Vec2 offset{};
  float scale = 1;

  // Wraps a shape so that it is measured in the pen's placement. At the default placement the
  // shape is returned as it is, which spares an extra call for each point measured.
  S::Sdf Place(S::Sdf shape) const {
    if (scale == 1 && offset == Vec2{}) return shape;
    // The closure owns the shape and copies the offset and scale, so it stays usable after the pen
    // is gone.
    return [shape = std::move(shape), o = offset, s = scale](Vec2 p) {
      // The point is taken into the shape's own space, and the distance is then scaled back so
      // that it stays true on the canvas. At scale 0.5, a circle of radius 0.8 asked about a point
      // 0.5 from its centre measures 1 - 0.8 = 0.2 and returns 0.1, right for a drawn radius of
      // 0.4. A scale of 0 would divide by zero.
      return shape((p - o) * (1 / s)) * s;
    };
  }
  void Add(S::Sdf shape, Color color, bool shaded = false) const {
    canvas.Add(Place(std::move(shape)), color, shaded);
  }
  void Detail(S::Sdf shape, Color color) const { canvas.Detail(Place(std::move(shape)), color); }
  // Placements multiply: the new position is read in this pen's units. From offset 0.1 and scale
  // 0.5, going inside at 0.4 with size 0.5 gives offset 0.1 + 0.4 * 0.5 = 0.3 and scale 0.25.
  Pen Inside(Vec2 at, float size) const { return {canvas, offset + at * scale, scale * size}; }
};

using Recipe = std::function<void(const Pen&)>;

// The bar runs from top down to 0.22 above bottom, where the dot is centred, so top must be more
// than 0.22 above bottom. For 0.38 and -0.44 the bar is centred at 0.08 with a half height of 0.3,
// ending at -0.22; the dot, 1.1 widths in radius, starts well below it.
S::Sdf Exclamation(float top, float bottom, float width) {
  return S::Union(
      {S::Box({0, (top + bottom + 0.22f) / 2}, {width, (top - bottom - 0.22f) / 2}, width * 0.7f),
       S::Circle({0, bottom}, width * 1.1f)});
}

// Builds a pointed post of constant width along the line from base to tip. The two must differ,
// since the direction is divided by their distance, and lie more than 0.28 apart, or the shoulder
// falls behind the base.
S::Sdf Stake(Vec2 base, Vec2 tip, float halfWidth) {
  Vec2 d = tip - base;
  float length = d.Length();
  d = d * (1 / length);
  // The direction turned a quarter anticlockwise, as long as half the post's width.
  Vec2 n{-d.y * halfWidth, d.x * halfWidth};
  Vec2 shoulder = tip - d * 0.28f;
  // The corners go once round the outline; in another order the sides would cross.
  return S::Polygon({base - n, base + n, shoulder + n, tip, shoulder - n});
}

// --- pickups: round and smooth ---

void Coin(const Pen& pen) {
  pen.Add(S::Circle({0, 0}, 0.82f), GOLD, true);
  pen.Detail(S::Ring({0, 0}, 0.62f, 0.06f), GOLD_DARK);
  pen.Detail(S::Star({0, 0}, 0.4f, 0.17f), GOLD_LIGHT);
  // Angles are in degrees anticlockwise from the right, so this glint sits at the upper left.
  pen.Detail(S::Arc({0, 0}, 0.72f, 0.05f, 100, 170), Hex(0xfff4c0, 0.8f));
}

// The colour is a parameter because the plain heart, the power-up, an upgrade and a tip share this
// shape.
void Heart(const Pen& pen, Color color) {
  pen.Add(S::Heart({0, 0.02f}, 0.8f), color, true);
  pen.Detail(S::Ellipse({-0.4f, 0.33f}, {0.15f, 0.1f}), Hex(0xffffff, 0.55f));
}

void Shield(const Pen& pen) {
  // Gives the same outline shrunk about the centre by k, so the inner panel follows the rim: at
  // 0.68 the top point drops from 0.86 to about 0.58.
  auto outline = [](float k) {
    return S::Polygon({{-0.74f * k, 0.7f * k},
                       {0, 0.86f * k},
                       {0.74f * k, 0.7f * k},
                       {0.7f * k, 0.02f * k},
                       {0.42f * k, -0.52f * k},
                       {0, -0.86f * k},
                       {-0.42f * k, -0.52f * k},
                       {-0.7f * k, 0.02f * k}});
  };
  pen.Add(outline(1), Hex(0x3a8ee8), true);
  pen.Detail(outline(0.68f), Hex(0x8cc4ff));
  // The cross takes the rim's colour and ends inside the panel, its upright reaching 0.52 of the
  // panel's 0.58.
  pen.Detail(S::Box({0, 0}, {0.09f, 0.52f}), Hex(0x3a8ee8));
  pen.Detail(S::Box({0, 0.15f}, {0.44f, 0.08f}), Hex(0x3a8ee8));
}

void Artifact(const Pen& pen) {
  pen.Add(S::Polygon({{-0.86f, -0.66f}, {0.86f, -0.66f}, {0, 0.82f}}), Hex(0xb05ae0), true);
  // Shares the right-hand edge of the triangle under it, darkening one side like a second face.
  pen.Detail(S::Polygon({{0, 0.82f}, {0.86f, -0.66f}, {0.18f, -0.66f}}), Hex(0x7c3aa8));
  pen.Detail(S::Ellipse({-0.04f, -0.18f}, {0.24f, 0.13f}), GOLD);
  pen.Detail(S::Circle({-0.04f, -0.18f}, 0.07f), INK);
}

void GemBlue(const Pen& pen) {
  pen.Add(S::Polygon({{-0.5f, 0.62f}, {0.5f, 0.62f}, {0.86f, 0.16f}, {0, -0.86f}, {-0.86f, 0.16f}}),
          Hex(0x2ad0d0), true);
  // The facet's lower corners, at 0.3 either side, are where the two slanting lines below begin;
  // move them together.
  pen.Detail(S::Polygon({{-0.5f, 0.62f}, {0.5f, 0.62f}, {0.3f, 0.16f}, {-0.3f, 0.16f}}),
             Hex(0xa8f4f4));
  pen.Detail(S::Segment({-0.3f, 0.16f}, {0, -0.8f}, 0.025f), Hex(0x138a8a));
  pen.Detail(S::Segment({0.3f, 0.16f}, {0, -0.8f}, 0.025f), Hex(0x138a8a));
  pen.Detail(S::Segment({-0.84f, 0.16f}, {0.84f, 0.16f}, 0.025f), Hex(0x138a8a));
}

void GemRed(const Pen& pen) {
  pen.Add(S::Ellipse({0, 0}, {0.6f, 0.86f}), Hex(0xd8283c), true);
  pen.Detail(S::Polygon({{0, 0.55f}, {0.32f, 0}, {0, -0.55f}, {-0.32f, 0}}), Hex(0xff7a88));
  pen.Detail(S::Ellipse({-0.22f, 0.45f}, {0.1f, 0.16f}), Hex(0xffffff, 0.6f));
}

void Swipe(const Pen& pen) {
  pen.Add(S::Polygon({{-0.42f, 0.3f}, {0.42f, 0.3f}, {0, 0.88f}}), WHITE);
  pen.Add(S::Polygon({{-0.42f, -0.3f}, {0.42f, -0.3f}, {0, -0.88f}}), WHITE);
  // The shaft reaches 0.42 up and down while the arrowheads start at 0.3, so they overlap without
  // a gap.
  pen.Add(S::Box({0, 0}, {0.13f, 0.42f}), WHITE);
  pen.Detail(S::Box({0, 0}, {0.06f, 0.36f}), Hex(0x9fd4ff));
}

void Dice(const Pen& pen) {
  // Must match the 8 degrees given to the box below, which takes degrees while the pips need
  // radians.
  const float turn = 8 * 3.14159265f / 180;
  pen.Add(S::Box({0, 0}, {0.78f, 0.78f}, 0.2f, 8), Hex(0xf4f4f0), true);
  const Vec2 pips[] = {{0, 0}, {-0.42f, -0.42f}, {0.42f, 0.42f}, {-0.42f, 0.42f}, {0.42f, -0.42f}};
  for (Vec2 pip : pips) {
    // Turns each pip about the centre along with the box: (0.42, 0.42) lands near (0.36, 0.47).
    Vec2 at{pip.x * std::cos(turn) - pip.y * std::sin(turn),
            pip.x * std::sin(turn) + pip.y * std::cos(turn)};
    // Only the middle pip equals the zero vector, and it is the red one.
    pen.Detail(S::Circle(at, 0.12f), pip == Vec2{} ? Hex(0xc8323c) : INK);
  }
}

// One face of the die with the pips of a real die, turned by degrees anticlockwise: upright at
// rest, turned in the frames of a roll's quarter turns.
void DieFace(const Pen& pen, int pips, float degrees) {
  // Smaller than the 0.78 of the tilted die above because this one also stands on its corner: at
  // 45 degrees, 0.66 reaches at most about 0.93 from the centre.
  pen.Add(S::Box({0, 0}, {0.66f, 0.66f}, 0.18f, degrees), Hex(0xf4f4f0), true);
  constexpr float D = 0.35f;
  std::vector<Vec2> at;
  // Pips are built up in groups, for counts from 1 to 6: an odd count has the middle one, 2 and up
  // one diagonal, 4 and up the other, and 6 the middle of both sides. Five is thus 1 + 2 + 2, and
  // six 2 + 2 + 2.
  if (pips % 2 == 1) at.push_back({0, 0});
  if (pips >= 2) at.insert(at.end(), {{-D, D}, {D, -D}});
  if (pips >= 4) at.insert(at.end(), {{D, D}, {-D, -D}});
  if (pips == 6) at.insert(at.end(), {{-D, 0}, {D, 0}});
  const float turn = degrees * 3.14159265f / 180;
  for (Vec2 pip : at) {
    // The pips are laid out for an upright face, so they need the same turn as the box.
    const Vec2 turned{pip.x * std::cos(turn) - pip.y * std::sin(turn),
                      pip.x * std::sin(turn) + pip.y * std::cos(turn)};
    pen.Detail(S::Circle(turned, 0.11f), pips == 1 ? Hex(0xc8323c) : INK);
  }
}

// Each face upright, then its frames of a quarter turn: arriving at 45 degrees, coming upright
// through 22.5, and leaving through -22.5 for the next face.
constexpr std::string_view DIE_FACES[6][4] = {
    {"die_1", "die_1_turn1", "die_1_turn2", "die_1_turn3"},
    {"die_2", "die_2_turn1", "die_2_turn2", "die_2_turn3"},
    {"die_3", "die_3_turn1", "die_3_turn2", "die_3_turn3"},
    {"die_4", "die_4_turn1", "die_4_turn2", "die_4_turn3"},
    {"die_5", "die_5_turn1", "die_5_turn2", "die_5_turn3"},
    {"die_6", "die_6_turn1", "die_6_turn2", "die_6_turn3"}};
// Matches the columns of DIE_FACES, so the two tables must change order together.
constexpr float DIE_FRAME_DEGREES[4] = {0, 45, 22.5f, -22.5f};

void Chest(const Pen& pen) {
  pen.Add(S::Box({0, -0.3f}, {0.84f, 0.48f}, 0.06f), Hex(0x9a5b2c), true);
  // The lid's straight part and its domed top are joined into one shape, so they are shaded as
  // one.
  pen.Add(
      S::Union({S::Box({0, 0.28f}, {0.84f, 0.22f}, 0.04f), S::Ellipse({0, 0.42f}, {0.84f, 0.36f})}),
      Hex(0xb86e34), true);
  pen.Detail(S::Box({0, 0.08f}, {0.86f, 0.06f}), GOLD);
  pen.Detail(S::Box({-0.56f, -0.12f}, {0.07f, 0.66f}), GOLD);
  pen.Detail(S::Box({0.56f, -0.12f}, {0.07f, 0.66f}), GOLD);
  pen.Detail(S::Box({0, -0.06f}, {0.15f, 0.19f}, 0.04f), GOLD_LIGHT);
  pen.Detail(S::Circle({0, -0.03f}, 0.05f), INK);
  pen.Detail(S::Box({0, -0.12f}, {0.025f, 0.07f}), INK);
}

void Foot(const Pen& pen, Vec2 at, Color color) {
  pen.Add(S::Ellipse(at + Vec2{0, 0.05f}, {0.2f, 0.32f}), color);
  pen.Add(S::Ellipse(at + Vec2{0, -0.38f}, {0.15f, 0.16f}), color);
  // Four toes 0.1 apart, from -0.15 to 0.15, on a slight arch: the outer two sit at 0.45 - 1.5 *
  // 0.04 = 0.39, the inner two at 0.43.
  for (int toe = 0; toe < 4; ++toe) {
    pen.Add(S::Circle(at + Vec2{-0.15f + toe * 0.1f, 0.45f - std::abs(toe - 1.5f) * 0.04f}, 0.06f),
            color);
  }
}

void Footsteps(const Pen& pen) {
  Foot(pen, {-0.33f, -0.28f}, Hex(0xd8b48a));
  Foot(pen, {0.33f, 0.22f}, Hex(0xd8b48a));
}

void PowerupHeart(const Pen& pen) {
  Heart(pen, Hex(0xff5c8a));
  pen.Detail(S::Box({0, 0.0f}, {0.32f, 0.09f}, 0.03f), WHITE);
  pen.Detail(S::Box({0, 0.0f}, {0.09f, 0.32f}, 0.03f), WHITE);
}

void Magnet(const Pen& pen) {
  // The arc is the lower half of a ring centred at height 0.02. The legs start at that height,
  // stand at its radius of 0.52 and have its half width of 0.2, so the bend runs into them without
  // a step.
  pen.Add(S::Union({S::Arc({0, 0.02f}, 0.52f, 0.2f, 180, 360),
                    S::Box({-0.52f, 0.38f}, {0.2f, 0.36f}), S::Box({0.52f, 0.38f}, {0.2f, 0.36f})}),
          Hex(0xe03a3a), true);
  pen.Detail(S::Box({-0.52f, 0.62f}, {0.2f, 0.13f}), Hex(0xd8dde6));
  pen.Detail(S::Box({0.52f, 0.62f}, {0.2f, 0.13f}), Hex(0xd8dde6));
}

void Hourglass(const Pen& pen) {
  pen.Add(S::Polygon({{-0.5f, 0.66f},
                      {0.5f, 0.66f},
                      {0.06f, 0},
                      {0.5f, -0.66f},
                      {-0.5f, -0.66f},
                      {-0.06f, 0}}),
          Hex(0xbfe6ff));
  pen.Detail(S::Polygon({{-0.28f, 0.36f}, {0.28f, 0.36f}, {0, 0.04f}}), GOLD);
  pen.Detail(S::Polygon({{-0.44f, -0.62f}, {0.44f, -0.62f}, {0, -0.3f}}), GOLD);
  // The caps come after the glass and begin at 0.64, just inside its ends at 0.66, so they cover
  // its edges.
  pen.Add(S::Box({0, 0.74f}, {0.66f, 0.1f}, 0.04f), Hex(0x8a5a2c), true);
  pen.Add(S::Box({0, -0.74f}, {0.66f, 0.1f}, 0.04f), Hex(0x8a5a2c), true);
}

void Clock(const Pen& pen) {
  pen.Add(S::Circle({0, 0}, 0.8f), Hex(0xf4f0e0), true);
  pen.Detail(S::Ring({0, 0}, 0.7f, 0.06f), Hex(0x4a4a58));
  pen.Detail(S::Segment({0, 0}, {0, 0.5f}, 0.07f), INK);
  pen.Detail(S::Segment({0, 0}, {0.36f, -0.14f}, 0.07f), INK);
}

void Snail(const Pen& pen) {
  pen.Add(S::Box({0.05f, -0.55f}, {0.8f, 0.14f}, 0.14f), Hex(0xa8d080), true);
  pen.Add(S::Circle({0.05f, -0.02f}, 0.5f), Hex(0xc88a4a), true);
  pen.Detail(S::Ring({0.05f, -0.02f}, 0.3f, 0.06f), Hex(0x7a4a22));
  pen.Detail(S::Circle({0.05f, -0.02f}, 0.1f), Hex(0x7a4a22));
  pen.Add(S::Segment({-0.7f, -0.45f}, {-0.8f, -0.05f}, 0.05f), Hex(0xa8d080));
}

void Arrow(const Pen& pen) {
  pen.Add(S::Union({S::Polygon({{-0.6f, 0.05f}, {0.6f, 0.05f}, {0, 0.8f}}),
                    S::Box({0, -0.35f}, {0.26f, 0.42f})}),
          Hex(0x4ad36a), true);
}

void ArrowDown(const Pen& pen) {
  pen.Add(S::Union({S::Polygon({{-0.6f, -0.05f}, {0, -0.8f}, {0.6f, -0.05f}}),
                    S::Box({0, 0.35f}, {0.26f, 0.42f})}),
          Hex(0xf0a020), true);
}

void TurnArrow(const Pen& pen) {
  // The arc leaves a gap of 80 degrees on the right. The arrowhead surrounds the arc's end at 40
  // degrees, about (0.40, 0.33), so changing the radius or the start angle means moving the
  // triangle too.
  pen.Add(S::Union({S::Arc({0, 0}, 0.52f, 0.12f, 40, 320),
                    S::Polygon({{0.22f, 0.18f}, {0.86f, 0.3f}, {0.5f, 0.82f}})}),
          WHITE);
}

// --- notification badges ---

void Badge(const Pen& pen, Color color) {
  pen.Add(S::Circle({0, 0}, 0.84f), color, true);
}

void Info(const Pen& pen) {
  Badge(pen, Hex(0x2f6fd0));
  pen.Detail(S::Circle({0, 0.44f}, 0.12f), WHITE);
  pen.Detail(S::Box({0, -0.16f}, {0.1f, 0.36f}, 0.05f), WHITE);
}

void Check(const Pen& pen) {
  Badge(pen, Hex(0x2e9e4f));
  // Both strokes share the point (-0.12, -0.3), which joins them at the bend.
  pen.Detail(S::Union({S::Segment({-0.42f, 0.02f}, {-0.12f, -0.3f}, 0.1f),
                       S::Segment({-0.12f, -0.3f}, {0.44f, 0.34f}, 0.1f)}),
             WHITE);
}

void Warning(const Pen& pen) {
  // Growing a distance shape pushes its edge out evenly and rounds its corners; the top goes from
  // 0.8 to 0.86.
  pen.Add(S::Grow(S::Polygon({{-0.82f, -0.66f}, {0.82f, -0.66f}, {0, 0.8f}}), 0.06f), Hex(0xf0b323),
          true);
  pen.Detail(Exclamation(0.38f, -0.44f, 0.08f), INK);
}

void Error(const Pen& pen) {
  Badge(pen, Hex(0xc8323c));
  pen.Detail(S::Union({S::Segment({-0.34f, -0.34f}, {0.34f, 0.34f}, 0.1f),
                       S::Segment({-0.34f, 0.34f}, {0.34f, -0.34f}, 0.1f)}),
             WHITE);
}

void Alert(const Pen& pen) {
  std::vector<Vec2> corners;
  for (int i = 0; i < 8; ++i) {
    // Starting at 22.5 degrees puts flat sides at the top, bottom, left and right. The first
    // corner is near (0.79, 0.33), the second near (0.33, 0.79).
    float angle = (22.5f + 45.f * i) * 3.14159265f / 180;
    corners.push_back({0.86f * std::cos(angle), 0.86f * std::sin(angle)});
  }
  pen.Add(S::Polygon(std::move(corners)), Hex(0xb8322e), true);
  pen.Detail(Exclamation(0.5f, -0.46f, 0.1f), WHITE);
}

// A magnifying glass on a badge: with a minus it zooms the island out, with a plus back in.
void Magnifier(const Pen& pen, bool plus) {
  Badge(pen, Hex(0x4d5a73));
  const engine::Vec2 lens{-0.1f, 0.1f};
  const auto ring = S::Arc(lens, 0.36f, 0.08f, 0, 360);
  // The handle starts about 0.38 from the lens's centre, within the ring's band of 0.28 to 0.44,
  // so the two touch.
  const auto handle = S::Segment({0.17f, -0.17f}, {0.46f, -0.46f}, 0.11f);
  // With its rounded ends each stroke reaches 0.24 from the centre, short of the ring's inner edge
  // at 0.28.
  const auto across = S::Segment({lens.x - 0.18f, lens.y}, {lens.x + 0.18f, lens.y}, 0.06f);
  const auto upright = S::Segment({lens.x, lens.y - 0.18f}, {lens.x, lens.y + 0.18f}, 0.06f);
  pen.Detail(plus ? S::Union({ring, handle, across, upright}) : S::Union({ring, handle, across}),
             WHITE);
}

void Help(const Pen& pen) {
  Badge(pen, Hex(0x6a4fc0));
  // The hook ends at -60 degrees, which is (0.27 * 0.5, 0.24 - 0.27 * 0.866), or (0.135, 0.006),
  // exactly where the next stroke starts. A change of radius or centre has to move that point as
  // well.
  pen.Detail(S::Union({S::Arc({0, 0.24f}, 0.27f, 0.09f, -60, 180),
                       S::Segment({0.135f, 0.006f}, {0, -0.14f}, 0.09f),
                       S::Segment({0, -0.14f}, {0, -0.2f}, 0.09f)}),
             WHITE);
  pen.Detail(S::Circle({0, -0.5f}, 0.1f), WHITE);
}

void Tick(const Pen& pen) {
  pen.Add(S::Union({S::Segment({-0.6f, 0.02f}, {-0.18f, -0.46f}, 0.16f),
                    S::Segment({-0.18f, -0.46f}, {0.62f, 0.5f}, 0.16f)}),
          Hex(0x3cc35a));
}

void Score(const Pen& pen) {
  pen.Add(S::Grow(S::Star({0, -0.04f}, 0.86f, 0.4f), 0.03f), GOLD, true);
  pen.Detail(S::Star({0, -0.04f}, 0.4f, 0.2f), GOLD_LIGHT);
}

// --- obstacles: angular, spiky, blocky ---

void Thorns(const Pen& pen) {
  pen.Add(S::Box({0, -0.64f}, {0.86f, 0.16f}, 0.06f), Hex(0x2f5a22), true);
  const float tops[] = {0.4f, 0.86f, 0.4f};
  for (int i = 0; i < 3; ++i) {
    // Spikes stand at -0.56, 0 and 0.56 with a half width of 0.3, so neighbours overlap by 0.04 at
    // the foot.
    float x = -0.56f + 0.56f * i;
    pen.Add(S::Polygon({{x - 0.3f, -0.52f}, {x + 0.3f, -0.52f}, {x, tops[i]}}), Hex(0x3f7a2a),
            true);
    // The pale tip starts 0.3 below the point, where the tall middle spike is about 0.065 wide on
    // each side, so 0.06 keeps it within the spike.
    pen.Detail(S::Polygon({{x - 0.06f, tops[i] - 0.3f}, {x + 0.06f, tops[i] - 0.3f}, {x, tops[i]}}),
               Hex(0xd8e8a0));
  }
}

void Log(const Pen& pen) {
  pen.Add(S::Box({-0.12f, 0}, {0.72f, 0.38f}, 0.04f), Hex(0x6b4a2a), true);
  pen.Add(S::Ellipse({0.6f, 0}, {0.22f, 0.38f}), Hex(0xc89a62));
  pen.Detail(S::Ellipse({0.6f, 0}, {0.13f, 0.24f}), Hex(0x9a7040));
  pen.Detail(S::Ellipse({0.6f, 0}, {0.05f, 0.09f}), Hex(0xc89a62));
  pen.Detail(S::Segment({-0.7f, 0.14f}, {0.2f, 0.14f}, 0.025f), Hex(0x4a321c));
  pen.Detail(S::Segment({-0.5f, -0.16f}, {0.3f, -0.16f}, 0.025f), Hex(0x4a321c));
}

void Snake(const Pen& pen) {
  const Vec2 body[] = {
      {-0.72f, -0.6f}, {-0.1f, -0.5f}, {0.36f, -0.12f}, {-0.12f, 0.22f}, {0.26f, 0.52f}};
  S::Sdf shape = S::Segment(body[0], body[1], 0.12f);
  // Each section starts where the last one ended, and all are gathered with the head into one
  // shape, so the snake is shaded as a whole. The loop stops at 3 because it also reads the point
  // after.
  for (int i = 1; i < 4; ++i) shape = S::Union({shape, S::Segment(body[i], body[i + 1], 0.13f)});
  shape = S::Union({shape, S::Ellipse({0.42f, 0.62f}, {0.24f, 0.17f})});
  pen.Add(shape, Hex(0x5fa83a), true);
  pen.Detail(S::Circle({0.46f, 0.68f}, 0.05f), INK);
  pen.Detail(S::Union({S::Segment({0.64f, 0.6f}, {0.82f, 0.6f}, 0.02f),
                       S::Segment({0.82f, 0.6f}, {0.9f, 0.66f}, 0.02f),
                       S::Segment({0.82f, 0.6f}, {0.9f, 0.54f}, 0.02f)}),
             Hex(0xd8283c));
  pen.Detail(S::Segment({-0.5f, -0.56f}, {-0.2f, -0.52f}, 0.03f), Hex(0xc8e070));
}

void Pillar(const Pen& pen) {
  pen.Add(S::Box({0, 0}, {0.32f, 0.64f}), Hex(0xd8c08a), true);
  pen.Add(S::Box({0, 0.72f}, {0.56f, 0.12f}, 0.03f), Hex(0xc4a86c), true);
  pen.Add(S::Box({0, -0.72f}, {0.56f, 0.12f}, 0.03f), Hex(0xc4a86c), true);
  for (float x : {-0.16f, 0.f, 0.16f}) pen.Detail(S::Box({x, 0}, {0.03f, 0.54f}), Hex(0xa88c5a));
}

void Idol(const Pen& pen) {
  pen.Add(S::Polygon({{-0.9f, 0.42f}, {0.9f, 0.42f}, {0, 0.92f}}), Hex(0xc49a3a), true);
  pen.Add(S::Box({0, -0.12f}, {0.7f, 0.62f}, 0.08f), Hex(0xa89a78), true);
  pen.Detail(S::Box({-0.24f, 0.16f}, {0.14f, 0.08f}), INK);
  pen.Detail(S::Box({0.24f, 0.16f}, {0.14f, 0.08f}), INK);
  pen.Detail(S::Circle({-0.24f, 0.16f}, 0.05f), Hex(0xff3a2a));
  pen.Detail(S::Circle({0.24f, 0.16f}, 0.05f), Hex(0xff3a2a));
  pen.Detail(S::Box({0, -0.4f}, {0.3f, 0.07f}), INK);
  pen.Detail(S::Box({0, -0.1f}, {0.06f, 0.14f}), Hex(0x8a7c5c));
}

void TempleBlock(const Pen& pen) {
  pen.Add(S::Box({0, 0}, {0.9f, 0.9f}, 0.03f), Hex(0xb89c68), true);
  // Taking a smaller square out of a larger one leaves a square band, here 0.1 wide.
  pen.Detail(S::Subtract(S::Box({0, 0}, {0.58f, 0.58f}), S::Box({0, 0}, {0.48f, 0.48f})),
             Hex(0x8a7040));
  pen.Detail(S::Subtract(S::Box({0, 0}, {0.28f, 0.28f}), S::Box({0, 0}, {0.18f, 0.18f})),
             Hex(0x8a7040));
  pen.Detail(S::Box({0.38f, 0.12f}, {0.05f, 0.28f}), Hex(0x8a7040));
}

void VolcanoSpike(const Pen& pen) {
  pen.Add(S::Polygon({{-0.86f, -0.78f}, {-0.3f, -0.78f}, {-0.56f, 0.3f}}), Hex(0x3a2a2a), true);
  pen.Add(S::Polygon({{0.3f, -0.78f}, {0.86f, -0.78f}, {0.58f, 0.2f}}), Hex(0x3a2a2a), true);
  // The middle spike is added after the side ones and is 0.04 wider than the space between them,
  // so it stands in front and hides their inner corners.
  pen.Add(S::Polygon({{-0.34f, -0.78f}, {0.34f, -0.78f}, {0, 0.9f}}), Hex(0x4a3030), true);
  pen.Detail(S::Polygon({{-0.07f, 0.55f}, {0.07f, 0.55f}, {0, 0.9f}}), Hex(0xff6a1a));
  pen.Detail(S::Box({0, -0.78f}, {0.88f, 0.06f}), Hex(0xff8a2a));
}

void LavaRock(const Pen& pen) {
  pen.Add(S::Grow(S::Polygon({{-0.88f, -0.62f},
                              {0.88f, -0.62f},
                              {0.7f, -0.1f},
                              {0.5f, 0.34f},
                              {0.2f, 0.1f},
                              {-0.1f, 0.52f},
                              {-0.5f, 0.2f},
                              {-0.8f, -0.1f}}),
                  0.02f),
          Hex(0x4a3a36), true);
  // All three cracks meet at (-0.1, -0.1) and are joined, so they branch from one point.
  pen.Detail(S::Union({S::Segment({-0.5f, 0.1f}, {-0.1f, -0.1f}, 0.045f),
                       S::Segment({-0.1f, -0.1f}, {0.1f, -0.45f}, 0.045f),
                       S::Segment({-0.1f, -0.1f}, {0.45f, 0.1f}, 0.04f)}),
             Hex(0xff7a1a));
}

void Boulder(const Pen& pen) {
  pen.Add(S::Grow(S::Polygon({{-0.88f, -0.56f},
                              {0.88f, -0.6f},
                              {0.84f, -0.06f},
                              {0.56f, 0.3f},
                              {0.12f, 0.46f},
                              {-0.36f, 0.4f},
                              {-0.8f, 0.0f}}),
                  0.03f),
          Hex(0x8a8a8e), true);
  pen.Detail(S::Ellipse({-0.26f, 0.16f}, {0.22f, 0.1f}), Hex(0xb4b4ba));
  pen.Detail(S::Segment({0.2f, -0.1f}, {0.46f, -0.4f}, 0.03f), Hex(0x55555a));
}

void Shard(const Pen& pen) {
  pen.Add(S::Polygon({{-0.62f, -0.8f}, {-0.12f, -0.8f}, {-0.36f, 0.86f}}), Hex(0x9aa4b0), true);
  pen.Add(S::Polygon({{-0.1f, -0.8f}, {0.66f, -0.8f}, {0.36f, 0.56f}}), Hex(0x8894a2), true);
  // The facet keeps the shard's tip and one bottom corner, so it lies along the right-hand edge.
  pen.Detail(S::Polygon({{-0.36f, 0.86f}, {-0.12f, -0.8f}, {-0.3f, -0.8f}}), Hex(0xc8d0da));
  pen.Detail(S::Polygon({{0.36f, 0.56f}, {0.66f, -0.8f}, {0.44f, -0.8f}}), Hex(0x6a7684));
}

void Wall(const Pen& pen) {
  S::Sdf frame = S::Box({0, 0}, {0.86f, 0.8f});
  for (int row = 0; row < 4; ++row) {
    float y = -0.6f + row * 0.4f;
    // Every second row moves by half the 0.56 spacing, which staggers the joints.
    float shift = row % 2 == 0 ? 0.f : 0.28f;
    for (int col = -2; col <= 2; ++col) {
      float x = col * 0.56f + shift;
      // Bricks are 0.5 wide at a spacing of 0.56, leaving joints of 0.06. Crossing each with the
      // frame cuts the row's ends: in a shifted row the outer bricks, centred at 0.84, would run
      // from 0.59 to 1.09 and stop at 0.86.
      pen.Add(S::Intersect(S::Box({x, y}, {0.25f, 0.16f}, 0.03f), frame), Hex(0x9a9490), true);
    }
  }
}

void Bush(const Pen& pen) {
  // Each row holds the centre's x and y, then the radius.
  const float blobs[][3] = {{-0.46f, -0.22f, 0.4f},
                            {0.46f, -0.22f, 0.4f},
                            {0, 0.18f, 0.5f},
                            {-0.2f, -0.38f, 0.38f},
                            {0.24f, -0.38f, 0.38f}};
  for (const auto& blob : blobs)
    pen.Add(S::Circle({blob[0], blob[1]}, blob[2]), Hex(0x3f9a3a), true);
  pen.Detail(S::Circle({-0.14f, 0.36f}, 0.12f), Hex(0x6cc060));
  pen.Detail(S::Circle({0.4f, 0.0f}, 0.1f), Hex(0x6cc060));
  for (Vec2 thorn : {Vec2{-0.5f, 0.05f}, Vec2{0.2f, -0.2f}, Vec2{0.55f, -0.45f}}) {
    pen.Detail(
        S::Polygon({thorn + Vec2{-0.05f, 0}, thorn + Vec2{0.05f, 0}, thorn + Vec2{0, 0.14f}}),
        Hex(0x1f4a1a));
  }
}

void Fence(const Pen& pen) {
  pen.Add(S::Box({0, 0.22f}, {0.9f, 0.08f}), Hex(0x8a6a40), true);
  pen.Add(S::Box({0, -0.42f}, {0.9f, 0.08f}), Hex(0x8a6a40), true);
  // Pickets are 0.42 apart and 0.3 wide, so the rails added before them show through gaps of 0.12.
  for (float x : {-0.62f, -0.2f, 0.22f, 0.64f}) {
    pen.Add(S::Polygon({{x - 0.15f, -0.86f},
                        {x + 0.15f, -0.86f},
                        {x + 0.15f, 0.54f},
                        {x, 0.82f},
                        {x - 0.15f, 0.54f}}),
            Hex(0xb08a58), true);
  }
}

void Crate(const Pen& pen) {
  pen.Add(S::Box({0, 0}, {0.82f, 0.82f}, 0.04f), Hex(0xb07a3c), true);
  pen.Detail(S::Subtract(S::Box({0, 0}, {0.82f, 0.82f}), S::Box({0, 0}, {0.64f, 0.64f})),
             Hex(0x8a5a28));
  // The brace's rounded ends run into the frame, and the shared colour makes them look like one
  // piece.
  pen.Detail(S::Segment({-0.62f, -0.62f}, {0.62f, 0.62f}, 0.1f), Hex(0x8a5a28));
  pen.Detail(S::Segment({-0.64f, 0.22f}, {0.64f, 0.22f}, 0.02f), Hex(0x7a4a20));
  pen.Detail(S::Segment({-0.64f, -0.22f}, {0.64f, -0.22f}, 0.02f), Hex(0x7a4a20));
}

void Barrel(const Pen& pen) {
  // The ellipse is wider than the straight box, 0.66 against 0.56, and makes the bulge around the
  // middle.
  pen.Add(S::Union({S::Box({0, 0}, {0.56f, 0.78f}, 0.04f), S::Ellipse({0, 0}, {0.66f, 0.62f}),
                    S::Box({0, 0.8f}, {0.6f, 0.08f}), S::Box({0, -0.8f}, {0.6f, 0.08f})}),
          Hex(0x9a6230), true);
  pen.Detail(S::Box({0, 0.5f}, {0.58f, 0.07f}), Hex(0x5a5a60));
  pen.Detail(S::Box({0, -0.5f}, {0.58f, 0.07f}), Hex(0x5a5a60));
  for (float x : {-0.3f, 0.f, 0.3f}) pen.Detail(S::Box({x, 0}, {0.02f, 0.8f}), Hex(0x6a4018));
}

void Stakes(const Pen& pen) {
  pen.Add(S::Box({0, -0.7f}, {0.88f, 0.1f}, 0.04f), Hex(0x6a4a2a), true);
  pen.Add(Stake({-0.5f, -0.7f}, {-0.8f, 0.6f}, 0.12f), Hex(0xc49a62), true);
  pen.Add(Stake({0, -0.7f}, {0, 0.9f}, 0.12f), Hex(0xc49a62), true);
  pen.Add(Stake({0.5f, -0.7f}, {0.8f, 0.6f}, 0.12f), Hex(0xc49a62), true);
}

// --- upgrades: a badge with the upgraded thing and an arrow up ---

Recipe Upgrade(Recipe symbol) {
  return [symbol = std::move(symbol)](const Pen& pen) {
    pen.Add(S::Box({0, 0}, {0.84f, 0.84f}, 0.22f), Hex(0x2a6f8c), true);
    symbol(pen.Inside({-0.08f, -0.08f}, 0.62f));
    // The arrow's point reaches 0.56 + 0.8 * 0.34, about 0.83, just within the badge's edge at
    // 0.84.
    Arrow(pen.Inside({0.56f, 0.56f}, 0.34f));
  };
}

// --- loading tips: bigger scenes of what the tip is about ---

void IsometricCube(const Pen& pen) {
  // The three faces meet at (0, 0.04) and share their edges. They are unshaded; the three colours
  // alone give the cube its depth.
  pen.Add(S::Polygon({{0, 0.8f}, {0.7f, 0.42f}, {0, 0.04f}, {-0.7f, 0.42f}}), Hex(0x7ccf6a));
  pen.Add(S::Polygon({{-0.7f, 0.42f}, {0, 0.04f}, {0, -0.8f}, {-0.7f, -0.42f}}), Hex(0x5a8ac8));
  pen.Add(S::Polygon({{0.7f, 0.42f}, {0, 0.04f}, {0, -0.8f}, {0.7f, -0.42f}}), Hex(0x3e6aa0));
  pen.Detail(S::Circle({0, 0.42f}, 0.12f), GOLD);
}

// Like the other tips, reuses whole pictures through smaller pens, so a change to one of them
// shows here too.
void TipTurnCubes(const Pen& pen) {
  IsometricCube(pen.Inside({-0.1f, 0}, 0.8f));
  TurnArrow(pen.Inside({0.5f, 0.45f}, 0.45f));
}

void TipShieldsFirst(const Pen& pen) {
  Shield(pen.Inside({-0.3f, 0.05f}, 0.75f));
  Heart(pen.Inside({0.5f, -0.4f}, 0.45f), Hex(0xe0304a));
}

void TipMagnet(const Pen& pen) {
  Magnet(pen.Inside({-0.25f, 0.15f}, 0.7f));
  Coin(pen.Inside({0.55f, -0.35f}, 0.32f));
  Coin(pen.Inside({0.25f, -0.7f}, 0.26f));
}

void TipArtifacts(const Pen& pen) {
  Artifact(pen.Inside({-0.2f, 0.05f}, 0.75f));
  Chest(pen.Inside({0.55f, -0.5f}, 0.4f));
}

void TipDice(const Pen& pen) {
  Dice(pen.Inside({-0.25f, 0.1f}, 0.7f));
  Footsteps(pen.Inside({0.55f, -0.45f}, 0.4f));
}

// The table is built once, on the first call, and not changed afterwards. Its names are views of
// string literals, which last as long as the program, so entries added later need names that last
// as long.
const std::vector<std::pair<std::string_view, Recipe>>& Book() {
  static const std::vector<std::pair<std::string_view, Recipe>> book = [] {
    std::vector<std::pair<std::string_view, Recipe>> list = {
        {"coin", Coin},
        {"heart", [](const Pen& pen) { Heart(pen, Hex(0xe0304a)); }},
        {"shield", Shield},
        {"artifact", Artifact},
        {"gem_blue", GemBlue},
        {"gem_red", GemRed},
        {"swipe", Swipe},
        {"dice", Dice},
        {"chest", Chest},
        {"footsteps", Footsteps},
        {"powerup_heart", PowerupHeart},
        {"powerup_magnet", Magnet},
        {"powerup_slow_time", Hourglass},
        {"info", Info},
        {"check", Check},
        {"warning", Warning},
        {"error", Error},
        {"alert", Alert},
        {"help", Help},
        {"zoom_out", [](const Pen& pen) { Magnifier(pen, false); }},
        {"zoom_in", [](const Pen& pen) { Magnifier(pen, true); }},
        {"tick", Tick},
        {"score", Score},
        {"circle",
         [](const Pen& pen) {
           // This setting goes straight to the canvas rather than through the pen, so it is not
           // tied to a placement; it comes before the disc is added.
           pen.canvas.SetOutline(0);
           pen.Add(S::Circle({0, 0}, 0.96f), WHITE);
         }},
        {"jungle_thorns", Thorns},
        {"jungle_log", Log},
        {"jungle_snake", Snake},
        {"temple_pillar", Pillar},
        {"temple_idol", Idol},
        {"temple_block", TempleBlock},
        {"volcano_spike", VolcanoSpike},
        {"volcano_lava_rock", LavaRock},
        {"stone_boulder", Boulder},
        {"stone_shard", Shard},
        {"stone_wall", Wall},
        {"grass_bush", Bush},
        {"grass_fence", Fence},
        {"wooden_crate", Crate},
        {"wooden_barrel", Barrel},
        {"wooden_stakes", Stakes},
        {"upgrade_turn", Upgrade(TurnArrow)},
        {"upgrade_footing", Upgrade([](const Pen& pen) {
           Foot(pen, {0, 0}, Hex(0xd8b48a));
         })},
        {"upgrade_score", Upgrade(Score)},
        {"upgrade_hearts", Upgrade([](const Pen& pen) { Heart(pen, Hex(0xe0304a)); })},
        {"upgrade_cooldown", Upgrade(Clock)},
        {"upgrade_duration", Upgrade(Hourglass)},
        {"upgrade_slow", Upgrade(Snail)},
        {"cube", IsometricCube},
        {"arrow_up", Arrow},
        {"arrow_down", ArrowDown},
        {"tip_turn_cubes", TipTurnCubes},
        {"tip_shields_first", TipShieldsFirst},
        {"tip_magnet", TipMagnet},
        {"tip_artifacts", TipArtifacts},
        {"tip_dice", TipDice},
    };
    for (int face = 0; face < 6; ++face) {
      for (int frame = 0; frame < 4; ++frame) {
        // The pips and frame are captured by value because the loop variables are gone by the time
        // a recipe runs. For face 2 and frame 2 the entry is "die_3_turn2", with 3 pips turned by
        // 22.5 degrees.
        list.emplace_back(DIE_FACES[face][frame], [pips = face + 1, frame](const Pen& pen) {
          DieFace(pen, pips, DIE_FRAME_DEGREES[frame]);
        });
      }
    }
    return list;
  }();
  return book;
}

}  // namespace

// Compares names exactly, walking the table from the front.
bool SpriteBook::Has(std::string_view name) {
  for (const auto& [id, recipe] : Book()) {
    if (id == name) return true;
  }
  return false;
}

// Lists the names in the table's order, with the die's faces last. The list is made once and
// shared, so the reference stays valid for later calls.
const std::vector<std::string_view>& SpriteBook::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const auto& entry : Book()) list.push_back(entry.first);
    return list;
  }();
  return names;
}

// Paints the first entry with this name. An unknown name leaves the canvas untouched and reports
// nothing, so a caller that needs to know asks Has.
void SpriteBook::Paint(std::string_view name, SpriteCanvas& canvas) {
  for (const auto& [id, recipe] : Book()) {
    if (id == name) {
      // The pen starts with no offset and a scale of 1, so top-level shapes reach the canvas
      // unwrapped.
      recipe(Pen{canvas});
      return;
    }
  }
}

}  // namespace frontend
