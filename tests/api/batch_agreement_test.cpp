// The public interfaces against `decreal batch`: every batch operation, on seeded operands of
// every shape, gives the same status and bytes through the C++ and the C interface.

#include <gtest/gtest.h>

#include <decreal.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <decreal/decreal.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.hpp"
#include "tests/reference/operands.hpp"

namespace {

using decreal::Real;
using decreal::Result;
using decreal::batch::Arg;

constexpr int CasesPerOperation = 3000;

// The state one sequence of cases carries: the generators of both interfaces.
struct Interfaces {
    // Only the rand row uses these. Its lines can agree only if a default generator, a C state of
    // 0 and a fresh batch session all start at the same place.
    decreal::RandomGenerator Random;
    decreal_random CRandom{0};
};

Real RealOf(const Arg& a) { return Real::FromBytes(a.Real.Bytes); }
// The length travels with the pointer, so a zero byte inside the text does not end it.
std::string_view TextOf(const Arg& a) { return {reinterpret_cast<const char*>(a.Text.data()), a.Text.size()}; }

// Any nonzero status is written as 1, so lines show that an operation failed but not with which
// code: status 3 with "-" becomes "1 -".
std::string Line(int status, std::string_view result) { return (status == 0 ? "0 " : "1 ") + std::string(result); }

// Uses the batch engine's own writer, for operands as well as results, so a difference between two
// lines comes from the value and not from its spelling.
std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string s;
    decreal::batch::AppendHex(s, bytes);
    return s;
}

// The longest 32-bit number, -2147483648, takes 11 characters, so the conversion into 16 cannot
// fail and its error code is left unread.
std::string Number(std::int32_t value) {
    std::array<char, 16> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), end);
}

// The output line of a real result, as the batch engine writes it.
std::string Out(const Result<Real>& r) { return Line(r.status(), r.has_value() ? Hex(r.value().ToBytes()) : "-"); }
// For results that print as integers. The value appears only with an ok result, whereas the
// overload for reals prints whatever value is held, even beside a failing status.
template <class T>
std::string Out(const Result<T>& r) {
    return Line(r.status(), r.ok() ? Number(r.value()) : "-");
}
// For operations that return a plain Real and so have no failure to report.
std::string Out(const Real& r) { return Line(0, Hex(r.ToBytes())); }

// The same from the C interface: status and the result area, which starts as bytes that no
// operation stores.
using CArea = std::array<std::uint8_t, 8>;
constexpr CArea CUntouched{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Whether a value is printed depends on the area having been written, not on the status: a failing
// call that still stores a result gives "1 " and its hex, as the C++ side does for a result that
// holds a value.
std::string COut(int status, const CArea& r) { return Line(status, r == CUntouched ? "-" : Hex(r)); }

// The C function is a template argument, so each instantiation is an ordinary function. The area
// is reset for each call; otherwise an earlier result would hide a call that stores nothing.
template <int (*F)(const std::uint8_t*, std::uint8_t*)>
std::string CUnary(std::span<const Arg> a) {
    CArea r = CUntouched;
    const int status = F(a[0].Real.Bytes.data(), r.data());
    return COut(status, r);
}

template <int (*F)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*)>
std::string CBinary(std::span<const Arg> a) {
    CArea r = CUntouched;
    const int status = F(a[0].Real.Bytes.data(), a[1].Real.Bytes.data(), r.data());
    return COut(status, r);
}

// RealOf gives a plain Real, which converts to the Result<Real> that the library function takes.
// The unnamed Interfaces parameter is there only to match the signature Row needs.
template <Result<Real> (*F)(const Result<Real>&)>
std::string Unary(Interfaces&, std::span<const Arg> a) {
    return Out(F(RealOf(a[0])));
}

template <Result<Real> (*F)(const Result<Real>&, const Result<Real>&)>
std::string Binary(Interfaces&, std::span<const Arg> a) {
    return Out(F(RealOf(a[0]), RealOf(a[1])));
}

// Adapts CBinary to the signature of Row; functions without state ignore the generators.
template <int (*F)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*)>
std::string CBinaryRow(Interfaces&, std::span<const Arg> a) {
    return CBinary<F>(a);
}
template <int (*F)(const std::uint8_t*, std::uint8_t*)>
std::string CUnaryRow(Interfaces&, std::span<const Arg> a) {
    return CUnary<F>(a);
}

// The text comes back zero-terminated in a buffer of the size the C header names, so strlen finds
// its length. On failure the buffer is not looked at and the line is "1 -".
std::string CToText(std::span<const Arg> a) {
    std::array<char, DECREAL_FIXED_TEXT_SIZE> text{};
    const int status =
        decreal_to_fixed_text(a[0].Real.Bytes.data(), a[1].Integer, a[2].Integer, a[3].Integer, text.data(), text.size());
    if (status != DECREAL_OK) return Line(status, "-");
    std::string quoted;
    decreal::batch::AppendQuoted(quoted, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), std::strlen(text.data())));
    return Line(0, quoted);
}

