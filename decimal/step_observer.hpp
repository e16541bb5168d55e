#pragma once
// Watching an algorithm step by step, as `decreal explain` shows it. An algorithm's entry
// "...Steps" runs the literal path and tells a StepSink of each step; the entries the library
// runs take none, so nothing of this is compiled into them (the observers they are built with
// do nothing and compile away).

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "decimal/dec_real.hpp"

namespace decreal {

// One step: what it was, where in its loop, at which working length, on what and giving what.
struct StepEvent {
    const char* What = "";  // "sum", "product", ... for an operation; "estimate", "step", "check", ... for the algorithm's own
    int Index = -1;         // the step's number in its loop; -1 outside one. For "check": 1 when it re-runs
    int Length = 0;         // the working length in bytes, 0 where the step has none
    DecReal A{};
    DecReal B{};
    DecReal Result{};
    // For a step on the working form: its value (mantissa bytes 1 to Length - 1), in place of A,
    // B and Result.
    bool OnWorkForm = false;
    WorkReal Work{};
    // For a step that reads or writes a character of a text: its byte (0 for the text's end); -1
    // for any other step.
    int Character = -1;
};

// A character read or written at position `index` of a text.
inline StepEvent CharacterStep(const char* what, std::size_t index, std::uint8_t c) {
    StepEvent e;
    e.What = what;
    e.Index = static_cast<int>(index);
    e.Character = c;
    return e;
}

// Where the steps go: a function and its context (no heap, no virtual call on any path the
// library runs). Also an observer of the literal arithmetic: every operation is a step.
class StepSink {
public:
    using Emit = void (*)(void* context, const StepEvent& event);
    constexpr StepSink(Emit emit, void* context) : emit_(emit), context_(context) {}
    void operator()(const StepEvent& event) const { emit_(context_, event); }
    void Step(const char* name, const DecReal& a, const DecReal& b, const DecReal& r, int length) const {
        (*this)({name, -1, length, a, b, r, false, {}});
    }

private:
    Emit emit_;
    void* context_;
};

// The sink of the entries the library runs: it hears nothing.
struct NoSteps {
    constexpr void operator()(const StepEvent& /*event*/) const {}
};

// Whether a sink hears anything: the steps told to one that does not are not even formed.
template <typename Sink>
inline constexpr bool Observes = !std::is_same_v<Sink, NoSteps>;

// A step on the working form at length L.
inline StepEvent WorkStep(const char* what, int index, int length, const WorkReal& value) {
    StepEvent e;
    e.What = what;
    e.Index = index;
    e.Length = length;
    e.OnWorkForm = true;
    e.Work = value;
    return e;
}

}  // namespace decreal
