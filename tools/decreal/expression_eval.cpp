/*
 * Computes an expression by walking its syntax tree with a stack of values and sending each
 * operation to the library through one session. Literals and kept names push a value; a row takes
 * its operands from the top of the stack and pushes its result. A request goes either through the
 * argument stack or, in direct mode, through host addresses and registers, and both ways end in an
 * Outcome. The first Outcome that is not ok stops the walk and becomes a failure tied to the
 * source range of its node. Nodes must therefore come operands first, and a sound tree leaves
 * exactly one value.
 */
#include "tools/decreal/expression_eval.hpp"

#include <decreal/decreal.hpp>

#include <exception>
#include <span>
#include <vector>

#include "host/function_table.hpp"
#include "tools/decreal/expression_names.hpp"

namespace decreal::tool {

namespace {

using host::AdapterKind;
using host::ResultCode;

// The longest source excerpt a failure message shows, counting the three dots that mark a cut.
constexpr std::size_t kShownSource = 60;

// The span borrows the string's bytes, so the string must outlive the use of the span.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

constexpr std::uint16_t CodeOf(ResultCode code) { return static_cast<std::uint16_t>(code); }

// One request's outcome: a value, or the result code (or the tool's reason) it failed with.
struct Outcome {
    Value Result;
    std::uint16_t Code = 0;
    std::string Reason;
    // Both parts must be clear: a reason with code 0 is the tool's own failure, and a code needs
    // no reason.
    bool ok() const { return Code == 0 && Reason.empty(); }
};

Outcome Failed(ResultCode code) { return {{}, CodeOf(code), {}}; }
// The reason must not be empty, or the outcome would count as a success.
Outcome Stopped(std::string reason) { return {{}, 0, std::move(reason)}; }
// For replies that are not ok. A set carry takes precedence over the reply's code and is reported
// as UnknownName.
Outcome Answered(Reply reply) { return {{}, reply.Carry ? CodeOf(ResultCode::UnknownName) : reply.Code, {}}; }

class Evaluator {
public:
    Evaluator(LibrarySession& session, RequestMode mode) : s_(session), mode_(mode) {}

    // Direct mode falls back to the stack for the rows without a usable direct form, so a caller
    // may pass any row of the table in either mode. The operands must match the row's arity, since
    // the direct path indexes them unchecked.
    Outcome Apply(int row, std::span<const Value> args) {
        if (mode_ == RequestMode::Direct && HasDirectForm(row)) return Direct(row, args);
        return Stack(row, args);
    }

private:
    Outcome Stack(int row, std::span<const Value> args) {
        // Operands left from an earlier request must not stand before this row's, which are pushed
        // first to last.
        s_.ClearArguments();
        for (const Value& a : args) {
            const bool pushed = a.Type == ValueType::Real      ? s_.PushReal(a.Real)
                                : a.Type == ValueType::Integer ? s_.PushInteger(a.Integer)
                                                               : s_.PushText(Bytes(a.Text));
            if (!pushed) return Stopped("the arguments do not fit the host's argument area");
        }
        const auto index = static_cast<std::size_t>(row);
        // Rows below NamedCount are called by name, the others by twice their row number: row 26,
        // ABS52, has code 52.
        const Reply reply = index < host::NamedCount ? s_.ByName(host::FunctionTable()[index].Name)
                                                     : s_.Stack(static_cast<std::uint8_t>(2 * row));
        if (!reply.ok()) return Answered(reply);
        const auto& d = s_.Delivered();
        Outcome out;
        switch (static_cast<platform::ValueType>(d.Type)) {
            case platform::ValueType::Real:
                // A real is taken only when it is present and exactly 8 bytes were copied;
                // otherwise the break leads to the refusal after the switch.
                if (!d.Present || d.Copied != 8) break;
                out.Result.Real = Real::FromBytes(std::span(d.Bytes).first<RealSize>());
                return out;
            case platform::ValueType::Integer:
                out.Result.Type = ValueType::Integer;
                out.Result.Integer = d.Value;
                // The 16 bits are the same either way; the flag makes 0xFFFF from TOWORD mean
                // 65535 and not -1.
                out.Result.Unsigned = row == row::ToWord;
                return out;
            case platform::ValueType::Text:
                out.Result.Type = ValueType::Text;
                // Only the copied bytes belong to the text; the buffer may be longer.
                out.Result.Text.assign(d.Bytes.begin(), d.Bytes.begin() + d.Copied);
                return out;
            default: break;
        }
        return Stopped("the library delivered no result the host can read");
    }

    // The host address of a real argument in slot `slot`; an integer is made a real first.
    Outcome PlaceReal(const Value& a, int slot, std::uint16_t& at) {
        if (a.Type == ValueType::Text) return Failed(ResultCode::ArgumentTypeError);
        Real x = a.Real;
        if (a.Type == ValueType::Integer) {
            // The odd code 2 * 23 + 1 = 47 is FROMINT's direct form, which takes the integer
            // itself and not an address.
            const Reply reply = s_.Direct(2 * row::FromInt + 1, a.Integer);
            if (!reply.ok()) return Answered(reply);
            x = s_.WrittenReal();
        }
        // The converted value gets a slot of its own, because converting a second operand is
        // another request with a written result of its own.
        at = s_.PutReal(x, slot);
        return {};
    }