// The C++ result carries its own length, so no terminator is needed. Style 1 selects the leading
// zero and any other number selects none, while the C function is handed the number itself.
std::string ToText(std::span<const Arg> a) {
    const auto style = a[3].Integer == 1 ? decreal::FixedTextStyle::LeadingZero : decreal::FixedTextStyle::NoLeadingZero;
    const auto t = RealOf(a[0]).ToFixedText(a[1].Integer, a[2].Integer, style);
    if (!t) return Line(1, "-");
    std::string quoted;
    decreal::batch::AppendQuoted(quoted,
                                 std::span(reinterpret_cast<const std::uint8_t*>(t.value().Chars.data()), t.value().Size));
    return Line(0, quoted);
}

// How one batch operation is run through each interface. The members are plain function pointers,
// so a lambda in the table cannot capture anything; whatever must last between cases goes through
// Interfaces.
struct Row {
    std::string_view Name;
    std::string (*Cpp)(Interfaces&, std::span<const Arg>);
    std::string (*C)(Interfaces&, std::span<const Arg>);
};

// Rows are found by name, which must be spelled as the batch engine spells it; their order does
// not matter. The templates cover operations that take and return reals only, and lambdas cover
// those with integers, text or generator state.
const std::array kRows{
    Row{"add", Binary<decreal::Add>, CBinaryRow<decreal_add>},
    Row{"sub", Binary<decreal::Subtract>, CBinaryRow<decreal_subtract>},
    Row{"mul", Binary<decreal::Multiply>, CBinaryRow<decreal_multiply>},
    Row{"div", Binary<decreal::Divide>, CBinaryRow<decreal_divide>},
    Row{"rem", Binary<decreal::Remainder>, CBinaryRow<decreal_remainder>},
    Row{"max", Binary<decreal::Max>, CBinaryRow<decreal_max>},
    Row{"min", Binary<decreal::Min>, CBinaryRow<decreal_min>},
    Row{"neg", Unary<decreal::Negate>, CUnaryRow<decreal_negate>},
    Row{"abs", Unary<decreal::Abs>, CUnaryRow<decreal_abs>},
    Row{"copy", [](Interfaces&, std::span<const Arg> a) { return Out(RealOf(a[0])); },
        [](Interfaces&, std::span<const Arg> a) { return COut(0, a[0].Real.Bytes); }},
    Row{"trunc", Unary<decreal::Trunc>, CUnaryRow<decreal_trunc>},
    Row{"round", Unary<decreal::Round>, CUnaryRow<decreal_round>},
    Row{"sqrt", Unary<decreal::Sqrt>, CUnaryRow<decreal_sqrt>},
    Row{"exp", Unary<decreal::Exp>, CUnaryRow<decreal_exp>},
    Row{"ln", Unary<decreal::Ln>, CUnaryRow<decreal_ln>},
    Row{"log", Unary<decreal::Log>, CUnaryRow<decreal_log>},
    Row{"sin", Unary<decreal::Sin>, CUnaryRow<decreal_sin>},
    Row{"arcsin", Unary<decreal::Arcsin>, CUnaryRow<decreal_arcsin>},
    Row{"cmp", [](Interfaces&, std::span<const Arg> a) { return Line(0, Number(decreal::Compare(RealOf(a[0]), RealOf(a[1])))); },
        [](Interfaces&, std::span<const Arg> a) {
            return Line(0, Number(decreal_compare(a[0].Real.Bytes.data(), a[1].Real.Bytes.data())));
        }},
    Row{"pow",
        [](Interfaces&, std::span<const Arg> a) {
            return Out(decreal::Power(RealOf(a[0]), static_cast<std::int16_t>(a[1].Integer)));
        },
        [](Interfaces&, std::span<const Arg> a) {
            CArea r = CUntouched;
            // The same narrowing as in the C++ lambda above. The two must stay alike, or the
            // interfaces would be given different exponents for one batch line.
            const int status = decreal_power(a[0].Real.Bytes.data(), static_cast<std::int16_t>(a[1].Integer), r.data());
            return COut(status, r);
        }},
    Row{"fromint",
        [](Interfaces&, std::span<const Arg> a) { return Out(Real::FromInt(static_cast<std::int16_t>(a[0].Integer))); },
        [](Interfaces&, std::span<const Arg> a) {
            CArea r = CUntouched;
            decreal_from_int(static_cast<std::int16_t>(a[0].Integer), r.data());
            // No status is taken from this call, so 0 is written. If nothing were stored, the line
            // would read "0 -" and differ from the batch output.
            return COut(0, r);
        }},
    Row{"fromword",
        [](Interfaces&, std::span<const Arg> a) { return Out(Real::FromWord(static_cast<std::uint16_t>(a[0].Integer))); },
        [](Interfaces&, std::span<const Arg> a) {
            CArea r = CUntouched;
            // Conversion to an unsigned 16-bit type wraps modulo 65536: an operand of -1 is passed
            // as 65535 and -32768 as 32768, while the batch line keeps the signed number.
            decreal_from_word(static_cast<std::uint16_t>(a[0].Integer), r.data());
            return COut(0, r);
        }},
    Row{"toint", [](Interfaces&, std::span<const Arg> a) { return Out(RealOf(a[0]).ToInt()); },
        [](Interfaces&, std::span<const Arg> a) {
            std::int16_t v = 0;
            const int status = decreal_to_int(a[0].Real.Bytes.data(), &v);
            // The initial 0 is not mistaken for a result, since v is printed only with status 0.
            return Line(status, status == 0 ? Number(v) : "-");
        }},
    Row{"toword", [](Interfaces&, std::span<const Arg> a) { return Out(RealOf(a[0]).ToWord()); },
        [](Interfaces&, std::span<const Arg> a) {
            std::uint16_t v = 0;
            const int status = decreal_to_word(a[0].Real.Bytes.data(), &v);
            // v widens to 32 bits without a sign, so 60000 prints as 60000 and not as -5536.
            return Line(status, status == 0 ? Number(v) : "-");
        }},
    Row{"rand", [](Interfaces& i, std::span<const Arg> a) { return Out(i.Random.Next(RealOf(a[0]))); },
        [](Interfaces& i, std::span<const Arg> a) {
            // Advances the state held in Interfaces, so each result depends on the calls before
            // it; skipping or repeating a case on one side would shift all that follow.
            CArea r = CUntouched;
            const int status = decreal_rand(&i.CRandom, a[0].Real.Bytes.data(), r.data());
            return COut(status, r);
        }},
    Row{"tonum", [](Interfaces&, std::span<const Arg> a) { return Out(Real::FromText(TextOf(a[0]))); },
        [](Interfaces&, std::span<const Arg> a) {
            CArea r = CUntouched;
            const int status = decreal_from_text(TextOf(a[0]).data(), a[0].Text.size(), r.data());
            return COut(status, r);
        }},
    Row{"totext", [](Interfaces&, std::span<const Arg> a) { return ToText(a); },
        [](Interfaces&, std::span<const Arg> a) { return CToText(a); }},
};

