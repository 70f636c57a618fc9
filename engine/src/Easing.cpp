/*
 * Maps linear progress t, from 0 to 1, onto easing curves that start at or near 0 and finish at or
 * near 1. apply() picks the curve for an EaseKind; the in-out forms join two scaled halves at t =
 * 0.5. Back and elastic curves leave the 0..1 range on the way, so users of the result must accept
 * that.
 */
#include "engine/Easing.h"

#include <cmath>

namespace engine::easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;
constexpr float kBackInOutScale = 1.525f;  // the in-out back curve overshoots a little more
}  // namespace

float exponentialIn(float t) {
    return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
}

float exponentialOut(float t) {
    // At t = 1 the formula alone gives 1 - 2^-10, about 0.999, so the end is set exactly.
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float exponentialInOut(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float backIn(float t) {
    const float s = kBackOvershoot;
    // While t is below s / (s + 1) the bracket is negative, which pulls the curve under 0 first.
    return t * t * ((s + 1.0f) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float backInOut(float t) {
    const float s = kBackOvershoot * kBackInOutScale;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    // Shifts 1..2 to -1..0, so this half runs from 0.5 to 1.
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s)) + 1.0f;
}

float bounceOut(float t) {
    // Each arc is a parabola with factor 2.75 squared, 7.5625, so the first reaches 1 at t = 1 /
    // 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 and return to 1.
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2.0f);
    return 0.5f * bounceOut(t * 2.0f - 1.0f) + 0.5f;
}

float elasticOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts from 0. The period
    // is a divisor and must not be 0.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * kTwoPi / period) + 1.0f;
}

float elasticIn(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - period / 4.0f) * kTwoPi / period);
}

float elasticInOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    // At u = 0 the wave is -1 and both branches give 0.5, so the halves meet.
    const float u = t * 2.0f - 1.0f;
    const float wave = std::sin((u - period / 4.0f) * kTwoPi / period);
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

float sineIn(float t) {
    return 1.0f - std::cos(t * kHalfPi);
}

float sineOut(float t) {
    return std::sin(t * kHalfPi);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float apply(EaseKind kind, float t, float period) {
    switch (kind) {
        case EaseKind::ExponentialIn:
            return exponentialIn(t);
        case EaseKind::ExponentialOut:
            return exponentialOut(t);
        case EaseKind::ExponentialInOut:
            return exponentialInOut(t);
        case EaseKind::BackIn:
            return backIn(t);
        case EaseKind::BackOut:
            return backOut(t);
        case EaseKind::BackInOut:
            return backInOut(t);
        case EaseKind::BounceIn:
            return bounceIn(t);
        case EaseKind::BounceOut:
            return bounceOut(t);
        case EaseKind::BounceInOut:
            return bounceInOut(t);
        case EaseKind::ElasticIn:
            return elasticIn(t, period);
        case EaseKind::ElasticOut:
            return elasticOut(t, period);
        case EaseKind::ElasticInOut:
            return elasticInOut(t, period);
        case EaseKind::SineIn:
            return sineIn(t);
        case EaseKind::SineOut:
            return sineOut(t);
        case EaseKind::SineInOut:
            return sineInOut(t);
    }
    // Reached only for a kind that matches no case, which then stays linear.
    return t;
}

}  // namespace engine::easing
