#pragma once
// `decreal call`: loads the library into the stand-in machine through the sample host and makes
// one request exactly as a host would, then reports what crossed the link.

#include <span>
#include <string_view>

namespace decreal::tool {

// The text of `decreal help call`.
inline constexpr std::string_view kCallHelp =
    R"(usage: decreal call [--direct] (NAME | --code N) [ARG ...] [--count N] [--machine M [--program PATH]] [--trace] [--json]

Makes one request of the library the way a host program does, and shows what
crossed between them. The tool starts a simulated 8086 machine with a small
DOS, loads the library through a sample host program, and far-calls the
library's entry point once, with AL = the request code and the host's
registers as a real host would set them.

The request:
  NAME        a function name (ABS EXP LOG LN MAX MIN RAND SQRT TRUNC SIN ARCSIN
              TONUM TOSTR), sent as request code 0 in stack mode. The name is
              sent as given, case unchanged, with a terminating zero byte; a
              name of 9 characters or more is sent as its first 9 bytes with
              no terminator (and the library will not find it).
  --code N    send request code N (0 to 255) instead. Codes 1 to 61 select row
              N >> 1 of the library's function table; an even code is stack
              mode, an odd code direct mode. 62 to 255 are not in the table.
  --direct    with NAME: use direct mode, sending that row's odd code.

Stack mode: the arguments are pushed on the host's argument stack as 16-byte
descriptors; the library asks for them and hands its result back through the
host's service routine. Direct mode: the arguments go in registers DX (first)
and BX (second), and the library writes its result at the address in CX.

ARG, one argument:
  3.25        a number in decimal text: a Real (8-byte packed decimal)
  r:HEX       a Real given as its 16 hex digits, byte 0 first (r:C132500000000000)
  i:N         an Integer; N decimal (negative allowed) or 0x hex
  w:N         a Word (the library never accepts one where a number is wanted)
  t:TEXT      a Text
  e           an Empty descriptor
  ref:ARG     a Reference descriptor pointing at a descriptor built from ARG
              (ref:ref:i:3 is a reference to a reference)
  type:0xTT:N a descriptor with the raw type byte TT and value field N
In direct mode reals and texts are written into host memory and their
addresses passed; i:N and w:N pass N itself. For TOSTR in direct mode (code
25, and code 51, its sibling without a leading zero) BX holds the width in its
high byte and the decimals in its low byte: give it as i:0xWWDD, or give the
width and the decimals as two more ARGs (decreal call --code 25 3.14159 6 2).

Options:
  --count N   CX of a request by name: the number of arguments the host
              claims (default: the number of ARGs)
  --machine M sim (the default): the simulated machine and the C++ sample host.
              x86emu: an emulated 8086 runs a host program written in 8086
              assembly; it loads the library through DOS, catches the hand-over
              and serves the library's service calls itself, through real far
              calls on real stacks. Same output for every request that reads
              only what the tool put in host memory (its arguments, texts and
              descriptors). A request that hands the library an address of its
              own, in direct mode an i:N or w:N where the row takes a real or a
              text, or a type:0xTT:N whose value field the library follows (a
              Real, Text or Reference type), makes it read host memory that the
              tool did not fill; the two machines hold different bytes there
              (their host programs, stacks and DOS blocks lie apart), so such a
              result may differ between them. (Only where decreal was built
              with libx86emu and nasm.)
  --program PATH
              with --machine x86emu: the host loads the DOS program file PATH
              (DECREAL.EXE, the library built for DOS) in place of the native
              library, and every instruction of the request runs on the
              emulated CPU.
  --trace     print every service call the library made, registers in and out
  --json      print one JSON object instead of text (below)

Output: the delivered result, the result code (0 success, 12 argument type,
14 argument form, 15 function error, 190 argument count, 65535 unknown name)
and the carry flag. A request that returns an error code is not a tool error.

JSON fields:
  code, carry   as the entry point returned them
  result        null when nothing was delivered, else {"type": T, "hex": H, ...}:
                T is Real, Integer, Text or Empty; H the delivered bytes (stack
                mode: the CX bytes service 2 pointed at, or an Integer's or
                Empty's two value bytes, low byte first; direct mode: the bytes
                written, terminator included). A Real adds "value", its exact
                value as decreal eval writes it (null for bytes that are not
                a number); an Integer "value", the signed 16-bit number; a
                Text "text".
  services      every service call in order: {"si": N, "in": {"ax", "bx", "cx",
                "dx"}, "out": {"bx"}}
  written       direct mode: hex of exactly the bytes written at the result
                address (found by making the request twice over two fills)

Exit status: 0 when the request was made, 1 when the simulated machine
failed, 2 for a bad command line.

examples:
  decreal call SQRT 2
  decreal call --code 26 1.5 i:2 --trace
  decreal call --direct TOSTR 3.14159 6 2 --json
  decreal call MAX 1 --count 1
  decreal call SQRT 2 --machine x86emu --trace
  decreal call SQRT 2 --machine x86emu --program DECREAL.EXE --json
)";

// Exit status: 0 when the request was made (whatever its result code), 1 when the machine
// failed, 2 for a bad command line.
int RunCallCommand(std::span<const std::string_view> args);

}  // namespace decreal::tool
