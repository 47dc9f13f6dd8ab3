// Procedural frames. Everything is computed from fixed numbers and one
// seeded generator, so the output is the same on every build.
#include "drawing.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "script.h"

namespace picturegen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rng {
    std::uint32_t state;
    explicit Rng(std::uint32_t seed) : state(seed) {}
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double unit() { return static_cast<double>(next() & 0xffff) / 65536.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
};

// 4x4 ordered dither threshold in [0, 1).
double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

struct Vec3 {
    double x, y, z;
};

Vec3 rotateZ(Vec3 v, double a) {
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}
Vec3 rotateX(Vec3 v, double a) {
    return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 normalised(Vec3 v) {
    const double l = std::sqrt(dot(v, v));
    return {v.x / l, v.y / l, v.z / l};
}

const Vec3 kLight = normalised({-0.55, -0.7, 0.55});

int number(const std::string& s) { return std::stoi(s); }

// Direction of a sheet row: 1 left, 2 right, 3 up, 4 down.
struct Motion {
    int dx, dy;
};
Motion motionOfRow(int row) {
    switch (row) {
        case 1: return {-1, 0};
        case 2: return {1, 0};
        case 3: return {0, -1};
        default: return {0, 1};
    }
}

// ---------------------------------------------------------------- rocks

// A lumpy ball whose outline and pitted surface turn as it rolls. The pits
// form a set closed under half turns about all three axes, so four (or
// eight) steps of 45 (22.5) degrees bring it back to its first look.
Canvas rockFrame(const Script& s, int size, int row, double angle, int seed) {
    Canvas c(size, size);
    const double cx = size / 2.0 - 0.5, cy = size / 2.0 - 0.5 + 0.5;
    const double radius = size / 2.0 - 1.6;
    const bool roll = row <= 2;
    const double spin = roll ? (row == 1 ? -angle : angle) : 0.0;
    const double tumble = roll ? 0.0 : (row == 3 ? -angle : angle);
    Rng rng(static_cast<std::uint32_t>(seed));
    const double p2 = rng.range(0, kPi), p4 = rng.range(0, kPi), p6 = rng.range(0, kPi);
    std::vector<Vec3> pits;
    std::vector<double> pitSize;
    for (int i = 0; i < 3; ++i) {
        const Vec3 p = normalised({rng.range(-1, 1), rng.range(-1, 1), rng.range(-1, 1)});
        const double r = rng.range(0.16, 0.26) * (size == 24 ? 1.0 : 0.8);
        for (Vec3 q : {p, Vec3{-p.x, -p.y, p.z}, Vec3{p.x, -p.y, -p.z}, Vec3{-p.x, p.y, -p.z}}) {
            pits.push_back(q);
            pitSize.push_back(r);
        }
    }
    const std::array<int, 5> ramp = {s.colour("rock1"), s.colour("rock2"), s.colour("rock3"), s.colour("rock4"),
                                     s.colour("rock5")};
    auto edge = [&](double theta) {
        const double t = theta - spin;
        return radius * (1.0 + 0.045 * std::sin(2 * t + p2) + 0.035 * std::sin(4 * t + p4) + 0.03 * std::sin(6 * t + p6));
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double rEdge = edge(std::atan2(dy, dx));
            if (d > rEdge) continue;
            const double nx = dx / rEdge, ny = dy / rEdge;
            const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
            const Vec3 n{nx, ny, nz};
            double light = 0.25 + 0.75 * std::max(0.0, dot(n, kLight));
            // The pits live on the body: undo the body's turn to find them.
            const Vec3 body = rotateX(rotateZ(n, -spin), -tumble);
            for (std::size_t i = 0; i < pits.size(); ++i) {
                const double closeness = dot(body, pits[i]);
                const double cut = std::cos(pitSize[i]);
                if (closeness <= cut) continue;
                // A dent: its wall toward the light lies in shadow, the far
                // wall catches the light.
                const Vec3 centre = rotateZ(rotateX(pits[i], tumble), spin);
                const double side = (n.x - centre.x) * kLight.x + (n.y - centre.y) * kLight.y;
                if (closeness > (1 + 2 * cut) / 3) light -= 0.3;
                else light += side > 0 ? -0.45 : 0.2;
                break;
            }
            const double t = std::clamp(light, 0.0, 0.999) * 4.0 + (bayer(x, y) - 0.5) * 0.5;
            const int level = std::clamp(static_cast<int>(t + 0.5), 0, 4);
            c.set(x, y, ramp[static_cast<std::size_t>(level)]);
        }
    return outlined(c, s.colour("outline"));
}

void generateRock(Script& s, Picture& p, int seed) {
    const SlotLayout& l = p.layout;
    const double step = kPi / l.frames;  // half a turn per cycle
    for (int row = 1; row <= 4; ++row)
        for (int f = 1; f <= l.frames; ++f) p.frames[{row, f}] = rockFrame(s, l.width, row, step * (f - 1), seed);
}

// ---------------------------------------------------------------- iron

// A riveted block of dark iron, darker than the metal walls so that it reads
// as something that moves. Frame 1 is the block at rest; the later frames run
// a glint across the face in the direction of travel.
Canvas ironFrame(const Script& s, int size, int height, int row, int f, int frames) {
    Canvas c(size, height);
    const int outline = s.colour("outline");
    const int g1 = s.colour("grey1"), g2 = s.colour("grey2"), g3 = s.colour("grey3"), g4 = s.colour("grey4"),
              g5 = s.colour("grey5"), w = s.colour("white");
    const int inset = 1;  // room for the outline
    const int bevel = size == 24 ? 2 : 3;
    const int x0 = inset, y0 = inset, x1 = size - 1 - inset, y1 = height - 1 - inset;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int v = g3;
            const int fromLeft = x - x0, fromTop = y - y0, fromRight = x1 - x, fromBottom = y1 - y;
            if (fromTop < bevel && fromTop <= fromRight) v = g5;
            else if (fromLeft < bevel && fromLeft <= fromBottom) v = g4;
            else if (fromBottom < bevel) v = g1;
            else if (fromRight < bevel) v = g2;
            else if (((x + 2 * y) % 7) == 0) v = g2;  // cast-iron grain
            c.set(x, y, v);
        }
    // Rivets in the corners of the face.
    const int r = bevel + 1 + (size == 36);
    for (auto [rx, ry] : {std::pair{x0 + r, y0 + r}, {x1 - r, y0 + r}, {x0 + r, y1 - r}, {x1 - r, y1 - r}}) {
        if (ry <= y0 + bevel || ry >= y1 - bevel) continue;
        c.set(rx, ry, g5);
        c.set(rx + 1, ry, g4);
        c.set(rx, ry + 1, g4);
        c.set(rx + 1, ry + 1, g1);
    }
    // An embossed bar across the middle.
    if (height == size) {
        const int m0 = size / 2 - (size == 24 ? 2 : 3), m1 = size / 2 + (size == 24 ? 1 : 2);
        for (int x = x0 + bevel + 3; x <= x1 - bevel - 3; ++x) {
            c.set(x, m0, g5);
            for (int y = m0 + 1; y < m1; ++y) c.set(x, y, g4);
            c.set(x, m1, g1);
        }
    }
    if (f > 1) {
        // Glint: a diagonal band whose position runs with the motion.
        const Motion m = motionOfRow(row);
        const double t = static_cast<double>(f - 1) / frames;  // 0 < t < 1
        const double span = size + height;
        double centre = t * span;
        if (m.dx < 0 || m.dy < 0) centre = span - centre;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double along = m.dx != 0 ? x + (y - height / 2.0) * 0.5 + height / 2.0 : y + (x - size / 2.0) * 0.5 + size / 2.0;
                const double d = std::abs(along * span / (m.dx != 0 ? size + height / 2.0 : height + size / 2.0) - centre);
                const int v = c.at(x, y);
                if (d < 1.5) c.set(x, y, v == g1 || v == g2 ? g3 : (v == g3 ? g5 : w));
                else if (d < 3.5 && v == g3) c.set(x, y, g4);
            }
    }
    for (int x = x0; x <= x1; ++x) c.set(x, y1 + 1, outline);
    return outlined(c, outline);
}