    // An integer argument's 16 bits; a real is converted toward zero. Stack mode passes an
    // integer through a real and back, which refuses -32768: so does this.
    Outcome PlaceInteger(const Value& a, std::uint16_t& bits) {
        if (a.Type == ValueType::Text) return Failed(ResultCode::ArgumentTypeError);
        bits = a.Integer;
        if (a.Type == ValueType::Integer) return bits == 0x8000 ? Failed(ResultCode::FunctionError) : Outcome{};
        // Slot 1 is used because slot 0 already holds the power's base, whose address the caller
        // has yet to pass.
        const Reply reply = s_.Direct(2 * row::ToInt + 1, s_.PutReal(a.Real, 1));
        // Whatever code the conversion fails with, the caller sees FunctionError, as for -32768
        // above.
        if (!reply.ok()) return Failed(ResultCode::FunctionError);
        bits = s_.WrittenInteger();
        return {};
    }

    // Checks and places the operands by adapter kind, sends the odd code 2 * row + 1 (POW, row 30,
    // is 61), then reads the written result by the same kind. The two switches must agree with the
    // function table on what each kind takes and gives.
    Outcome Direct(int row, std::span<const Value> args) {
        const AdapterKind kind = host::FunctionTable()[static_cast<std::size_t>(row)].Adapter;
        // The first operand's address or, for an integer, its bits; bx holds the second operand's
        // address or, for the power, the exponent's bits.
        std::uint16_t dx = 0;
        std::uint16_t bx = 0;
        Outcome placed;
        switch (kind) {
            case AdapterKind::TextToReal:
            case AdapterKind::CharacterToReal:
                if (args[0].Type != ValueType::Text) return Failed(ResultCode::ArgumentFormError);
                dx = s_.PutText(Bytes(args[0].Text), 0);
                break;
            case AdapterKind::IntegerToReal:
                if (args[0].Type != ValueType::Integer) return Failed(ResultCode::ArgumentTypeError);
                // The bits go unchanged: FROMINT and FROMWORD differ only in how the library reads
                // them, 0xFFFF being -1 or 65535.
                dx = args[0].Integer;
                break;
            case AdapterKind::RealWithInteger:
                // A text exponent is refused before the base is placed, which may itself cost a
                // conversion request.
                if (args[1].Type == ValueType::Text) return Failed(ResultCode::ArgumentTypeError);
                if (placed = PlaceReal(args[0], 0, dx); placed.ok()) placed = PlaceInteger(args[1], bx);
                break;
            default:
                placed = PlaceReal(args[0], 0, dx);
                if (placed.ok() && args.size() > 1) placed = PlaceReal(args[1], 1, bx);
                break;
        }
        // An operand that could not be placed ends the request here, before dx and bx are used.
        if (!placed.ok()) return placed;
        const Reply reply = s_.Direct(static_cast<std::uint8_t>(2 * row + 1), dx, bx);
        if (!reply.ok()) return Answered(reply);
        Outcome out;
        switch (kind) {
            case AdapterKind::RealCompare:
            case AdapterKind::RealToInteger:
                out.Result.Type = ValueType::Integer;
                out.Result.Integer = s_.WrittenInteger();
                out.Result.Unsigned = row == row::ToWord;
                break;
            case AdapterKind::RealToCharacter: {
                const auto text = s_.WrittenText();
                out.Result.Type = ValueType::Text;
                out.Result.Text.assign(text.begin(), text.end());
                break;
            }
            // The kinds not listed above write a real, among them those that read a text.
            default: out.Result.Real = s_.WrittenReal(); break;
        }
        return out;
    }

