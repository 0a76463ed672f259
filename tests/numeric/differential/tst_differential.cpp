// The software working type against the x87, bit for bit: random entry
// texts, random working values over the whole range (subnormals, overflow and
// operands far apart in magnitude included), every calculation step and the
// display format. The x87 is the oracle. Seeds are fixed and printed;
// ZETRIX_DIFFERENTIAL_SEED varies them.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "numeric_test_support.h"
#include "side.h"

namespace zetrix::differential {
namespace {

// The sanitized build looks for memory faults, not for more numbers, and an
// emulated one is slow: there a tenth of the cases does.
#if defined(__SANITIZE_ADDRESS__) || defined(ZETRIX_EMULATED)
constexpr int kShare = 10;
#else
constexpr int kShare = 1;
#endif

std::uint64_t seed(std::uint64_t fixed)
{
    const char* given = std::getenv("ZETRIX_DIFFERENTIAL_SEED");
    const std::uint64_t s = given ? std::strtoull(given, nullptr, 10) : fixed;
    std::cout << "seed " << s << '\n';
    return s;
}

std::string show(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text.substr(0, 80))
        out += c >= 0x20 && c < 0x7F ? char(c) : '?';
    return text.size() > 80 ? out + "..." : out;
}

std::string show(const Outcome& o)
{
    if (!o.failure.empty())
        return o.failure + " \"" + show(o.text) + "\"";
    char held[16];
    std::snprintf(held, sizeof held, "%08x", unsigned(o.held));
    return test::extendedBits(o.working) + " held " + held + " \"" + show(o.text) + "\"";
}

// Fails the test with the first few differences and counts them all.
class Comparison {
public:
    explicit Comparison(const char* what) : what_(what) {}
    ~Comparison() { EXPECT_EQ(differences_, 0u) << what_ << ": " << differences_ << " of " << cases_ << " differ"; }

    void check(const Outcome& hardware, const Outcome& software, const std::string& input)
    {
        ++cases_;
        if (hardware == software)
            return;
        if (++differences_ <= 10)
            ADD_FAILURE() << what_ << " " << input << ": x87 " << show(hardware) << ", software " << show(software);
    }

private:
    const char* what_;
    std::uint64_t cases_ = 0;
    std::uint64_t differences_ = 0;
};

constexpr Separators kSettings[] = {{u'.', u','}, {u',', u' '}, {u',', 0}, {0, u','}, {u'~', u'?'}};

// Texts near the grammar: digits, separators, exponents, signs and blanks,
// with now and then a character that does not belong.
std::u16string randomText(std::mt19937_64& random)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static constexpr char16_t pieces[] = u"0123456789012345678901234567890123456789.,eE+- ~?x\u00A0";
    std::u16string text;
    const int shape = pick(0, 3);
    if (shape == 0) {
        // A well-formed number of any length and power.
        if (pick(0, 1))
            text += pick(0, 1) ? u'-' : u'+';
        for (int i = pick(0, 25); i > 0; --i)
            text += char16_t(u'0' + pick(0, 9));
        if (pick(0, 1)) {
            text += u'.';
            for (int i = pick(0, 25); i > 0; --i)
                text += char16_t(u'0' + pick(0, 9));
        }
        if (pick(0, 1)) {
            text += pick(0, 1) ? u'e' : u'E';
            if (pick(0, 1))
                text += pick(0, 1) ? u'-' : u'+';
            const int power = pick(0, 2) == 0 ? pick(0, 5100) : pick(0, 60);
            for (char c : std::to_string(power))
                text += char16_t(c);
        }
    } else {
        for (int i = pick(0, 30); i > 0; --i)
            text += pieces[pick(0, int(std::size(pieces)) - 2)];
    }
    return text;
}

TEST(Differential, NumberEntryHoldAndCaption)
{
    std::mt19937_64 random(seed(20261221));
    Comparison entered("entry"), held("held and shown");
    for (int n = 0; n < 300000 / kShare; ++n) {
        const std::u16string text = randomText(random);
        const Separators& separators = kSettings[n % std::size(kSettings)];
        entered.check(x87Side.enter(text, separators), softSide.enter(text, separators), "\"" + show(text) + "\"");
        held.check(x87Side.held(text, separators), softSide.held(text, separators), "\"" + show(text) + "\"");
    }
}

// Any finite working value: normal, subnormal or zero, of either sign, with
// exponents from the whole range or clustered where results round, underflow
// or overflow.
Extended80 randomWorking(std::mt19937_64& random)
{
    auto pick = [&](std::uint64_t low, std::uint64_t high) {
        return std::uniform_int_distribution<std::uint64_t>(low, high)(random);
    };
    const std::uint16_t sign = pick(0, 1) ? 0x8000u : 0;
    std::uint64_t significand = random();
    switch (pick(0, 7)) {
    case 0:  // subnormal or zero
        return {pick(0, 3) == 0 ? 0 : significand >> pick(1, 63), sign};
    case 1:  // near the bottom of the range
        return {significand | std::uint64_t(1) << 63, std::uint16_t(sign | pick(1, 80))};
    case 2:  // near the top
        return {significand | std::uint64_t(1) << 63, std::uint16_t(sign | pick(0x7FFE - 80, 0x7FFE))};
    case 3:  // near the float range, for holding
        return {significand | std::uint64_t(1) << 63, std::uint16_t(sign | pick(16383 - 160, 16383 + 130))};
    case 4:  // short significands, where ties happen
        return {(significand | std::uint64_t(1) << 63) & ~((std::uint64_t(1) << pick(30, 62)) - 1),
                std::uint16_t(sign | pick(16383 - 70, 16383 + 70))};
    default:  // anywhere
        return {significand | std::uint64_t(1) << 63, std::uint16_t(sign | pick(1, 0x7FFE))};
    }
}