void generateIron(Script& s, Picture& p) {
    const SlotLayout& l = p.layout;
    for (int row = 1; row <= 4; ++row)
        for (int f = 1; f <= l.frames; ++f) p.frames[{row, f}] = ironFrame(s, l.width, l.height, row, f, l.frames);
    if (l.row5Height > 0)
        for (int f = 1; f <= l.frames; ++f) p.frames[{5, f}] = ironFrame(s, l.width, l.row5Height, 4, 1, l.frames);
}

// ---------------------------------------------------------------- balloon

// A shiny balloon; its string trails behind the way it moves and sways
// from frame to frame.
Canvas balloonFrame(const Script& s, int row, int f) {
    Canvas c(24, 24);
    const Motion m = motionOfRow(row);
    const int bob = (f == 2 || f == 3) ? 1 : 0;
    const double cx = 11.5 - m.dx * 1.5, cy = 9.0 + bob + (m.dy > 0 ? 1 : 0);
    const double rx = 7.6, ry = 8.6;
    const std::array<int, 5> ramp = {s.colour("red0"), s.colour("red1"), s.colour("red2"), s.colour("red3"), s.colour("pink")};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const double ux = (x - cx) / rx, uy = (y - cy) / ry;
            double d = ux * ux + uy * uy;
            // Slightly narrower toward the knot.
            if (uy > 0) d = ux * ux * (1 + 0.35 * uy) + uy * uy;
            if (d > 1.0) continue;
            const double nz = std::sqrt(std::max(0.0, 1 - d));
            const double light = 0.2 + 0.8 * std::max(0.0, dot(normalised({ux, uy, nz}), kLight));
            const int level = std::clamp(static_cast<int>(light * 3.7), 0, 3);  // clean bands, no dither
            c.set(x, y, ramp[static_cast<std::size_t>(level)]);
        }
    // Highlight.
    const int hx = static_cast<int>(cx - 3.5), hy = static_cast<int>(cy - 4.5);
    for (auto [dx, dy] : {std::pair{0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0}})
        if (c.at(hx + dx, hy + dy) != kClear) c.set(hx + dx, hy + dy, ramp[4]);
    c.set(hx + 1, hy + 1, s.colour("white"));
    c = outlined(c, s.colour("outline"));
    // Knot and string.
    const int knotX = static_cast<int>(std::lround(cx)), knotY = static_cast<int>(std::lround(cy + ry)) + 1;
    const int string = s.colour("grey2");
    c.set(knotX, knotY - 1, ramp[0]);
    c.set(knotX - 1, knotY - 1, ramp[1]);
    c.set(knotX + 1, knotY - 1, ramp[1]);
    // Rising, the string hangs and sways; pushed sideways it trails behind;
    // pushed down it flutters in a wide curl.
    const double sway = m.dy > 0 ? 0.9 : 0.45;
    double sx = knotX;
    for (int y = knotY; y < 24; ++y) {
        const double phase = (y - knotY) * 0.9 + f * kPi / 2;
        sx += -m.dx * 0.55 + std::sin(phase) * sway;
        c.set(static_cast<int>(std::lround(sx)), y, string);
    }
    return c;
}

