#pragma once
// Each operation twice: as the library computes it, and its true value on the same operands.

#include <decreal/true_value.hpp>

#include <string>

#include "api/true_number.hpp"

namespace decreal::api {

// The library's result and, where it is a number, its exact value.
struct LegacyResult {
    std::string Text;
    Error Failure = Error::None;
    bool HasNumber = false;
    mpq_class Number;
};

enum class ResultForm : unsigned char { Real, Integer, FixedText };

ResultForm FormOf(Operation op);

LegacyResult LegacyOf(Operation op, const TrueOperands& operands);

// The true value on the operands as stored; false, with the reason in `why`, where there is none.
bool TrueOf(Operation op, const TrueOperands& operands, TrueNumber& value, std::string& why);

// The exact value of a canonical real.
mpq_class RationalOf(const Real& x);

}  // namespace decreal::api
