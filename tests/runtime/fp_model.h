#pragma once
// A C++ model of the run-time float routines' contracts (runtime/fp_*.asm),
// computed from exact integer arithmetic: every result is the exact one
// truncated toward zero to 24 significant bits, saturated at the largest
// magnitude, flushed to zero below the smallest.
#include <array>
#include <cstdint>

namespace trell::testing {

using Fp = std::array<uint8_t, 4>;  // bytes 1 to 4 of the format

inline constexpr Fp kFpZero = {0, 0, 0, 0};

inline bool FpIsZero(const Fp& a) { return a[0] == 0 && (a[1] & 0x7F) == 0 && a[2] == 0 && a[3] == 0; }
inline bool FpNegative(const Fp& a) { return (a[1] & 0x80) != 0; }
inline uint32_t FpMantissa(const Fp& a) {
    return 0x800000u | uint32_t(a[1] & 0x7F) << 16 | uint32_t(a[2]) << 8 | a[3];
}

// sign * magnitude * 2^exp2, truncated toward zero to the format.
inline Fp FpPack(bool negative, unsigned __int128 magnitude, int exp2) {
    if (magnitude == 0) return kFpZero;
    int top = 0;
    for (unsigned __int128 m = magnitude; m > 1; m >>= 1) ++top;
    const int e = exp2 + top + 127;
    if (e > 255) return negative ? Fp{0xFF, 0xFF, 0xFF, 0xFF} : Fp{0xFF, 0x7F, 0xFF, 0xFF};
    if (e < 0) return kFpZero;
    const uint32_t m = uint32_t(top >= 23 ? magnitude >> (top - 23) : magnitude << (23 - top));
    if (e == 0 && (m & 0x7FFFFF) == 0) return kFpZero;
    return Fp{uint8_t(e), uint8_t((negative ? 0x80 : 0) | ((m >> 16) & 0x7F)), uint8_t(m >> 8), uint8_t(m)};
}

inline Fp FpAdd(const Fp& a, Fp b, bool subtract = false) {
    if (subtract) b[1] ^= 0x80;
    if (FpIsZero(b)) return FpIsZero(a) ? kFpZero : a;
    if (FpIsZero(a)) return b;
    const bool aBig = a[0] >= b[0];
    const Fp& big = aBig ? a : b;
    const Fp& small = aBig ? b : a;
    // Beyond 60 places the smaller operand only decides the direction of the
    // truncation, which any value far below the result's last bit gives alike.
    const int shift = big[0] - small[0] > 60 ? 60 : big[0] - small[0];
    const __int128 vb = __int128(FpMantissa(big)) << shift;
    const __int128 vs = FpMantissa(small);
    const __int128 sum = (FpNegative(big) ? -vb : vb) + (FpNegative(small) ? -vs : vs);
    if (sum == 0) return kFpZero;
    return FpPack(sum < 0, (unsigned __int128)(sum < 0 ? -sum : sum), big[0] - shift - 150);
}

inline Fp FpMul(const Fp& a, const Fp& b) {
    if (FpIsZero(a) || FpIsZero(b)) return kFpZero;
    const unsigned __int128 p = (unsigned __int128)FpMantissa(a) * FpMantissa(b);
    return FpPack(FpNegative(a) != FpNegative(b), p, (a[0] - 150) + (b[0] - 150));
}

inline Fp FpDiv(const Fp& a, const Fp& b) {
    if (FpIsZero(b)) return FpNegative(a) ? Fp{0xFF, 0xFF, 0xFF, 0xFF} : Fp{0xFF, 0x7F, 0xFF, 0xFF};
    if (FpIsZero(a)) return kFpZero;
    const unsigned __int128 q = ((unsigned __int128)FpMantissa(a) << 40) / FpMantissa(b);
    return FpPack(FpNegative(a) != FpNegative(b), q, (a[0] - 150) - (b[0] - 150) - 40);
}

// A 24-bit two's-complement integer (-8388608 to 8388607) as a float.
inline Fp FpFromInt(int32_t v) {
    if (v == 0) return kFpZero;
    return FpPack(v < 0, (unsigned __int128)(v < 0 ? -int64_t(v) : v), 0);
}

// A float as a 16-bit integer: fraction dropped, saturated.
inline int16_t FpToInt(const Fp& a) {
    if (a[0] < 127) return 0;
    if (a[0] >= 142) return FpNegative(a) ? int16_t(-32768) : int16_t(32767);
    const int32_t magnitude = int32_t(FpMantissa(a) >> (150 - a[0]));
    return int16_t(FpNegative(a) ? -magnitude : magnitude);
}

}  // namespace trell::testing
