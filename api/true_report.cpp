// What the reports of true values have in common, with MPFR or without it: the operations by
// name and what each takes, the forms of the call, the words for the rounding.

#include <decreal/true_value.hpp>

#include <array>

namespace decreal {

namespace {

struct OperationInfo {
    std::string_view Name;
    OperandKinds Kinds;
};

// The position of an entry is the numeric value of its Operation, so the order here must follow
// the enum: entry 0 is "add", entry 28 "totext".
constexpr std::array<OperationInfo, 29> Infos{{
    {"add", OperandKinds::TwoReals},    {"sub", OperandKinds::TwoReals},         {"mul", OperandKinds::TwoReals},
    {"div", OperandKinds::TwoReals},    {"rem", OperandKinds::TwoReals},         {"max", OperandKinds::TwoReals},
    {"min", OperandKinds::TwoReals},    {"cmp", OperandKinds::TwoReals},         {"neg", OperandKinds::OneReal},
    {"abs", OperandKinds::OneReal},     {"copy", OperandKinds::OneReal},         {"trunc", OperandKinds::OneReal},
    {"round", OperandKinds::OneReal},   {"toint", OperandKinds::OneReal},        {"toword", OperandKinds::OneReal},
    {"tochar", OperandKinds::OneReal},  {"rand", OperandKinds::OneReal},         {"sqrt", OperandKinds::OneReal},
    {"exp", OperandKinds::OneReal},     {"ln", OperandKinds::OneReal},           {"log", OperandKinds::OneReal},
    {"sin", OperandKinds::OneReal},     {"arcsin", OperandKinds::OneReal},       {"pow", OperandKinds::RealAndInteger},
    {"fromint", OperandKinds::Integer}, {"fromword", OperandKinds::Integer},     {"tonum", OperandKinds::Text},
    {"fromchar", OperandKinds::Text},   {"totext", OperandKinds::RealAndCounts},
}};
// Ties the table's length to the last enumerator, so adding an operation on one side alone stops
// the build. It checks the count, not the order: two swapped entries would still compile.
static_assert(Infos.size() == static_cast<std::size_t>(Operation::ToFixedText) + 1);

const OperationInfo& InfoOf(Operation op) { return Infos[static_cast<std::size_t>(op)]; }

}  // namespace

OperandKinds KindsOf(Operation op) noexcept { return InfoOf(op).Kinds; }
std::string_view Name(Operation op) noexcept { return InfoOf(op).Name; }

// The inverse of Name: an exact, case-sensitive match whose index is cast back to the enum. An
// unknown name gives nullopt.
std::optional<Operation> OperationNamed(std::string_view name) noexcept {
    for (std::size_t k = 0; k < Infos.size(); ++k) {
        if (Infos[k].Name == name) return static_cast<Operation>(k);
    }
    return std::nullopt;
}

// A shorthand for operations on one real. The other operands keep the defaults of TrueOperands.
TrueReport TrueValue(Operation op, const Real& a) {
    TrueOperands operands;
    operands.A = a;
    return TrueValue(op, operands);
}

TrueReport TrueValue(Operation op, const Real& a, const Real& b) {
    TrueOperands operands;
    operands.A = a;
    operands.B = b;
    return TrueValue(op, operands);
}

// Empty when there is no true value or no library result to judge.
std::string_view DescribeRounding(const TrueReport& r) noexcept {
    if (!r.Defined || r.Legacy.empty()) return "";
    // Tested first, since an exact result also equals both roundings. Both flags hold for an
    // inexact result when rounding to nearest does not go up, as with 0.12 for 0.123 at two
    // places.
    if (r.IsExact) return "exact";
    if (r.IsCorrectlyRounded && r.IsTruncated) return "correctly rounded and truncated";
    if (r.IsCorrectlyRounded) return "correctly rounded";
    if (r.IsTruncated) return "truncated";
    return "neither";
}

}  // namespace decreal
