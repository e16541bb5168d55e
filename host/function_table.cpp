/*
 * Binds each function number to its name, adapter kind, operation and argument count. The small
 * wrappers give differently shaped arithmetic and conversion routines one signature: inputs and
 * outputs in an Operands, failure in a Status. Requests reach a row by its position or, for the
 * leading named rows, through FindEntryByName; the adapter then calls the wrapper by way of
 * Implement. Because positions serve as request codes, the order of the table is part of the host
 * interface.
 */
#include "host/function_table.hpp"

#include <algorithm>

#include "convert/integer.hpp"
#include "convert/number_to_text.hpp"
#include "convert/remainder.hpp"
#include "convert/text_to_number.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"

namespace decreal::host {

namespace {

// Operations on the arithmetic's working length 8 everywhere the table calls them.
constexpr int Length = DecLength;

// Wrappers that leave the Status unnamed cannot report a failure, and adapters such as RealCompare
// rely on that when they drop the result code.
void Abs(Operands& o, Status&) { DecAbs(o.Argument[0], o.Result); }
void Exp(Operands& o, Status& s) { DecExp(o.Argument[0], o.Result, s); }
void Log(Operands& o, Status& s) { DecLog(o.Argument[0], o.Result, s); }
void Ln(Operands& o, Status& s) { DecLn(o.Argument[0], o.Result, s); }
void Max(Operands& o, Status&) { DecMax(o.Argument[0], o.Argument[1], o.Result); }
void Min(Operands& o, Status&) { DecMin(o.Argument[0], o.Argument[1], o.Result); }
// The one row that uses the random state which MakeOperands puts into the operands.
void Random(Operands& o, Status& s) { DecRandom(o.Random, o.Argument[0], o.Result, s); }
void Sqrt(Operands& o, Status& s) { DecSqrt(o.Argument[0], o.Result, s); }
void Trunc(Operands& o, Status& s) { DecTrunc(o.Argument[0], o.Result, s); }
void Sin(Operands& o, Status& s) { DecSin(o.Argument[0], o.Result, s); }
void Arcsin(Operands& o, Status& s) { DecArcsin(o.Argument[0], o.Result, s); }
void FromText(Operands& o, Status& s) { DecFromText(o.Text, o.Result, s); }
// Decimals and Digits must already be checked against the size of Out, which RealToText does
// before it calls this.
void ToTextLeadingZero(Operands& o, Status& s) {
    DecToText(o.Argument[0], o.Decimals, o.Digits, o.Out, TextVariant::LeadingZero, s);
}
void ToTextNoLeadingZero(Operands& o, Status& s) {
    DecToText(o.Argument[0], o.Decimals, o.Digits, o.Out, TextVariant::NoLeadingZero, s);
}
void Add(Operands& o, Status& s) { DecAdd(o.Argument[0], o.Argument[1], o.Result, s); }
// The signed outcome is stored as a word, so -1 becomes 0xFFFF.
void Compare(Operands& o, Status&) { o.Integer = static_cast<std::uint16_t>(DecCompare(o.Argument[0], o.Argument[1])); }
void Divide(Operands& o, Status& s) { DecDivide(Length, o.Argument[0], o.Argument[1], o.Result, s); }
void Remainder(Operands& o, Status& s) { DecRemainder(o.Argument[0], o.Argument[1], o.Result, s); }
void Multiply(Operands& o, Status& s) { DecMultiply(Length, o.Argument[0], o.Argument[1], o.Result, s); }
void Negate(Operands& o, Status&) { DecNegate(o.Argument[0], o.Result); }
void Copy(Operands& o, Status&) { DecCopy(o.Argument[0], o.Result); }
void Subtract(Operands& o, Status& s) { DecSubtract(o.Argument[0], o.Argument[1], o.Result, s); }
void ToWord(Operands& o, Status& s) { DecToWord(o.Argument[0], o.Integer, s); }
// Converts into a local value with its own status, so a failure leaves o.Integer untouched; the
// status is then merged into the caller's.
void ToInt(Operands& o, Status& s) {
    std::int16_t value = 0;
    Status integer;
    DecToInt(o.Argument[0], value, integer);
    if (!integer.Failed()) o.Integer = static_cast<std::uint16_t>(value);
    s |= integer;
}
// FromInt and FromWord read the same word differently: 0x8000 is -32768 here and 32768 in
// FromWord.
void FromInt(Operands& o, Status&) { DecFromInt(static_cast<std::int16_t>(o.Integer), o.Result); }
void FromWord(Operands& o, Status&) { DecFromWord(o.Integer, o.Result); }
void PowerInt(Operands& o, Status& s) { DecPowerInt(Length, o.Argument[0], static_cast<std::int16_t>(o.Integer), o.Result, s); }

using enum AdapterKind;

// A row's position is its request code divided by two, so inserting or moving a row changes the
// codes of those after it. The adapters also depend on TRUNC staying in row 8, because they test
// for code 16. The last column is the count a stack request must supply; for the text rows it
// covers number, width and decimals.
constexpr std::array<FunctionEntry, FunctionCount> Table{{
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

// Together these two checks pin the named rows to an unbroken run at the front with NamedCount as
// its exact length. FindEntryByName needs this, since it stops at the first empty name and would
// miss a named row behind it.
static_assert(std::all_of(Table.begin(), Table.begin() + NamedCount, [](const FunctionEntry& e) { return !e.Name.empty(); }));
static_assert(Table[NamedCount].Name.empty());

}  // namespace

std::span<const FunctionEntry, FunctionCount> FunctionTable() { return Table; }

// Compares the nine bytes with each name, case included, and gives null when none fits. Bytes
// after the terminator are ignored.
const FunctionEntry* FindEntryByName(std::span<const std::uint8_t, 9> name) {
    for (const FunctionEntry& entry : Table) {
        if (entry.Name.empty()) break;
        const std::size_t length = entry.Name.size();
        // The zero right after the name's length rules out longer inputs: "LNX" does not match
        // "LN", because byte 2 is not zero. The length test comes first to keep that index within
        // the nine bytes, so a name can have at most eight characters.
        if (length < name.size() && name[length] == 0 &&
            std::equal(entry.Name.begin(), entry.Name.end(), name.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
            return &entry;
        }
    }
    return nullptr;
}

// Works by pointer distance, so `entry` must be a reference into the table itself; a copy of a row
// has no valid index.
int EntryIndex(const FunctionEntry& entry) { return static_cast<int>(&entry - Table.data()); }

}  // namespace decreal::host
