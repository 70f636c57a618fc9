#pragma once

namespace engine {

// The shapes an eased action can take.
enum class EaseKind {
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    SineIn,
    SineOut,
    SineInOut,
};

// Easing curves: each maps the progress t (0..1) to the reshaped progress.
namespace easing {

inline constexpr float kBackOvershoot = 1.70158f;  // s of the back curves
inline constexpr float kElasticPeriod = 0.3f;      // p of the elastic curves

// t = 0 gives 0, else 2^(10 (t - 1)) - 0.001.
float exponentialIn(float t);
// t = 1 gives 1, else 1 - 2^(-10 t).
float exponentialOut(float t);
float exponentialInOut(float t);
// t^2 ((s + 1) t - s).
float backIn(float t);
// u = t - 1: u^2 ((s + 1) u + s) + 1.
float backOut(float t);
float backInOut(float t);
// The four-segment bounce (7.5625 t^2 ..., breaks at 1/2.75, 2/2.75, 2.5/2.75).
float bounceOut(float t);
float bounceIn(float t);
float bounceInOut(float t);
// t in {0, 1} gives t, else 2^(-10 t) sin((t - p/4) 2 pi / p) + 1.
float elasticOut(float t, float period = kElasticPeriod);
float elasticIn(float t, float period = kElasticPeriod);
float elasticInOut(float t, float period = kElasticPeriod);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

// Applies the curve of `kind`; `period` is read by the elastic curves only.
float apply(EaseKind kind, float t, float period = kElasticPeriod);

}  // namespace easing
}  // namespace engine
