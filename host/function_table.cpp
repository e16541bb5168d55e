#include "host/function_table.hpp"

#include <algorithm>

#include "convert/integer.hpp"
#include "convert/number_to_text.hpp"
#include "convert/text_to_number.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "decimal/remainder.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"

namespace decreal::host {

namespace {

// Operations on the arithmetic's working length 8 everywhere the table calls them.
constexpr int kLength = DecLength;

Status Abs(Operands& o) { return DecAbs(o.Argument[0], o.Result); }
Status Exp(Operands& o) { return DecExp(o.Work, o.Argument[0], o.Result); }
Status Log(Operands& o) { return DecLog(o.Work, o.Argument[0], o.Result); }
Status Ln(Operands& o) { return DecLn(o.Work, o.Argument[0], o.Result); }
Status Max(Operands& o) { return DecMax(o.Argument[0], o.Argument[1], o.Result); }
Status Min(Operands& o) { return DecMin(o.Argument[0], o.Argument[1], o.Result); }
Status Random(Operands& o) { return DecRandom(o.Work, o.Random, o.Argument[0], o.Result); }
Status Sqrt(Operands& o) { return DecSqrt(o.Work, o.Argument[0], o.Result); }
Status Trunc(Operands& o) { return DecTrunc(o.Work, o.Argument[0], o.Result); }
Status Sin(Operands& o) { return DecSin(o.Work, o.Argument[0], o.Result); }
Status Arcsin(Operands& o) { return DecArcsin(o.Work, o.Argument[0], o.Result); }
Status FromText(Operands& o) { return DecFromText(o.Work, o.Text, o.Result); }
Status ToTextLeadingZero(Operands& o) {
    return DecToText(o.Work, o.Argument[0], o.Decimals, o.Digits, o.Out, TextVariant::LeadingZero);
}
Status ToTextNoLeadingZero(Operands& o) {
    return DecToText(o.Work, o.Argument[0], o.Decimals, o.Digits, o.Out, TextVariant::NoLeadingZero);
}
Status Add(Operands& o) { return DecAdd(o.Work, o.Argument[0], o.Argument[1], o.Result); }
Status Compare(Operands& o) {
    o.Integer = static_cast<std::uint16_t>(DecCompare(o.Argument[0], o.Argument[1]));
    return Status::Ok;
}
Status Divide(Operands& o) { return DecDivide(o.Work, kLength, o.Argument[0], o.Argument[1], o.Result); }
Status Remainder(Operands& o) { return DecRemainder(o.Work, o.Argument[0], o.Argument[1], o.Result); }
Status Multiply(Operands& o) { return DecMultiply(o.Work, kLength, o.Argument[0], o.Argument[1], o.Result); }
Status Negate(Operands& o) { return DecNegate(o.Argument[0], o.Result); }
Status Copy(Operands& o) { return DecCopy(o.Argument[0], o.Result); }
Status Subtract(Operands& o) { return DecSubtract(o.Work, o.Argument[0], o.Argument[1], o.Result); }
Status ToWord(Operands& o) { return DecToWord(o.Work, o.Argument[0], o.Integer); }
Status ToInt(Operands& o) {
    std::int16_t value = 0;
    const Status status = DecToInt(o.Work, o.Argument[0], value);
    if (status == Status::Ok) o.Integer = static_cast<std::uint16_t>(value);
    return status;
}
Status FromInt(Operands& o) {
    DecFromInt(o.Work, static_cast<std::int16_t>(o.Integer), o.Result);
    return Status::Ok;
}
Status FromWord(Operands& o) {
    DecFromWord(o.Work, o.Integer, o.Result);
    return Status::Ok;
}
Status PowerInt(Operands& o) { return DecPowerInt(o.Work, o.Argument[0], static_cast<std::int16_t>(o.Integer), o.Result, kLength); }

using enum AdapterKind;

constexpr std::array<FunctionEntry, FunctionCount> kTable{{
    {"ABS", RealFunction, Abs, 1},
    {"EXP", RealFunction, Exp, 1},
    {"LOG", RealFunction, Log, 1},
    {"LN", RealFunction, Ln, 1},
    {"MAX", RealFunction, Max, 2},
    {"MIN", RealFunction, Min, 2},
    {"RAND", RealFunction, Random, 1},
    {"SQRT", RealFunction, Sqrt, 1},
    {"TRUNC", RealFunction, Trunc, 1},
    {"SIN", RealFunction, Sin, 1},
    {"ARCSIN", RealFunction, Arcsin, 1},
    {"TONUM", TextToReal, FromText, 1},
    {"TOSTR", RealToText, ToTextLeadingZero, 3},
    {"", RealFunction, Add, 2},
    {"", RealCompare, Compare, 2},
    {"", RealFunction, Divide, 2},
    {"", RealFunction, Remainder, 2},
    {"", RealFunction, Multiply, 2},
    {"", RealFunction, Negate, 1},
    {"", RealFunction, Copy, 1},
    {"", RealFunction, Subtract, 2},
    {"", RealToInteger, ToWord, 1},
    {"", RealToInteger, ToInt, 1},
    {"", IntegerToReal, FromInt, 1},
    {"", IntegerToReal, FromWord, 1},
    {"", RealToText, ToTextNoLeadingZero, 3},
    {"", RealFunction, Abs, 1},
    {"", RealToCharacter, ToWord, 1},
    {"", ArgumentWordToReal, FromWord, 1},
    {"", CharacterToReal, FromWord, 1},
    {"", RealWithInteger, PowerInt, 2},
}};

static_assert(std::all_of(kTable.begin(), kTable.begin() + NamedCount, [](const FunctionEntry& e) { return !e.Name.empty(); }));
static_assert(kTable[NamedCount].Name.empty());

}  // namespace

std::span<const FunctionEntry, FunctionCount> FunctionTable() { return kTable; }

const FunctionEntry* FindEntryByName(std::span<const std::uint8_t, 9> name) {
    for (const FunctionEntry& entry : kTable) {
        if (entry.Name.empty()) break;
        const std::size_t length = entry.Name.size();
        if (length < name.size() && name[length] == 0 &&
            std::equal(entry.Name.begin(), entry.Name.end(), name.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
            return &entry;
        }
    }
    return nullptr;
}

int EntryIndex(const FunctionEntry& entry) { return static_cast<int>(&entry - kTable.data()); }

}  // namespace decreal::host
