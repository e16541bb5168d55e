/*
 * Runs one operation with an observer attached and turns what it reports into a list of readable
 * steps. ExplainSteps looks up the observed entry and gives it a sink that leads to Record, which
 * appends one ExplainedStep per event to the Explanation's own list, in the order of arrival. For
 * the two logarithms, MarkTheCheck then goes through the finished list and inserts what the
 * accuracy check decided. Steps are recognised by their names and shown values, so these strings
 * must match what the observed functions send. Fixed text takes its own way, because its result is
 * characters and not a real.
 */
#include "api/explain.hpp"

#include <algorithm>
#include <array>

#include "api/bridge.hpp"
#include "convert/number_to_text.hpp"
#include "convert/remainder.hpp"
#include "convert/text_to_number.hpp"
#include "decimal/divide.hpp"
#include "decimal/power.hpp"
#include "decimal/step_observer.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"

namespace decreal::api {

namespace {

std::string Shown(const DecReal& x) {
    const Real r = ToReal(x);
    // Only a canonical value is shown as a number. Other bytes appear in hex, high half first, so
    // that a bad digit stays visible: 0x4A gives "4A".
    if (r.CheckForm().ok()) return std::string(r.ToText().view());
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex = "bytes ";
    for (const std::uint8_t b : x.Bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 0x0F];
    }
    return hex;
}

// A working form's value at length L: its mantissa bytes 1 to L - 1 as digits.
std::string ShownWork(const WorkReal& w, int length) {
    std::string digits;
    // Byte 0 is left out, and the array's size bounds the loop as well as length does. A length of
    // 8 gives 7 bytes, which are 14 digits.
    for (int k = 1; k < length && k < static_cast<int>(w.Mantissa.size()); ++k) {
        const std::uint8_t b = w.Mantissa[static_cast<std::size_t>(k)];
        digits += static_cast<char>('0' + (b >> 4));
        digits += static_cast<char>('0' + (b & 0x0F));
    }
    const std::size_t first = digits.find_first_not_of('0');
    // Covers a mantissa of zeros and a length that leaves no digits. Zero is shown without a sign.
    if (first == std::string::npos) return "0";
    // The mantissa reads as 0.d1d2..., so the first digit stands one place lower, and one more for
    // each leading zero. Digits 0150 with exponent 3 have first = 1 and give 1, the exponent of
    // 15.
    long exponent = w.Exponent - static_cast<long>(first) - 1;  // of the first significant digit
    digits = digits.substr(first);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Makes a string of one minus sign or of none.
    std::string out(w.Sign == SignNegative ? 1 : 0, '-');
    const long count = static_cast<long>(digits.size());
    if (exponent >= -5 && exponent < 15) {
        // Plain, as the exact texts are written.
        if (exponent < 0) {
            // Digits 15 with exponent -5 get four zeros after the point: 0.000015.
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (exponent + 1 >= count) {
            // The digits end before the units place, or just at it, and zeros fill the gap: 15
            // with exponent 3 becomes 1500.
            out += digits;
            out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            // The point falls among the digits: 1234 with exponent 1 is cut after two digits and
            // gives 12.34.
            out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out.append(digits, static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    out += digits.front();
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    // to_string brings its own minus sign, so only the plus is added: 1.5E+20, but 1.5E-7.
    out += exponent > 0 ? "E+" : "E";
    out += std::to_string(exponent);
    return out;
}

// What the sink hears, as text.
void Record(void* context, const StepEvent& e) {
    // The context must be the step vector that ExplainSteps gave to the sink, as the cast cannot
    // check it.
    auto& steps = *static_cast<std::vector<ExplainedStep>*>(context);
    ExplainedStep s;
    s.What = e.What;
    s.Index = e.Index;
    s.Length = e.Length;
    // A negative Character marks an event that is not about reading text. Otherwise the character
    // is the whole result, and the operands are left out.
    if (e.Character >= 0) {
        const auto c = static_cast<unsigned char>(e.Character);
        // Printable ASCII is shown in quotes and other codes by number, so a line feed reads "byte
        // 10".
        s.Result = c == 0                  ? "the end of the text"
                   : c >= 0x20 && c < 0x7F ? std::string("'") + static_cast<char>(c) + "'"
                                           : "byte " + std::to_string(c);
        steps.push_back(std::move(s));
        return;
    }
    if (e.OnWorkForm) {
        s.Result = ShownWork(e.Work, e.Length);
        steps.push_back(std::move(s));
        return;
    }
    // The iteration's step tells its estimate alone; the operations of one operand are told it
    // twice.
    const std::string_view what = e.What;
    if (what != "step") s.A = Shown(e.A);
    // A new step name with one operand has to join this list, or its operand would be shown as
    // both A and B.
    if (what != "step" && what != "first estimate" && what != "negation" && what != "magnitude" && what != "small quotient" &&
        what != "square" && what != "reciprocal" && what != "rounded to an integer" && what != "truncation") {
        s.B = Shown(e.B);
    }
    s.Result = Shown(e.Result);
    steps.push_back(std::move(s));
}

using Observed = void (*)(const TrueOperands&, DecReal&, Status&, const StepSink&);

// The observed entry of each operation whose steps are recorded.
Observed ObservedEntry(Operation op) {
    using O = const TrueOperands&;
    // The lambdas capture nothing, so they convert to the plain function pointer, and each takes
    // from the operands only the fields its operation needs.
    switch (op) {
        case Operation::Sin: return [](O o, DecReal& r, Status& s, const StepSink& k) { DecSinSteps(ToDec(o.A), r, s, k); };
        case Operation::Arcsin: return [](O o, DecReal& r, Status& s, const StepSink& k) { DecArcsinSteps(ToDec(o.A), r, s, k); };
        case Operation::Sqrt: return [](O o, DecReal& r, Status& s, const StepSink& k) { DecSqrtSteps(ToDec(o.A), r, s, k); };
        case Operation::Exp: return [](O o, DecReal& r, Status& s, const StepSink& k) { DecExpSteps(ToDec(o.A), r, s, k); };
        case Operation::Ln: return [](O o, DecReal& r, Status& s, const StepSink& k) { DecLnSteps(ToDec(o.A), r, s, k); };
        case Operation::Log: return [](O o, DecReal& r, Status& s, const StepSink& k) { DecLogSteps(ToDec(o.A), r, s, k); };
        case Operation::Divide:
            return
                [](O o, DecReal& r, Status& s, const StepSink& k) { DecDivideSteps(DecLength, ToDec(o.A), ToDec(o.B), r, s, k); };
        case Operation::Remainder:
            return [](O o, DecReal& r, Status& s, const StepSink& k) { DecRemainderSteps(ToDec(o.A), ToDec(o.B), r, s, k); };
        case Operation::Power:
            return [](O o, DecReal& r, Status& s, const StepSink& k) {
                // Integer has to lie in the range of int16_t, as the cast keeps only 16 bits.
                DecPowerIntSteps(DecLength, ToDec(o.A), static_cast<std::int16_t>(o.Integer), r, s, k);
            };
        case Operation::FromText:
            return [](O o, DecReal& r, Status& s, const StepSink& k) {
                DecFromTextSteps({reinterpret_cast<const std::uint8_t*>(o.Text.data()), o.Text.size()}, r, s, k);
            };
        // Null tells ExplainSteps that there is nothing to observe. ToFixedText ends here too, but
        // it is dealt with before the pointer is tested.
        default: return nullptr;
    }
}

// The logarithm's check at full length, |1 - e^y / x| against 0.001, and what it decides.
void MarkTheCheck(std::vector<ExplainedStep>& steps) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // The check is known by its bound, compared as shown text: this relies on Shown writing
        // that value as 0.001 and not with an exponent.
        if (steps[k].What != "comparison" || steps[k].B != "0.001") continue;
        ExplainedStep check;
        check.What = "check";
        // A comparison result of 1 means that A is above the bound: 0.002 leads to a second run,
        // 0.0005 does not.
        check.Result = steps[k].Result == "1"
                           ? "|1 - e^y / x| = " + steps[k].A +
                                 " is above 0.001: the iteration runs again from the first estimate, five steps at full length"
                           : "|1 - e^y / x| = " + steps[k].A + " is within 0.001: the estimate stands";
        // Placed right after its comparison. The text was built beforehand, since inserting may
        // move the steps, and the return ends the loop over the changed list.
        steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(check));
        return;
    }
    // The exponential of the check left the range: no comparison, the iteration runs again.
    int seen = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // The fourth step is taken as the first of the second run, so the note goes in front of
        // it. With fewer than four steps nothing is inserted.
        if (steps[k].What == "step" && ++seen == 4) {
            ExplainedStep check;
            check.What = "check";
            check.Result =
                "e^y at full length left the range: the iteration runs again from the first estimate, five steps at full length";
            steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(k), std::move(check));
            return;
        }
    }
}

}  // namespace

