#pragma once
// The ten adapter kinds: each checks the argument count, fetches and converts the arguments in
// the request's mode, calls its row's implementation and delivers exactly one result. A failure
// delivers the adapter's default result through RaiseError and returns its code.

#include "host/library_state.hpp"

namespace decreal::host {

// Runs the adapter of s.Request.Entry; Success or the error code of the failure.
ResultCode RunAdapter(LibraryState& s);

ResultCode RealFunction(LibraryState& s);
ResultCode RealCompare(LibraryState& s);
ResultCode TextToReal(LibraryState& s);
ResultCode RealToText(LibraryState& s);
ResultCode RealToInteger(LibraryState& s);
ResultCode IntegerToReal(LibraryState& s);
ResultCode RealToCharacter(LibraryState& s);
ResultCode ArgumentWordToReal(LibraryState& s);
ResultCode CharacterToReal(LibraryState& s);
ResultCode RealWithInteger(LibraryState& s);

}  // namespace decreal::host
