// The software working type: each operation is computed by MPFR at a 64-bit
// precision within the extended exponent range, then made subnormal where the
// x87 would, which gives one rounding to nearest with ties to even, as the
// hardware does. Numbers live on the stack, so no operation allocates or fails.
#include <bit>
#include <climits>
#include <cstdint>

#include <gmp.h>
#include <mpfr.h>

#include "working_soft.h"

namespace zetrix {
inline namespace soft {
namespace {

static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "limbs of 32 or 64 bits");
constexpr int kLimbs = 64 / GMP_NUMB_BITS;

// MPFR's exponents are those of a significand in [1/2, 1): the x87's largest
// finite number is just below 2^16384, its smallest subnormal 2^-16445.
constexpr mpfr_exp_t kExtendedMin = -16444;
constexpr mpfr_exp_t kExtendedMax = 16384;
constexpr mpfr_exp_t kExtendedMinNormal = -16381;  // 2^-16382
constexpr mpfr_exp_t kFloatMin = -148;             // 2^-149
constexpr mpfr_exp_t kFloatMax = 128;

// One number of the given precision with its significand beside it.
template <mpfr_prec_t Precision>
class Number {
public:
    Number() { mpfr_custom_init_set(x_, MPFR_ZERO_KIND, 0, Precision, limbs_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return x_; }
    mp_limb_t* limbs() { return limbs_; }

private:
    mp_limb_t limbs_[(Precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS] = {};
    mpfr_t x_;
};

using Extended = Number<64>;

// The exponent range for the length of one operation; what was set before
// comes back afterwards.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t min, mpfr_exp_t max) : min_(mpfr_get_emin()), max_(mpfr_get_emax())
    {
        mpfr_set_emin(min);
        mpfr_set_emax(max);
    }
    ~ExponentRange()
    {
        mpfr_set_emin(min_);
        mpfr_set_emax(max_);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;

private:
    mpfr_exp_t min_;
    mpfr_exp_t max_;
};

void load(Extended& number, Extended80 e)
{
    const bool negative = e.signExponent & 0x8000u;
    const int biased = e.signExponent & 0x7FFF;
    std::uint64_t significand = e.significand;
    int kind = MPFR_REGULAR_KIND;
    mpfr_exp_t exponent = 0;
    if (biased == 0x7FFF) {
        kind = (significand << 1) == 0 ? MPFR_INF_KIND : MPFR_NAN_KIND;
    } else if (significand == 0) {
        kind = MPFR_ZERO_KIND;
    } else {
        // A subnormal has the exponent of the smallest normal number.
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        exponent = mpfr_exp_t(biased == 0 ? 1 : biased) - 16382 - shift;
    }
    mp_limb_t* limbs = number.limbs();
    for (int i = 0; i < kLimbs; ++i)
        limbs[i] = mp_limb_t(significand >> (i * GMP_NUMB_BITS));
    mpfr_custom_init_set(number.get(), negative ? -kind : kind, exponent, 64, limbs);
}

Extended80 store(mpfr_srcptr x)
{
    if (mpfr_nan_p(x))
        return {0xC000000000000000u, 0xFFFF};  // the x87's default NaN
    const std::uint16_t sign = mpfr_signbit(x) ? 0x8000u : 0;
    if (mpfr_inf_p(x))
        return {std::uint64_t(1) << 63, std::uint16_t(sign | 0x7FFFu)};
    if (mpfr_zero_p(x))
        return {0, sign};
    const mp_limb_t* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(x));
    std::uint64_t significand = 0;
    for (int i = 0; i < kLimbs; ++i)
        significand |= std::uint64_t(limbs[i]) << (i * GMP_NUMB_BITS);
    const mpfr_exp_t exponent = mpfr_get_exp(x);
    if (exponent >= kExtendedMinNormal)
        return {significand, std::uint16_t(sign | (exponent + 16382))};
    // Made subnormal already, so the bits shifted out are zeros.
    return {significand >> (kExtendedMinNormal - exponent), sign};
}

template <class Operation>
Working compute(Operation operation, Working a, Working b)
{
    const ExponentRange range(kExtendedMin, kExtendedMax);
    Extended x, y, r;
    load(x, Working::Ops::bits(a));
    load(y, Working::Ops::bits(b));
    int ternary = operation(r.get(), x.get(), y.get(), MPFR_RNDN);
    ternary = mpfr_check_range(r.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
    return Working::Ops::fromBits(store(r.get()));
}

// w rounded to 24 bits within the extended range, for toFloat; the operand
// ends here, so that only r lives on when the range narrows (MPFR requires
// every number to lie in the range in force).
int roundToFloatPrecision(Number<24>& r, Working w)
{
    const ExponentRange range(kExtendedMin, kExtendedMax);
    Extended x;
    load(x, Working::Ops::bits(w));
    return mpfr_set(r.get(), x.get(), MPFR_RNDN);
}

}  // namespace

Working operator+(Working a, Working b) noexcept { return compute(mpfr_add, a, b); }
Working operator-(Working a, Working b) noexcept { return compute(mpfr_sub, a, b); }
Working operator*(Working a, Working b) noexcept { return compute(mpfr_mul, a, b); }

Working Working::Ops::quotient(Working dividend, Working divisor) noexcept
{
    return compute(mpfr_div, dividend, divisor);
}

Working Working::Ops::roundToInteger(Working w) noexcept
{
    const ExponentRange range(kExtendedMin, kExtendedMax);
    Extended x, r;
    load(x, Working::Ops::bits(w));
    mpfr_rint(r.get(), x.get(), MPFR_RNDN);
    return Working::Ops::fromBits(store(r.get()));
}

float Working::Ops::toFloat(Working w) noexcept
{
    // Rounded to 24 bits in the extended range, where w lies; then, in the
    // float's range, brought into it and made subnormal. The first rounding's
    // direction tells MPFR which way a tie it made goes, so the whole rounds
    // once, to nearest with ties to even, and the result is a float exactly.
    Number<24> r;
    int ternary = roundToFloatPrecision(r, w);
    const ExponentRange range(kFloatMin, kFloatMax);
    ternary = mpfr_check_range(r.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
    return mpfr_get_flt(r.get(), MPFR_RNDN);
}

}  // namespace soft
}  // namespace zetrix
