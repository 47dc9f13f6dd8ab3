// Golden replays: how every stored solution of a room file plays, step by
// step, kept as text so that a change in the rules that alters a replay is
// caught at its first differing step.
//
// One line per room with a stored solution:
//   room N check=HHHHHHHH solution=LEN:HHHHHHHHHHHHHHHH steps=S final=H16 marks=MMMM... name="..."
// A mark is four hex digits per step: two for the objects (every field of
// every object), one for the grid, one for the rest (rules state, room
// points, carried items, the recorder's position, the entry taken and the
// sounds of the step). Nothing in it only restates the stored solution (its
// length is the solution= field's), so a changed solution is named at the
// first step that plays differently. final hashes the full state after
// every step, so a difference that every mark misses by chance is still
// found.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zem {
struct World;
}

namespace zem::rooms {

struct GoldenRoom {
    int number = 0;
    std::string name;
    std::uint32_t check = 0;
    int solutionLength = 0;
    std::uint64_t solutionHash = 0;
    bool playable = true;
    int steps = 0;
    std::uint64_t finalHash = 0;
    std::string marks;  // four hex digits per step
};

// The state marks of a replay, fed one step at a time.
class GoldenRecorder {
public:
    // After each step; traceLine is that step's trace (for its command and sounds).
    void step(const World& w, std::string_view traceLine);
    int steps() const { return steps_; }
    std::uint64_t finalHash() const { return final_; }
    const std::string& marks() const { return marks_; }

private:
    int steps_ = 0;
    std::uint64_t final_ = 0xcbf29ce484222325ull;
    std::string marks_;
};

std::uint64_t goldenBytesHash(const std::uint8_t* data, std::size_t size);

std::string formatGoldenRoom(const GoldenRoom& room);
// Every room of a golden file's text; false with a message naming the line.
bool parseGolden(std::string_view text, std::map<int, GoldenRoom>& rooms, std::string& message);

// Which part of the state differs between two marks of one step.
std::string markDifference(std::string_view golden, std::string_view now);

// What differs between a room as recorded and as it plays now, one sentence
// each, after the room's label ('room 3 "Iron Bridge": '). Empty when the two
// agree.
std::vector<std::string> compareGoldenRoom(const GoldenRoom& golden, const GoldenRoom& now);

}  // namespace zem::rooms