TEST(Differential, WorkingOperationsOverTheWholeRange)
{
    std::mt19937_64 random(seed(1999));
    Comparison compared("operation");
    const char* names[] = {"+", "-", "*", "/", "hold", "<=>"};
    for (int n = 0; n < 2000000 / kShare; ++n) {
        const Extended80 a = randomWorking(random);
        Extended80 b = randomWorking(random);
        // Operands far apart and operands close together: where an addition
        // must keep the sticky bits, or cancels.
        if (n % 4 == 1) {
            b.significand |= std::uint64_t(1) << 63;
            b.signExponent = std::uint16_t((b.signExponent & 0x8000u) |
                                           std::uint16_t(std::max(1, (a.signExponent & 0x7FFF) - int(random() % 70))));
        }
        if (n % 8 == 2)
            b = {a.significand ^ (random() & 0xFF), std::uint16_t(a.signExponent ^ 0x8000u)};
        const auto operation = Operation(n % 6);
        compared.check(x87Side.operate(operation, a, b), softSide.operate(operation, a, b),
                       test::extendedBits(a) + " " + names[n % 6] + " " + test::extendedBits(b));
    }
}

TEST(Differential, InfinitiesAndZerosInOperations)
{
    Comparison compared("special operand");
    const Extended80 specials[] = {{0, 0}, {0, 0x8000}, {std::uint64_t(1) << 63, 0x7FFF}, {std::uint64_t(1) << 63, 0xFFFF},
                                   {1, 0}, {std::uint64_t(1) << 63, 0x3FFF}, {~std::uint64_t(0), 0x7FFE}, {1, 0x8000}};
    for (const Extended80& a : specials)
        for (const Extended80& b : specials)
            for (int op = 0; op < 6; ++op)
                compared.check(x87Side.operate(Operation(op), a, b), softSide.operate(Operation(op), a, b),
                               test::extendedBits(a) + " op" + std::to_string(op) + " " + test::extendedBits(b));
}

float randomFloat(std::mt19937_64& random)
{
    for (;;) {
        std::uint32_t bits = std::uint32_t(random());
        if (random() % 3 == 0)  // short significands: exact sums, ties
            bits &= ~((std::uint32_t(1) << (random() % 23)) - 1);
        const float value = std::bit_cast<float>(bits);
        if (value - value == 0)  // finite, as every held value is
            return value;
    }
}

TEST(Differential, EveryStepLoadAndCaption)
{
    std::mt19937_64 random(seed(4097));
    Comparison stepped("step"), loaded("load"), shown("caption");
    for (int n = 0; n < 1000000 / kShare; ++n) {
        const float a = randomFloat(random), b = randomFloat(random), c = randomFloat(random);
        const auto which = Step(n % 9);
        const std::string input = std::to_string(n % 9) + " " + std::to_string(std::bit_cast<std::uint32_t>(a)) + " " +
                                  std::to_string(std::bit_cast<std::uint32_t>(b));
        stepped.check(x87Side.step(which, a, b, c), softSide.step(which, a, b, c), input);
        if (n % 4 == 0) {
            loaded.check(x87Side.load(a), softSide.load(a), input);
            const Separators& separators = kSettings[n % std::size(kSettings)];
            shown.check(x87Side.display(a, separators), softSide.display(a, separators), input);
        }
    }
}

#if ZETRIX_EXHAUSTIVE_TESTS
// Every float: loaded, and shown under the Polish separators, the same by
// both types. Minutes on many cores, so only in the exhaustive build.
TEST(AllFloats, SoftwareTypeLoadsAndShowsEveryFloatAsTheX87)
{
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> differences{0};
    std::atomic<std::uint32_t> first{0xFFFFFFFFu};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const Separators polish{u',', u'\u00A0'};
            for (std::uint64_t bits = t; bits <= 0xFFFFFFFFu; bits += threads) {
                const float value = std::bit_cast<float>(std::uint32_t(bits));
                if (value - value != 0)
                    continue;
                if (x87Side.load(value) != softSide.load(value) ||
                    x87Side.display(value, polish) != softSide.display(value, polish)) {
                    ++differences;
                    std::uint32_t seen = first.load();
                    while (bits < seen && !first.compare_exchange_weak(seen, std::uint32_t(bits))) {
                    }
                }
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(differences.load(), 0u) << "first at bits " << std::hex << first.load();
}
#endif

}  // namespace
}  // namespace zetrix::differential
