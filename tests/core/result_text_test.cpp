// Result names and texts. The codes are read from the headers themselves, so
// that a code added there without a text fails here.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cctype>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <VexaDraw.h>

namespace {

struct DeclaredCode {
    std::string name;
    HRESULT value;
};

// The code of a line "#define NAME ((HRESULT)0x...)", spaces allowed where
// the preprocessor allows them, and anything after the closing parenthesis.
std::optional<DeclaredCode> ReadDefinition(const std::string& line)
{
    size_t at = 0;
    auto spaces = [&] {
        const size_t start = at;
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
        return at - start;
    };
    auto word = [&](const char* text) {
        if (line.compare(at, std::char_traits<char>::length(text), text) != 0) return false;
        at += std::char_traits<char>::length(text);
        return true;
    };
    auto run = [&](auto belongs) {
        const size_t start = at;
        while (at < line.size() && belongs(static_cast<unsigned char>(line[at]))) ++at;
        return line.substr(start, at - start);
    };
    spaces();
    if (!word("#")) return std::nullopt;
    spaces();
    if (!word("define") || spaces() == 0) return std::nullopt;
    const std::string name = run([](unsigned char c) { return std::isalnum(c) || c == '_'; });
    if (name.empty() || spaces() == 0 || !word("((HRESULT)")) return std::nullopt;
    spaces();
    if (!word("0x")) return std::nullopt;
    const std::string digits = run([](unsigned char c) { return std::isxdigit(c) != 0; });
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    spaces();
    if (!word(")")) return std::nullopt;
    return DeclaredCode{name, HRESULT(std::stoul(digits, nullptr, 16))};
}

// Every "#define NAME ((HRESULT)0x...)" of a header. A line that mentions
// (HRESULT)0x but does not read as such a definition fails the test, so a
// change of layout cannot hide codes from it.
std::vector<DeclaredCode> CodesDeclaredIn(const std::string& header)
{
    std::ifstream file(std::string(VEXADRAW_SOURCE_DIR) + "/include/vexadraw/" + header);
    EXPECT_TRUE(file) << header;
    std::vector<DeclaredCode> codes;
    std::string line;
    while (std::getline(file, line)) {
        if (line.find("(HRESULT)0x") == std::string::npos) continue;
        const std::optional<DeclaredCode> code = ReadDefinition(line);
        if (!code) {
            ADD_FAILURE() << header << ": cannot read the code in: " << line;
            continue;
        }
        codes.push_back(*code);
    }
    return codes;
}

std::vector<DeclaredCode> EveryDeclaredCode()
{
    std::vector<DeclaredCode> codes = CodesDeclaredIn("results.h");
    for (const DeclaredCode& code : CodesDeclaredIn("types.h")) codes.push_back(code);
    return codes;
}

TEST(ResultText, EveryDeclaredCodeHasItsNameAndOneSentence)
{
    const std::vector<DeclaredCode> codes = EveryDeclaredCode();
    ASSERT_GE(codes.size(), 36u);
    std::set<std::string> texts;
    for (const DeclaredCode& code : codes) {
        SCOPED_TRACE(code.name);
        EXPECT_STREQ(VexaResultName(code.value), code.name.c_str());
        const std::string text = VexaResultText(code.value);
        ASSERT_GE(text.size(), 10u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text.front())));
        EXPECT_EQ(text.back(), '.');
        EXPECT_EQ(text.find(". "), std::string::npos) << "more than one sentence: " << text;
        EXPECT_EQ(text.find("Unknown"), std::string::npos) << text;
        EXPECT_TRUE(texts.insert(text).second) << "the text of another code: " << text;
        // Constant strings: the same address every time, whatever comes between.
        const char* first = VexaResultText(code.value);
        VexaResultText(0x12345678);
        EXPECT_EQ(VexaResultText(code.value), first);
        EXPECT_STREQ(first, text.c_str());
    }
}

TEST(ResultText, UnknownCodesGiveTheirNumber)
{
    struct Case {
        HRESULT code;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {HRESULT(0x80070005), "0x80070005", "Unknown failure code 0x80070005."},
        {HRESULT(0xC8660230), "0xC8660230", "Unknown failure code 0xC8660230."},  // a gap in the library's range
        {HRESULT(0xFFFFFFFF), "0xFFFFFFFF", "Unknown failure code 0xFFFFFFFF."},
        {1, "0x00000001", "Unknown success code 0x00000001."},
        {0x7FFFFFFF, "0x7FFFFFFF", "Unknown success code 0x7FFFFFFF."},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(VexaResultName(c.code), c.name);
        EXPECT_STREQ(VexaResultText(c.code), c.text);
    }
}

// Each thread's unknown texts are its own: threads asking at once about
// different codes never see each other's number.
TEST(ResultText, UnknownTextsBelongToTheirThread)
{
    auto ask = [](HRESULT code, const char* expected, int* mismatches) {
        const char* own = VexaResultText(code);
        for (int i = 0; i < 20000; ++i) {
            if (std::string(VexaResultText(code)) != expected || std::string(own) != expected) ++*mismatches;
        }
    };
    int mismatchesA = 0, mismatchesB = 0;
    std::thread a(ask, HRESULT(0x80000001), "Unknown failure code 0x80000001.", &mismatchesA);
    std::thread b(ask, HRESULT(0x00000002), "Unknown success code 0x00000002.", &mismatchesB);
    a.join();
    b.join();
    EXPECT_EQ(mismatchesA, 0);
    EXPECT_EQ(mismatchesB, 0);
}

// A program in another language finds both functions by name in the shared
// library and gets the same constant texts.
TEST(ResultText, ExportedFromTheSharedLibrary)
{
    void* library = dlopen(VEXADRAW_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Lookup = const char* (*)(HRESULT);
    const auto name = reinterpret_cast<Lookup>(dlsym(library, "VexaResultName"));
    const auto text = reinterpret_cast<Lookup>(dlsym(library, "VexaResultText"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(name(VXERR_OUTOFBOUNDS), "VXERR_OUTOFBOUNDS");
    EXPECT_STREQ(text(E_INVALIDARG), VexaResultText(E_INVALIDARG));
    dlclose(library);
}

}  // namespace
