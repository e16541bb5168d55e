/*
 * Passes the calls of LibraryProgram on to the host::Library that it creates on construction and
 * owns.
 */
#include <decreal/host_link.hpp>

#include "host/library.hpp"

namespace decreal {

LibraryProgram::LibraryProgram() : library_(std::make_unique<host::Library>()) {}
// Defined here because unique_ptr needs the complete host::Library to delete it.
LibraryProgram::~LibraryProgram() = default;

std::span<const std::uint8_t> LibraryProgram::LoadModule() const { return library_->LoadModule(); }
platform::FarPointer LibraryProgram::StartAddress() const { return library_->StartAddress(); }
platform::FarPointer LibraryProgram::InitialStack() const { return library_->InitialStack(); }
void LibraryProgram::Loaded(platform::Machine& machine, std::uint16_t loadSegment) { library_->Loaded(machine, loadSegment); }

}  // namespace decreal
