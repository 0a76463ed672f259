// The scaling factors: each entry of the generated tables must be the power of
// ten rounded to nearest, ties to even, to 64 bits. Checked here with a
// separate multi-word integer, not with the generator's arithmetic.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "numeric_test_support.h"
#include "powers_of_ten.h"

namespace {

// 10^k as little-endian 32-bit words.
std::vector<std::uint32_t> powerOfTen(int k)
{
    std::vector<std::uint32_t> words{1};
    for (int i = 0; i < k; ++i) {
        std::uint64_t carry = 0;
        for (std::uint32_t& w : words) {
            const std::uint64_t product = std::uint64_t(w) * 10 + carry;
            w = std::uint32_t(product);
            carry = product >> 32;
        }
        if (carry)
            words.push_back(std::uint32_t(carry));
    }
    return words;
}

bool bitAt(const std::vector<std::uint32_t>& words, long index)
{
    return index >= 0 && (words[index / 32] >> (index % 32)) & 1;
}

zetrix::Extended80 roundedTo64Bits(int k)
{
    const std::vector<std::uint32_t> words = powerOfTen(k);
    long top = long(words.size()) * 32 - 1;
    while (!bitAt(words, top))
        --top;
    std::uint64_t significand = 0;
    for (long i = top; i > top - 64; --i)
        significand = significand << 1 | std::uint64_t(bitAt(words, i));
    const long below = top - 64;  // the first bit that does not fit
    bool sticky = false;
    for (long i = below - 1; i >= 0 && !sticky; --i)
        sticky = bitAt(words, i);
    int exponent = int(top - 63);
    if (bitAt(words, below) && (sticky || (significand & 1))) {
        if (++significand == 0) {
            significand = std::uint64_t(1) << 63;
            ++exponent;
        }
    }
    // significand 2^exponent, with the leading bit at 2^63
    return {significand, std::uint16_t(exponent + 63 + 16383)};
}

TEST(PowersOfTen, EveryFactorCorrectlyRounded)
{
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(zetrix::detail::kPowersOfTenUnits[k], roundedTo64Bits(k)) << "10^" << k;
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(zetrix::detail::kPowersOfTenThirtyTwos[j], roundedTo64Bits(32 * j)) << "10^" << 32 * j;
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(zetrix::detail::kPowersOfTenFiveTwelves[j], roundedTo64Bits(512 * j)) << "10^" << 512 * j;
}

}  // namespace