void generateBalloon(Script& s, Picture& p) {
    for (int row = 1; row <= 4; ++row)
        for (int f = 1; f <= 4; ++f) p.frames[{row, f}] = balloonFrame(s, row, f);
}

// ---------------------------------------------------------------- explosion

// Four stages of one blast, four frames each: a grey ball that flares up,
// the fireball, a ring of smoke puffs throwing debris, and the smoke
// thinning out.
Canvas explosionFrame(const Script& s, int stage, int f) {
    Canvas c(36, 36);
    const double cx = 17.5, cy = 17.5;
    const double t = (stage - 1) * 4 + (f - 1);  // 0..15
    const int fire[6] = {s.colour("white"), s.colour("gold2"), s.colour("gold"), s.colour("amber"), s.colour("orange"),
                         s.colour("red1")};
    const int smoke[5] = {s.colour("grey6"), s.colour("grey5"), s.colour("grey4"), s.colour("grey3"), s.colour("grey2")};
    Rng rng(1234 + static_cast<std::uint32_t>(t) * 17);
    // A ball with a wobbly rim; colourAt gets the distance from the centre (0..1).
    auto blob = [&](double bx, double by, double r, double wobble, auto colourAt) {
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x) {
                const double dx = x - bx, dy = y - by;
                const double w = 1 + wobble * std::sin(std::atan2(dy, dx) * 7 + t * 1.7);
                const double d = std::sqrt(dx * dx + dy * dy) / (r * w);
                if (d <= 1.0) c.set(x, y, colourAt(d, dx / r, dy / r));
            }
    };
    // A smoke puff lit from the top left, darker toward its lower right.
    auto puff = [&](double bx, double by, double r, int darken) {
        blob(bx, by, r, 0.0, [&](double d, double ux, double uy) {
            const double nz = std::sqrt(std::max(0.0, 1 - d * d));
            const double light = dot(normalised({ux, uy, nz + 0.01}), kLight);
            const int level = std::clamp(static_cast<int>((1 - light) * 3.2) + darken, 0, 4);
            return smoke[level];
        });
    };
    if (stage == 1) {
        // Grey ball growing, lit from inside.
        const double r = 5 + 2.4 * f;
        puff(cx, cy, r, f == 1 ? 1 : 0);
        if (f >= 2) blob(cx - 1, cy - 1, r * (0.15 + 0.1 * f), 0.1, [&](double d, double, double) { return fire[d < 0.5 ? 1 : 2]; });
    } else if (stage == 2) {
        // Fireball with flickering tongues.
        const double r = 13.0 + (f % 2) * 1.5;
        for (int ray = 0; ray < 9; ++ray) {
            const double a = ray * 2 * kPi / 9 + f * 0.33;
            const double len = r + 2 + rng.range(0, 3);
            for (double d = r * 0.6; d < len; d += 0.5)
                c.set(static_cast<int>(cx + d * std::cos(a)), static_cast<int>(cy + d * std::sin(a)), fire[3]);
        }
        blob(cx, cy, r, 0.12, [&](double d, double, double) {
            return fire[std::clamp(static_cast<int>(d * 5.2 + (f - 1) * 0.3), 0, 5)];
        });
    } else {
        // A ring of puffs that drifts outward, rising a little and fading.
        const int puffs = 7;
        const double spread = stage == 3 ? 7 + f * 1.4 : 12.5 + f * 0.9;
        const double size = stage == 3 ? 6.2 - f * 0.25 : 5.0 - f * 0.75;
        for (int i = 0; i < puffs; ++i) {
            const double a = i * 2 * kPi / puffs + 0.4;
            const double wobble = 1 + 0.12 * std::sin(i * 2.7);
            puff(cx + spread * std::cos(a), cy + spread * std::sin(a) - (stage - 3) * f, size * wobble,
                 stage == 4 ? 0 : 1);
        }
        if (stage == 3 && f <= 3) blob(cx, cy, 6.5 - f * 1.5, 0.15, [&](double d, double, double) { return fire[d < 0.5 ? 3 : 4]; });
        // Debris thrown outward on falling paths.
        Rng debris(555);
        const int pieces = stage == 3 ? 12 : 10 - 2 * f;
        for (int i = 0; i < pieces; ++i) {
            const double a = debris.range(0, 2 * kPi), v = debris.range(0.75, 1.0);
            const double steps = (stage - 3) * 4 + f;
            const double d = (8 + steps * 2.0) * v;
            const int bx = static_cast<int>(cx + d * std::cos(a));
            const int by = static_cast<int>(cy + d * std::sin(a) + steps * steps * 0.06);
            const int col = i % 3 == 0 ? s.colour("brown2") : (i % 3 == 1 ? s.colour("rock3") : s.colour("orange"));
            c.set(bx, by, col);
            c.set(bx + 1, by, col);
            c.set(bx, by + 1, s.colour("outline"));
            c.set(bx + 1, by + 1, s.colour("outline"));
        }
    }
    return c;
}