// The pointer refers into kRows, which lasts for the whole program; nullptr means that no row has
// the name.
const Row* FindRow(std::string_view name) {
    const auto it = std::find_if(kRows.begin(), kRows.end(), [&](const Row& r) { return r.Name == name; });
    return it == kRows.end() ? nullptr : &*it;
}

std::vector<const decreal::batch::Operation*> AllOperations() {
    std::vector<const decreal::batch::Operation*> ops;
    for (const auto group :
         {decreal::batch::ArithmeticOperations, decreal::batch::TextOperations, decreal::batch::FunctionOperations}) {
        // These addresses are used after the loop, so each group must refer to tables that stay in
        // place, not to a container built for the call.
        for (const auto& op : group()) ops.push_back(&op);
    }
    return ops;
}

// Arguments of every kind, each also written as a batch token.
class ArgumentMaker {
public:
    explicit ArgumentMaker(std::uint64_t seed) : operands_(seed) {}

    // Makes one operand in two forms from a single draw: the Arg for the interfaces and the token
    // for the batch line. If the two ever differed, the test would compare results for different
    // inputs. All kinds draw from the same generator, so changing the order or number of draws
    // changes every later case of that operation.
    Arg Make(const decreal::batch::Operation& op, int index, std::string& token) {
        Arg a;
        a.Kind = op.Args[static_cast<std::size_t>(index)];
        switch (a.Kind) {
            case decreal::batch::ArgKind::Real: {
                const auto dec = operands_.Real();
                a.Real = decreal::DecReal{dec};
                token = Hex(dec);
                break;
            }
            case decreal::batch::ArgKind::Integer:
                a.Integer = IntegerFor(op.Name, index);
                token = Number(a.Integer);
                break;
            case decreal::batch::ArgKind::Word:
                a.Integer = operands_.Between(-32768, 65535);
                token = Number(a.Integer);
                break;
            case decreal::batch::ArgKind::Text: {
                // A member buffer for each argument position, so the bytes are still there after
                // Make returns and a second text does not overwrite the first. The next call for
                // the same position does overwrite them, so a case must be finished before the
                // next is made.
                auto& text = texts_[static_cast<std::size_t>(index)];
                MakeText(text);
                a.Text = text;
                token.clear();
                decreal::batch::AppendQuoted(token, text);
                break;
            }
        }
        return a;
    }

private:
    // Picks ranges by operation, because integers drawn evenly from all 16-bit values would seldom
    // be small enough to be interesting.
    std::int32_t IntegerFor(std::string_view name, int index) {
        if (name == "totext") {
            if (index == 3) return operands_.Below(2);
            // Reaches negative and very large arguments, which the usual ranges below leave out.
            if (operands_.Chance(5)) return operands_.Between(-3, 300);
            return index == 1 ? operands_.Between(0, 20) : operands_.Between(0, 40);
        }
        // Even the wide range stays within a signed 16-bit integer, so the casts in the pow and
        // fromint rows keep its values.
        return operands_.Chance(70) ? operands_.Between(-40, 40) : operands_.Between(-32768, 32767);
    }