Explanation ExplainSteps(Operation op, const TrueOperands& operands) {
    Explanation e;
    const Observed entry = ObservedEntry(op);
    if (op == Operation::ToFixedText) {
        // The text is the result: the characters written, up to the zero byte that ends them.
        e.Explained = true;
        // The sink keeps the address of e.Steps, so e must stay in place while the operation runs.
        const StepSink sink(Record, &e.Steps);
        std::array<std::uint8_t, FixedTextCapacity> text{};
        Status status;
        const TextVariant variant =
            operands.Style == FixedTextStyle::LeadingZero ? TextVariant::LeadingZero : TextVariant::NoLeadingZero;
        DecToTextSteps(ToDec(operands.A), operands.Decimals, operands.Width, text, variant, status, sink);
        e.Refused = status.Failed();
        // The array starts as zeros, so the search stops at the end of the text. After a failure
        // Text stays empty.
        if (!e.Refused) e.Text.assign(text.begin(), std::find(text.begin(), text.end(), std::uint8_t{0}));
        return e;
    }
    if (entry == nullptr) {
        // Returns before anything has run, so there are no steps and no result, only the reason.
        e.Why = "its steps are not observed";
        return e;
    }
    e.Explained = true;
    const StepSink sink(Record, &e.Steps);
    DecReal r{};
    Status status;
    entry(operands, r, status, sink);
    // Only Refused counts here, while the fixed text above takes any failure: an overflow leaves
    // this false.
    e.Refused = status.Has(Condition::Refused);
    // Must follow the operation, because it searches the complete list.
    if (op == Operation::Ln || op == Operation::Log) MarkTheCheck(e.Steps);
    // Set even after a refusal; r was initialised above, so its bytes are defined in that case
    // too.
    e.Result = ToReal(r);
    return e;
}

}  // namespace decreal::api
