// Working values: 80-bit extended numbers (working_type.h). On x86 they are
// the x87's own (working_x87.h); elsewhere, and with ZETRIX_SOFT_WORKING=1 on
// x86, a software type with the same bits (working_soft.h). Each kind is a
// type of its own in an inline namespace of its own, so both can be linked
// into one test and compared; the library a target links sets
// ZETRIX_SOFT_WORKING, and the numeric core is compiled once for each kind in
// the namespace ZETRIX_WORKING_NAMESPACE names.
#pragma once

#include "working_type.h"

#if !defined(ZETRIX_SOFT_WORKING)
#if defined(__x86_64__) || defined(__i386__)
#define ZETRIX_SOFT_WORKING 0
#else
#define ZETRIX_SOFT_WORKING 1
#endif
#endif

#if ZETRIX_SOFT_WORKING
#include "working_soft.h"
#define ZETRIX_WORKING_NAMESPACE soft
#else
#include "working_x87.h"
#define ZETRIX_WORKING_NAMESPACE x87
#endif

namespace zetrix {
inline namespace ZETRIX_WORKING_NAMESPACE {

// The bits of a working value and back, both exact; decode expects the
// encodings that encode gives (no unnormals). Found by argument-dependent
// lookup from either type.
constexpr Extended80 encode(Working value) noexcept { return Working::Ops::bits(value); }
constexpr Working decode(Extended80 bits) noexcept { return Working::Ops::fromBits(bits); }

// Loading a calculation value into working precision is exact.
constexpr Working working(float value) noexcept { return Working::Ops::fromFloat(value); }

}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