    // Pieces of what the text conversion reads and of what ends it, a zero byte among them.
    void MakeText(std::vector<std::uint8_t>& text) {
        // The zero byte needs its explicit length: built from the literal alone, the view would
        // stop at the zero and be empty. Pieces are joined at random, so "-", "25", "." and "7"
        // can give "-25.7", and "." twice gives a malformed number.
        constexpr std::string_view pieces[] = {" ", "\t", "\v",           "-", "+",  "0", "00", ".",
                                               "1", "25", "999999999999", "7", "e5", ",", "x",  std::string_view("\0", 1)};
        text.clear();
        const int n = operands_.Between(0, 12);
        for (int k = 0; k < n; ++k) {
            for (const char ch : pieces[operands_.Below(static_cast<int>(std::size(pieces)))])
                text.push_back(static_cast<std::uint8_t>(ch));
        }
        // The run of nines crosses the upper limit of a real. Standing alone, 63 nines cut to 14
        // digits are the largest value, 9.9999999999999E+62, and 64 nines are beyond it.
        if (operands_.Chance(5)) text.insert(text.end(), static_cast<std::size_t>(operands_.Between(60, 70)), '9');
    }

    decreal::reference::Operands operands_;
    std::array<std::vector<std::uint8_t>, decreal::batch::MaxArgs> texts_{};
};

// Names each operation that lacks a row. The comparison below passes over such operations, so this
// test is what makes a newly added one fail until kRows covers it.
TEST(BatchAgreement, EveryBatchOperationHasAnInterfaceRow) {
    for (const auto* op : AllOperations()) EXPECT_NE(FindRow(op->Name), nullptr) << op->Name;
}

TEST(BatchAgreement, BothInterfacesGiveTheBatchOutputOnSeededOperands) {
    for (const auto* op : AllOperations()) {
        const Row* row = FindRow(op->Name);
        if (row == nullptr) continue;
        // The seed depends only on the name, so adding or reordering operations leaves the cases
        // of the others unchanged. Names of equal length and first letter share a seed: add and
        // abs both get 0x5EED0000 + 393 + 97.
        ArgumentMaker maker(0x5EED0000u + op->Name.size() * 131u + static_cast<unsigned char>(op->Name[0]));
        // The session and both generators are new for each operation and kept through all its
        // cases. Every case runs once through each of the three, which keeps their random states
        // in step.
        decreal::batch::Session session;
        Interfaces cpp;
        Interfaces c;
        int mismatches = 0;
        // EXPECT_EQ does not stop the test, so the loop ends after five differing cases to keep
        // the log short. A case counts once even when both interfaces differ.
        for (int n = 0; n < CasesPerOperation && mismatches < 5; ++n) {
            std::string line(op->Name);
            std::array<Arg, decreal::batch::MaxArgs> args{};
            for (int k = 0; k < op->Arity; ++k) {
                std::string token;
                args[static_cast<std::size_t>(k)] = maker.Make(*op, k, token);
                line += " " + token;
            }
            std::string expected;
            // A line the engine does not run leaves nothing to compare with. ASSERT_EQ returns
            // from the test body, so the remaining operations are not tried either.
            ASSERT_EQ(decreal::batch::RunLine(session, line, expected), decreal::batch::LineKind::Ran)
                << line << ": " << expected;
            // A field too small leaves the host's buffer holding the empty layout; the interfaces
            // give no text then.
            if (op->Name == "totext" && expected.starts_with("1 \"")) expected = "1 -";

            // Only the arguments the operation takes are passed on, so a row must not index past
            // the arity the batch engine declares.
            const std::span<const Arg> view(args.data(), static_cast<std::size_t>(op->Arity));
            const std::string viaCpp = row->Cpp(cpp, view);
            const std::string viaC = row->C(c, view);
            if (viaCpp != expected || viaC != expected) ++mismatches;
            EXPECT_EQ(viaCpp, expected) << "C++: " << line;
            EXPECT_EQ(viaC, expected) << "C: " << line;
        }
    }
}

}  // namespace
