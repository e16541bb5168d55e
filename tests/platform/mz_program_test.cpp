// Reading an MZ program file: what the header gives, and every way a file can fail to be a
// program the loader can start.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/mz_program.hpp"

namespace decreal::platform {
namespace {

// A header of two paragraphs with one relocation at 001Ch, and a module of 48 bytes.
std::vector<std::uint8_t> Image() {
    // 80 bytes in all, a single page that is only partly used. The fields below agree exactly with
    // this size, so changing one of them by a little is enough to make the file invalid.
    std::vector<std::uint8_t> file(0x20 + 48, 0);
    // Header words are stored low byte first.
    const auto word = [&](std::size_t at, std::uint16_t v) {
        file[at] = static_cast<std::uint8_t>(v & 0xFF);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    file[0] = 'M';
    file[1] = 'Z';
    word(0x02, static_cast<std::uint16_t>(file.size()));  // bytes in the last (only) page
    word(0x04, 1);
    word(0x06, 1);
    word(0x08, 2);
    word(0x0A, 0x10);    // minimum extra
    word(0x0C, 0xFFFF);  // maximum extra
    word(0x0E, 0x0003);  // SS
    word(0x10, 0x0100);  // SP
    word(0x14, 0x0004);  // IP
    word(0x16, 0x0001);  // CS
    // The table starts right after the fixed fields. Its one entry of four bytes ends at 20h,
    // exactly where the header ends, so a second entry would not fit.
    word(0x18, 0x1C);
    word(0x1C, 0x000E);  // the relocation: 0001:000E, the module's bytes 1Eh and 1Fh
    word(0x1E, 0x0001);
    // Each module byte holds its own file offset, so a first byte of 20h proves that the module
    // was taken from behind the header.
    for (std::size_t k = 0x20; k < file.size(); ++k) file[k] = static_cast<std::uint8_t>(k);
    return file;
}

// Overwrites one header word of a finished image, low byte first.
void Word(std::vector<std::uint8_t>& file, std::size_t at, std::uint16_t v) {
    file[at] = static_cast<std::uint8_t>(v & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(MzProgram, ReadsTheHeaderAndTheModuleBetweenHeaderAndImageEnd) {
    std::vector<std::uint8_t> file = Image();
    file.resize(file.size() + 100, 0xAA);  // beyond the image: an overlay, not loaded
    const MzProgram p(file);
    ASSERT_EQ(p.LoadModule().size(), 48u);
    EXPECT_EQ(p.LoadModule()[0], 0x20);
    EXPECT_EQ(p.StartAddress(), (FarPointer{0x0001, 0x0004}));
    EXPECT_EQ(p.InitialStack(), (FarPointer{0x0003, 0x0100}));
    EXPECT_EQ(p.MinimumExtra(), 0x10);
    EXPECT_EQ(p.MaximumExtra(), 0xFFFF);
    ASSERT_EQ(p.Relocations().size(), 1u);
    EXPECT_EQ(p.Relocations()[0], (FarPointer{0x0001, 0x000E}));
}

TEST(MzProgram, ALastPageCountOfZeroMeansAFullPage) {
    std::vector<std::uint8_t> file = Image();
    // The page count stays 1, so the image is the whole 512 bytes and the module is 480 of them.
    file.resize(512, 0);
    Word(file, 0x02, 0);
    EXPECT_EQ(MzProgram(file).LoadModule().size(), 512u - 0x20);
}

// One way to break the valid image. The name also becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct BadCase {
    const char* Name;
    std::function<void(std::vector<std::uint8_t>&)> Spoil;
};
// Found by the test framework through the argument's type; failures then show the name instead of
// raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }

class MzRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(MzRefused, WithAReason) {
    std::vector<std::uint8_t> file = Image();
    GetParam().Spoil(file);
    // Caught by hand because the exception's text is checked too. An exception of another type
    // escapes and fails the test.
    try {
        MzProgram p(file);
        ADD_FAILURE() << "accepted";
    } catch (const BadProgram& e) {
        EXPECT_NE(std::string(e.what()), "");
    }
}

// Many cases sit right at a limit. 1Bh bytes is one short of the fixed fields; a header of one
// paragraph (10h) cannot hold them; six paragraphs (60h) exceed the 50h-byte image; two
// relocations end at 24h, past the header's 20h. The relocation 0001:001F names byte 2Fh, the last
// of the 48-byte module, so the second byte of its word lies outside.
INSTANTIATE_TEST_SUITE_P(Files, MzRefused,
                         ::testing::Values(BadCase{"Empty", [](auto& f) { f.clear(); }},
                                           BadCase{"ShorterThanTheHeader", [](auto& f) { f.resize(0x1B); }},
                                           BadCase{"NoSignature", [](auto& f) { f[0] = 'X'; }},
                                           BadCase{"NoPages", [](auto& f) { Word(f, 0x04, 0); }},
                                           BadCase{"LastPageCountBeyondAPage", [](auto& f) { Word(f, 0x02, 512); }},
                                           BadCase{"ImageLargerThanTheFile", [](auto& f) { f.resize(f.size() - 1); }},
                                           BadCase{"HeaderSmallerThanItsFields", [](auto& f) { Word(f, 0x08, 1); }},
                                           BadCase{"HeaderBeyondTheImage", [](auto& f) { Word(f, 0x08, 6); }},
                                           BadCase{"RelocationTableBeyondTheHeader", [](auto& f) { Word(f, 0x06, 2); }},
                                           BadCase{"RelocationTableInsideTheFields", [](auto& f) { Word(f, 0x18, 0x10); }},
                                           BadCase{"RelocationPastTheModule", [](auto& f) { Word(f, 0x1C, 0x001F); }},
                                           BadCase{"RelocationFarPastTheModule", [](auto& f) { Word(f, 0x1E, 0xFFFF); }},
                                           BadCase{"ModuleOver64KiB",
                                                   [](auto& f) {
                                                       // The module is exactly 10000h bytes, so 64 KiB
                                                       // itself is already refused. The size fields must
                                                       // follow, or the file would not describe that
                                                       // module: 10020h bytes are 128 full pages and 32
                                                       // bytes, giving a count of 129 and a last page of
                                                       // 32.
                                                       f.resize(0x20 + 0x10000, 0);
                                                       Word(f, 0x02, static_cast<std::uint16_t>(f.size() % 512));
                                                       Word(f, 0x04, static_cast<std::uint16_t>((f.size() + 511) / 512));
                                                   }}),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.Name); });

TEST(MzProgram, AFileThatCannotBeReadOrIsNoFileIsRefused) {
    EXPECT_THROW(MzProgram::FromFile("/nonexistent/DECREAL.EXE"), BadProgram);
    // A directory, which exists but has no contents to read as a program.
    EXPECT_THROW(MzProgram::FromFile("/"), BadProgram);
    // Reading to the end would never finish, so the refusal cannot depend on reaching it.
    EXPECT_THROW(MzProgram::FromFile("/dev/zero"), BadProgram) << "endless, and no regular file";
}

}  // namespace
}  // namespace decreal::platform
