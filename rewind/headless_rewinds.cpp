// The headless player's rewinds through the rewind history; see headless_rewinds.h.
#include "rewind/headless_rewinds.h"

#include <memory>


namespace zem {

// Sets an afterStep callback that records the steps in a rewind history and carries out the
// requested rewinds. Its state is shared with the callback and so outlives this call. Step 0 must
// come first, as it begins the history.
void addHeadlessRewinds(HeadlessOptions& options, std::vector<HeadlessRewind> rewinds, const RoomData& room,
                        RewindLimits limits) {
    struct State {
        explicit State(RewindLimits l) : history(l) {}
        RewindHistory history;
        RoomData room;
        std::vector<HeadlessRewind> rewinds;
        std::size_t next = 0;
    };
    auto state = std::make_shared<State>(limits);
    state->rewinds = std::move(rewinds);
    state->room = room;
    options.afterStep = [state](World& w, int step, std::int64_t& clockMs) {
        RewindHistory& h = state->history;
        if (step == 0) {
            h.begin(w, clockMs);
            return -1;
        }
        RewindEntry e;
        e.clockMs = clockMs;
        e.stepDelay = static_cast<std::int16_t>(w.game.stepDelay);
        e.heldKey = static_cast<std::uint8_t>(w.game.heldKey);
        h.record(w, e);
        // Only the next rewind is compared, so the list must be in the order in which its steps
        // are reached.
        if (state->next >= state->rewinds.size() || state->rewinds[state->next].after != step) return -1;
        // Used up even if refused below, so a repeated step does not rewind again.
        const HeadlessRewind r = state->rewinds[state->next++];
        if (r.to < h.earliest() || r.to >= step) return -1;
        // With after 50 and to 20 this goes back 30 steps.
        h.rewind(w, step - r.to, &state->room);  // drawn again as the game draws it, for a drawing host
        clockMs = h.clockAt(r.to);
        return r.to;
    };
}

}  // namespace zem