    // Borrowed: the session must outlive the evaluator.
    LibrarySession& s_;
    RequestMode mode_;
};

// Whether a refused DIV or MOD was a division by zero: MOD divides by its second operand rounded
// to an integer.
bool DividesByZero(int row, std::span<const Value> args) {
    if ((row != row::Divide && row != row::Remainder) || args.size() != 2) return false;
    const Value& divisor = args[1];
    if (divisor.Type == ValueType::Integer) return divisor.Integer == 0;
    if (divisor.Type != ValueType::Real) return false;
    // The rounding matters for MOD: in 7 MOD 0.4 the divisor becomes 0, while 7 / 0.4 divides by
    // 0.4 itself. A rounding that fails counts as not zero.
    const Result<Real> used = row == row::Remainder ? Round(divisor.Real) : Result<Real>(divisor.Real);
    return used.ok() && used.value() == Real();
}

}  // namespace

// The row must lie within the function table; the index is not checked.
bool HasDirectForm(int row) {
    const AdapterKind kind = host::FunctionTable()[static_cast<std::size_t>(row)].Adapter;
    return kind != AdapterKind::RealToText && kind != AdapterKind::ArgumentWordToReal;
}

// A real with a fraction, which the power's integer argument would lose.
bool HasFraction(const Value& v) {
    if (v.Type != ValueType::Real) return false;
    const Real x = v.Real;
    // A truncation that fails counts as a fraction, so the power is then refused too.
    const Result<Real> whole = Trunc(x);
    return !whole.ok() || whole.value() != x;
}

// For 2 + 3 * 4 the nodes run 2, 3, 4, MUL, ADD, and the stack goes from 2 3 4 to 2 12 to 14.
Evaluation Evaluate(LibrarySession& session, const SyntaxTree& tree, RequestMode mode, const KeptValues& kept) {
    Evaluation result;
    Evaluator evaluator(session, mode);
    std::vector<Value> values;
    // Each node adds at most one value, so the stack never outgrows the number of nodes.
    values.reserve(tree.Nodes.size());
    for (const Node& node : tree.Nodes) {
        Outcome out;
        // Stays 0 for literals and names, which take nothing off the stack.
        std::size_t arity = 0;
        try {
            switch (node.Kind) {
                case NodeKind::Integer:
                    out.Result.Type = ValueType::Integer;
                    out.Result.Integer = node.Integer;
                    break;
                case NodeKind::Text:
                    out.Result.Type = ValueType::Text;
                    out.Result.Text = node.Text;
                    break;
                case NodeKind::Real: {
                    Value text;
                    text.Type = ValueType::Text;
                    text.Text = node.Text;
                    // The literal's text goes to the library's own TONUM, so a literal can fail
                    // like any other request.
                    out = evaluator.Apply(row::TextToNumber, std::span(&text, 1));
                    break;
                }
                case NodeKind::Name:
                    if (const auto it = kept.find(node.Text); it != kept.end()) {
                        out.Result = it->second;
                    } else {
                        out = Stopped(node.Text == "ANS" ? "ans holds the last result, and there is none yet"
                                                         : "no value has this name: give it one with NAME = EXPRESSION");
                    }
                    break;
                case NodeKind::Row:
                    arity = host::FunctionTable()[static_cast<std::size_t>(node.Row)].Arity;
                    if (arity > values.size()) {
                        out = Stopped("a malformed syntax tree");
                        break;
                    }
                    // The exponent is the last operand, so it is on top of the stack.
                    if (node.Row == row::Power && HasFraction(values.back())) {
                        out = Stopped("the power takes an integer exponent; for a real power y of x write EXP(y * LN(x))");
                        break;
                    }
                    out = evaluator.Apply(node.Row, std::span(values).last(arity));
                    // The operands are still on the stack here, which lets the cause be looked up
                    // after the refusal. The reason is added beside the code and does not replace
                    // it.
                    if (out.Code == CodeOf(ResultCode::FunctionError) && DividesByZero(node.Row, std::span(values).last(arity))) {
                        out.Reason = "division by zero";
                    }
                    break;
            }
        } catch (const std::exception& e) {
            // An exception becomes a failure of the current node, so the message can still show
            // the part of the source that caused it.
            out = Stopped(std::string("the simulated machine stopped: ") + e.what());
        }
        if (!out.ok()) {
            result.Failure = EvalFailure{node.Begin, node.End, out.Code, std::move(out.Reason)};
            return result;
        }
        // The operands are dropped only after success, and the result, held apart in out, takes
        // their place.
        values.resize(values.size() - arity);
        values.push_back(std::move(out.Result));
    }
    // An empty tree, or one that leaves operands unused, ends here.
    if (values.size() != 1) {
        result.Failure = EvalFailure{0, 0, 0, "a malformed syntax tree"};
        return result;
    }
    result.Result = std::move(values.front());
    return result;
}

std::string DescribeFailure(std::string_view source, const EvalFailure& failure) {
    const std::size_t begin = std::min(failure.Begin, source.size());
    // Both ends are clamped to the source, and an end before the beginning gives an empty excerpt
    // instead of a wrapped length.
    std::string shown(source.substr(begin, std::min(failure.End, source.size()) - std::min(failure.End, begin)));
    if (shown.size() > kShownSource) shown = shown.substr(0, kShownSource - 3) + "...";
    std::string out = shown.empty() ? std::string() : shown + ": ";
    // Code 0 leaves only the reason. With a code, a failure over all of 1 / 0 reads "1 / 0:
    // FunctionError (15): division by zero".
    if (failure.Code == 0) return out + failure.Reason;
    const std::string_view name = ResultCodeName(failure.Code);
    return out + (name.empty() ? "result code" : std::string(name)) + " (" + std::to_string(failure.Code) + ")" +
           (failure.Reason.empty() ? "" : ": " + failure.Reason);
}

}  // namespace decreal::tool
