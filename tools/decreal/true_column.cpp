/*
 * Splits an expression, held as a postfix list of nodes, into single library requests and sets a
 * true value beside the last one. EvaluateRecording walks the tree recursively and logs each
 * request with its operand values; EvaluateRecordingLast keeps only the one that produced the
 * expression's value. TrueColumn then takes that request, has TrueOperationOf turn its row and
 * operands into an operation for TrueValue, and formats the report as text. A request whose Row is
 * negative means there was none, and it passes through to a message instead of a figure.
 */
#include "tools/decreal/true_column.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "host/function_table.hpp"
#include "tools/decreal/expression_names.hpp"

namespace decreal::tool {

namespace {

// The first node of the subtree that ends at node `last` (postfix order).
std::size_t SubtreeStart(const std::vector<Node>& nodes, std::size_t last) {
    // Counts the subtrees still owed while walking backward: a node settles one and, if it is a
    // row, owes its arity more. For 1 2 3 MUL ADD from MUL, need goes 2, 1, 0 and the answer is
    // the index of 2; from ADD it goes 2, 3, 2, 1, 0 and ends at index 0.
    std::size_t need = 1;
    for (std::size_t k = last + 1; k-- > 0;) {
        const Node& n = nodes[k];
        need += n.Kind == NodeKind::Row ? host::FunctionTable()[static_cast<std::size_t>(n.Row)].Arity : 0;
        if (--need == 0) return k;
    }
    return 0;
}

struct RowOperation {
    int Row;
    Operation Op;
};

// Several rows may share an operation (ABS and ABS52, TOSTR and TOTEXT), so the row is still
// needed where their results differ. Rows absent from this table get no true value.
constexpr std::array<RowOperation, 30> RowOperations{{
    {RowNamed("ABS"), Operation::Abs},           {RowNamed("EXP"), Operation::Exp},
    {RowNamed("LOG"), Operation::Log},           {RowNamed("LN"), Operation::Ln},
    {RowNamed("MAX"), Operation::Max},           {RowNamed("MIN"), Operation::Min},
    {RowNamed("RAND"), Operation::Random},       {RowNamed("SQRT"), Operation::Sqrt},
    {RowNamed("TRUNC"), Operation::Trunc},       {RowNamed("SIN"), Operation::Sin},
    {RowNamed("ARCSIN"), Operation::Arcsin},     {RowNamed("TONUM"), Operation::FromText},
    {RowNamed("TOSTR"), Operation::ToFixedText}, {RowNamed("ADD"), Operation::Add},
    {RowNamed("CMP"), Operation::Compare},       {RowNamed("DIV"), Operation::Divide},
    {RowNamed("REM"), Operation::Remainder},     {RowNamed("MUL"), Operation::Multiply},
    {RowNamed("NEG"), Operation::Negate},        {RowNamed("COPY"), Operation::Copy},
    {RowNamed("SUB"), Operation::Subtract},      {RowNamed("TOWORD"), Operation::ToWord},
    {RowNamed("TOINT"), Operation::ToInt},       {RowNamed("FROMINT"), Operation::FromInt},
    {RowNamed("FROMWORD"), Operation::FromWord}, {RowNamed("TOTEXT"), Operation::ToFixedText},
    {RowNamed("ABS52"), Operation::Abs},         {RowNamed("CHR"), Operation::ToCharacter},
    {RowNamed("ASC"), Operation::FromCharacter}, {RowNamed("POW"), Operation::Power},
}};

// A number operand as the library takes it: an integer becomes the real of its value.
Real RealOf(const Value& v) {
    // Only the low 16 bits count, read as signed.
    if (v.Type == ValueType::Integer) return Real::FromInt(static_cast<std::int16_t>(v.Integer));
    return v.Real;
}

// An integer operand: a real is taken toward zero.
std::int32_t IntegerOf(const Value& v) {
    if (v.Type == ValueType::Integer) return v.Integer;
    // A real for which ToInt gives no value counts as 0.
    return RealOf(v).ToInt().value_or(0);
}

std::string Figure(double x) {
    // Tested first because the format forces a sign and would print +0. Other values get four
    // significant digits: 11530000 becomes +1.153E+07.
    if (x == 0) return "0";
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%+.4G", x);
    return text.data();
}

}  // namespace

namespace {

// Evaluates the subtree of nodes [begin, end) request by request, in the order the whole tree
// makes them: each operand's subtree, then the root on their values under names no expression
// can write. Appends each request to `requests`; `value` is the subtree's value.
Evaluation EvaluatePart(LibrarySession& session, const std::vector<Node>& nodes, std::size_t begin, std::size_t end,
                        RequestMode mode, const KeptValues& kept, std::vector<LastRequest>& requests) {
    const Node& root = nodes[end - 1];
    SyntaxTree single;
    // A leaf is evaluated against `kept`, where its name may be found. Of the leaves only a real
    // literal is logged, as a TextToNumber request on its spelling.
    if (root.Kind != NodeKind::Row) {
        single.Nodes.push_back(root);
        Evaluation e = Evaluate(session, single, mode, kept);
        if (root.Kind == NodeKind::Real && e.ok()) {
            LastRequest r;
            r.Row = row::TextToNumber;
            r.Operands.push_back(Value{ValueType::Text, {}, 0, false, root.Text});
            r.Result = e.Result;
            requests.push_back(std::move(r));
        }
        return e;
    }
    const std::size_t arity = host::FunctionTable()[static_cast<std::size_t>(root.Row)].Arity;
    // Operand k occupies [starts[k], starts[k + 1]), and the last one ends just before the root.
    // The starts are found from right to left, since only the end of a postfix subtree is known
    // beforehand. For 1 2 3 MUL ADD they become 0, 1, 4: operand 0 is the literal 1, operand 1 is
    // 2 3 MUL. The test against `begin` keeps the subtraction from going below the range.
    std::vector<std::size_t> starts(arity + 1, begin);
    starts[arity] = end - 1;
    for (std::size_t k = arity; k-- > 0 && starts[k + 1] > begin;) starts[k] = SubtreeStart(nodes, starts[k + 1] - 1);
    KeptValues operands;
    LastRequest request;
    request.Row = root.Row;
    for (std::size_t k = 0; k < arity; ++k) {
        Evaluation value = EvaluatePart(session, nodes, starts[k], starts[k + 1], mode, kept, requests);
        // A failed operand ends the evaluation before the root is requested; requests already
        // logged stay in the list.
        if (!value.ok()) return value;
        const std::string name(1, static_cast<char>('0' + k));  // a digit: no name of an expression
        Node reference;
        reference.Kind = NodeKind::Name;
        reference.Text = name;
        reference.Begin = nodes[starts[k]].Begin;
        reference.End = nodes[starts[k + 1] - 1].End;
        single.Nodes.push_back(std::move(reference));
        // Copied here before the next line moves the result away.
        request.Operands.push_back(value.Result);
        operands.emplace(name, std::move(value.Result));
    }
    // The root goes in after its operand names, keeping postfix order. It is evaluated with
    // `operands` alone, as those digit names are its only leaves.
    single.Nodes.push_back(root);
    Evaluation e = Evaluate(session, single, mode, operands);
    if (e.ok()) {
        request.Result = e.Result;
        // A failure with code 0 did not come from the library as a refusal, so nothing is logged
        // for it.
        requests.push_back(std::move(request));
    } else if (e.Failure->Code != 0) {
        request.FailedCode = e.Failure->Code;
        requests.push_back(std::move(request));
    }
    return e;
}

}  // namespace

Evaluation EvaluateRecording(LibrarySession& session, const SyntaxTree& tree, RequestMode mode, const KeptValues& kept,
                             std::vector<LastRequest>& requests) {
    requests.clear();
    // EvaluatePart reads the node before `end`, so it must not be given an empty range.
    if (tree.Nodes.empty()) return Evaluate(session, tree, mode, kept);
    return EvaluatePart(session, tree.Nodes, 0, tree.Nodes.size(), mode, kept, requests);
}

Evaluation EvaluateRecordingLast(LibrarySession& session, const SyntaxTree& tree, RequestMode mode, const KeptValues& kept,
                                 LastRequest& last) {
    std::vector<LastRequest> requests;
    Evaluation e = EvaluateRecording(session, tree, mode, kept, requests);
    // The root decides whether the last logged request is the value's own: EvaluatePart appends a
    // row's request after those of its operands. A name or integer root has none, and an empty
    // tree is treated like an integer. A failed evaluation also yields an empty LastRequest, even
    // if a refusal was logged.
    const NodeKind root = tree.Nodes.empty() ? NodeKind::Integer : tree.Nodes.back().Kind;
    last = !e.ok() || requests.empty() || (root != NodeKind::Row && root != NodeKind::Real) ? LastRequest{}
                                                                                            : std::move(requests.back());
    return e;
}

// Writes only the fields of `o` that the operation's kind uses, and checks the operand count
// before writing, so `o` is untouched when there is no operation.
std::optional<Operation> TrueOperationOf(const LastRequest& last, TrueOperands& o) {
    const auto it =
        std::find_if(RowOperations.begin(), RowOperations.end(), [&](const RowOperation& r) { return r.Row == last.Row; });
    if (it == RowOperations.end()) return std::nullopt;
    const std::vector<Value>& args = last.Operands;
    const OperandKinds kinds = KindsOf(it->Op);
    if (args.empty()) return std::nullopt;
    switch (kinds) {
        case OperandKinds::TwoReals:
            if (args.size() < 2) return std::nullopt;
            o.B = RealOf(args[1]);
            // B is set, and A is filled in by the next case.
            [[fallthrough]];
        case OperandKinds::OneReal: o.A = RealOf(args[0]); break;
        case OperandKinds::RealAndInteger:
            if (args.size() < 2) return std::nullopt;
            o.A = RealOf(args[0]);
            o.Integer = IntegerOf(args[1]);
            break;
        case OperandKinds::Integer: o.Integer = IntegerOf(args[0]); break;
        case OperandKinds::Text: o.Text = args[0].Text; break;
        case OperandKinds::RealAndCounts:
            // TOSTR(x, w, d) and TOTEXT(x, w, d): the width first.
            if (args.size() < 3) return std::nullopt;
            o.A = RealOf(args[0]);
            o.Width = IntegerOf(args[1]);
            o.Decimals = IntegerOf(args[2]);
            // Both rows map to the same operation, so the row itself selects the style.
            o.Style = last.Row == RowNamed("TOSTR") ? FixedTextStyle::LeadingZero : FixedTextStyle::NoLeadingZero;
            break;
    }
    return it->Op;
}

bool IsTrueToggle(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    // A blank line has to leave here, since substr throws when started at npos. Past this point a
    // last non-blank character exists too: "  :true\r" gives first 2, last 6 and length 5.
    if (first == std::string_view::npos) return false;
    return UpperCase(line.substr(first, line.find_last_not_of(" \t\r") - first + 1)) == ":TRUE";
}

// The result stored in `last` is not read: the figures come from TrueValue on the operation and
// its operands.
std::string TrueColumn(const LastRequest& last) {
    TrueOperands operands;
    const std::optional<Operation> op = TrueOperationOf(last, operands);
    if (!op) return last.Row < 0 ? "  (no request: nothing to compare)" : "  (the host's own word: no true value apart from it)";
    const TrueReport r = TrueValue(*op, operands);
    if (!r.Defined) return "  true -  (" + r.Why + ")";
    std::string out = "  true " + r.True + (r.TrueIsExact ? " (exact)" : "");
    // Without a Legacy text there is nothing to measure an error against, so the true value stands
    // alone.
    if (r.Legacy.empty()) return out;
    if (r.IsExact) return out + "  error 0  exact";
    // NaN marks an error that has no size in units; the absolute error is shown instead, without a
    // relative one.
    if (std::isnan(r.Units)) {
        out += "  error " + Figure(r.Absolute) + " absolute";
    } else {
        out += "  error " + Figure(r.Units) + " units (" + Figure(r.Relative) + " relative)";
    }
    out += "  ";
    out += DescribeRounding(r);
    return out;
}

}  // namespace decreal::tool
