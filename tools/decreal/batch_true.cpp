/*
 * Adds the true-value columns to a batch result: the true value, the error in units, the relative
 * error and a word for the rounding. AppendTrueColumns, which RunBatch installs in the session,
 * maps the batch operation and its arguments to TrueOperands, asks TrueValue and formats the
 * report.
 */
#include "tools/decreal/batch_true.hpp"

#include <decreal/true_value.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace decreal::tool {

namespace {

Real RealOf(const batch::Arg& a) { return Real::FromBytes(a.Real.Bytes); }

// A view of the argument's own bytes, valid only while the argument lives.
std::string_view TextOf(const batch::Arg& a) { return {reinterpret_cast<const char*>(a.Text.data()), a.Text.size()}; }

// Writes its own leading space. NaN becomes a dash, and zero is printed without the sign that
// other values carry.
void AppendFigure(std::string& out, double x) {
    if (std::isnan(x)) {
        out += " -";
        return;
    }
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), x == 0 ? " 0" : " %+.6G", x);
    out += text.data();
}

// One word for where the result stands.
std::string_view Word(const TrueReport& r) {
    const std::string_view rounding = DescribeRounding(r);
    if (rounding == "correctly rounded") return "rounded";
    if (rounding == "correctly rounded and truncated") return "rounded+truncated";
    return rounding.empty() ? "-" : rounding;
}

}  // namespace

bool AppendTrueColumns(const batch::Session& session, const batch::Operation& op, std::span<const batch::Arg> args,
                       std::string& out, const char*& error) {
    const std::optional<Operation> which = OperationNamed(op.Name);
    // The count is checked here because the cases below index args without looking.
    if (!which || args.size() != static_cast<std::size_t>(op.Arity)) {
        error = "this operation has no true value";
        return false;
    }
    // At a shorter length these three are refused, as the true value is compared at full length.
    if (session.Length != batch::MaxLength && (op.Name == "mul" || op.Name == "div" || op.Name == "pow")) {
        error = "true values compare results at the full length 8";
        return false;
    }
    TrueOperands o;
    switch (KindsOf(*which)) {
        // Takes the second operand, then falls through for the first.
        case OperandKinds::TwoReals: o.B = RealOf(args[1]); [[fallthrough]];
        case OperandKinds::OneReal: o.A = RealOf(args[0]); break;
        case OperandKinds::RealAndInteger:
            o.A = RealOf(args[0]);
            o.Integer = args[1].Integer;
            break;
        case OperandKinds::Integer: o.Integer = args[0].Integer; break;
        case OperandKinds::Text: o.Text = TextOf(args[0]); break;
        case OperandKinds::RealAndCounts:
            // totext X D W VARIANT
            o.A = RealOf(args[0]);
            o.Decimals = args[1].Integer;
            o.Width = args[2].Integer;
            o.Style = args[3].Integer == 1 ? FixedTextStyle::LeadingZero : FixedTextStyle::NoLeadingZero;
            break;
    }
    const TrueReport r = TrueValue(*which, o);
    // Four dashes keep the column count the same. This is a normal answer, so it returns true and
    // leaves error alone.
    if (!r.Defined) {
        out += " - - - -";
        return true;
    }
    out += ' ';
    out += r.True;
    AppendFigure(out, r.Units);
    AppendFigure(out, r.Relative);
    out += ' ';
    out += Word(r);
    return true;
}

}  // namespace decreal::tool