void generateExplosion(Script& s, Picture& p) {
    for (int row = 1; row <= 4; ++row)
        for (int f = 1; f <= 4; ++f) p.frames[{row, f}] = explosionFrame(s, row, f);
}

// ---------------------------------------------------------------- gradients

// Vertical bands of the listed colours, ordered-dithered where they meet.
void verticalGradient(Script& s, Picture& p, const std::vector<std::string>& args) {
    if (args.size() < 7) throw std::runtime_error("gradient X Y W H COLOUR COLOUR...");
    const int x0 = number(args[1]), y0 = number(args[2]), w = number(args[3]), h = number(args[4]);
    std::vector<int> colours;
    for (std::size_t i = 5; i < args.size(); ++i) colours.push_back(s.colour(args[i]));
    const double bands = static_cast<double>(colours.size() - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = (h > 1 ? static_cast<double>(y) / (h - 1) : 0) * bands;
            const int lo = std::min(static_cast<int>(t), static_cast<int>(colours.size()) - 2);
            const double frac = t - lo;
            p.canvas.set(x0 + x, y0 + y, colours[static_cast<std::size_t>(frac > bayer(x0 + x, y0 + y) ? lo + 1 : lo)]);
        }
}

// Twinkling stars scattered over a rectangle.
void stars(Script& s, Picture& p, const std::vector<std::string>& args) {
    if (args.size() < 7) throw std::runtime_error("stars X Y W H COUNT SEED");
    const int x0 = number(args[1]), y0 = number(args[2]), w = number(args[3]), h = number(args[4]);
    Rng rng(static_cast<std::uint32_t>(number(args[6])));
    const int bright = s.colour("white"), dim = s.colour("sky3"), mid = s.colour("blue3");
    for (int i = 0; i < number(args[5]); ++i) {
        const int x = x0 + static_cast<int>(rng.range(0, w)), y = y0 + static_cast<int>(rng.range(0, h));
        const int kind = static_cast<int>(rng.range(0, 10));
        if (kind < 6) p.canvas.set(x, y, dim);
        else if (kind < 9) p.canvas.set(x, y, mid);
        else {
            p.canvas.set(x, y, bright);
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) p.canvas.set(x + dx, y + dy, mid);
        }
    }
}

}  // namespace

void generate(Script& script, Picture& picture, const std::vector<std::string>& args) {
    const std::string& what = args[0];
    const bool needsSlots = what == "rock" || what == "iron" || what == "balloon" || what == "explosion";
    if (needsSlots && !picture.layout.active()) throw std::runtime_error("generate " + what + " needs slots first");
    if (what == "rock") generateRock(script, picture, args.size() > 1 ? number(args[1]) : 1);
    else if (what == "iron") generateIron(script, picture);
    else if (what == "balloon") generateBalloon(script, picture);
    else if (what == "explosion") generateExplosion(script, picture);
    else if (what == "gradient") verticalGradient(script, picture, args);
    else if (what == "stars") stars(script, picture, args);
    else throw std::runtime_error("unknown generator " + what);
}

}  // namespace picturegen
