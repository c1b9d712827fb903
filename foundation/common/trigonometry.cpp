/*
 * Looks up sine and cosine in one quarter-turn table and tangent in an eighth-turn one. Sine and
 * cosine first bring the angle into 0..360 with reduceDegrees, then mirror it into 0..90 and set
 * the sign by quadrant. Tangent clamps its angle instead. wrapToRange is independent of the tables
 * and works on any integer range.
 */
#include "foundation/common/trigonometry.h"

#include <cstdint>

namespace {

// Pair d holds sin d° and cos d°, each to six decimals as the module has them.
const float sineCosineTable[91][2] = {
    {0.000000f, 1.000000f}, {0.017452f, 0.999848f}, {0.034899f, 0.999391f}, {0.052336f, 0.998630f},
    {0.069756f, 0.997564f}, {0.087156f, 0.996195f}, {0.104528f, 0.994522f}, {0.121869f, 0.992546f},
    {0.139173f, 0.990268f}, {0.156434f, 0.987688f}, {0.173648f, 0.984808f}, {0.190809f, 0.981627f},
    {0.207912f, 0.978148f}, {0.224951f, 0.974370f}, {0.241922f, 0.970296f}, {0.258819f, 0.965926f},
    {0.275637f, 0.961262f}, {0.292372f, 0.956305f}, {0.309017f, 0.951057f}, {0.325568f, 0.945519f},
    {0.342020f, 0.939693f}, {0.358368f, 0.933580f}, {0.374607f, 0.927184f}, {0.390731f, 0.920505f},
    {0.406737f, 0.913545f}, {0.422618f, 0.906308f}, {0.438371f, 0.898794f}, {0.453990f, 0.891007f},
    {0.469472f, 0.882948f}, {0.484810f, 0.874620f}, {0.500000f, 0.866025f}, {0.515038f, 0.857167f},
    {0.529919f, 0.848048f}, {0.544639f, 0.838671f}, {0.559193f, 0.829038f}, {0.573576f, 0.819152f},
    {0.587785f, 0.809017f}, {0.601815f, 0.798636f}, {0.615661f, 0.788011f}, {0.629320f, 0.777146f},
    {0.642788f, 0.766044f}, {0.656059f, 0.754710f}, {0.669131f, 0.743145f}, {0.681998f, 0.731354f},
    {0.694658f, 0.719340f}, {0.707107f, 0.707107f}, {0.719340f, 0.694658f}, {0.731354f, 0.681998f},
    {0.743145f, 0.669131f}, {0.754710f, 0.656059f}, {0.766044f, 0.642788f}, {0.777146f, 0.629320f},
    {0.788011f, 0.615661f}, {0.798636f, 0.601815f}, {0.809017f, 0.587785f}, {0.819152f, 0.573576f},
    {0.829038f, 0.559193f}, {0.838671f, 0.544639f}, {0.848048f, 0.529919f}, {0.857167f, 0.515038f},
    {0.866025f, 0.500000f}, {0.874620f, 0.484810f}, {0.882948f, 0.469472f}, {0.891007f, 0.453990f},
    {0.898794f, 0.438371f}, {0.906308f, 0.422618f}, {0.913545f, 0.406737f}, {0.920505f, 0.390731f},
    {0.927184f, 0.374607f}, {0.933580f, 0.358368f}, {0.939693f, 0.342020f}, {0.945519f, 0.325568f},
    {0.951057f, 0.309017f}, {0.956305f, 0.292372f}, {0.961262f, 0.275637f}, {0.965926f, 0.258819f},
    {0.970296f, 0.241922f}, {0.974370f, 0.224951f}, {0.978148f, 0.207912f}, {0.981627f, 0.190809f},
    {0.984808f, 0.173648f}, {0.987688f, 0.156434f}, {0.990268f, 0.139173f}, {0.992546f, 0.121869f},
    {0.994522f, 0.104528f}, {0.996195f, 0.087156f}, {0.997564f, 0.069756f}, {0.998630f, 0.052336f},
    {0.999391f, 0.034899f}, {0.999848f, 0.017452f}, {1.000000f, 0.000000f},
};

// Entry d holds tan d° for 0..45, again to six decimals.
const float tangentTable[46] = {
    0.000000f, 0.017455f, 0.034921f, 0.052408f, 0.069927f, 0.087489f, 0.105104f, 0.122785f, 0.140541f, 0.158384f,
    0.176327f, 0.194380f, 0.212557f, 0.230868f, 0.249328f, 0.267949f, 0.286745f, 0.305731f, 0.324920f, 0.344328f,
    0.363970f, 0.383864f, 0.404026f, 0.424475f, 0.445229f, 0.466308f, 0.487733f, 0.509525f, 0.531709f, 0.554309f,
    0.577350f, 0.600861f, 0.624869f, 0.649408f, 0.674509f, 0.700208f, 0.726543f, 0.753554f, 0.781286f, 0.809784f,
    0.839100f, 0.869287f, 0.900404f, 0.932515f, 0.965689f, 1.000000f,
};

// No bounds check: d must already be folded into 0..90, as sinOfDegree and cosOfDegree do before
// calling this and tableCosine.
float tableSine(int d)
{
    return sineCosineTable[d][0];
}
float tableCosine(int d)
{
    return sineCosineTable[d][1];
}

} // namespace

int reduceDegrees(int degrees)
{
    // Same result as adding or taking away 360 step by step, without the
    // millions of steps a huge angle would take.
    if (degrees < 0) {
        const int r = degrees % 360;
        // The remainder is zero or negative here, so -90 gives 270, while -360 gives 0 and not
        // 360.
        return r < 0 ? r + 360 : 0;
    }
    if (degrees > 360) {
        const int r = degrees % 360;
        // A positive whole number of turns stays at the upper end: 720 gives 360, and 370 gives
        // 10.
        return r == 0 ? 360 : r;
    }
    return degrees;
}

// Sine is mirrored about 90° and negative past 180°: 200 reads entry 20 and returns -0.342020.
float sinOfDegree(int degrees)
{
    const int d = reduceDegrees(degrees);
    if (d <= 90) return tableSine(d);
    if (d <= 180) return tableSine(180 - d);
    if (d <= 270) return -tableSine(d - 180);
    return -tableSine(360 - d);
}

// Cosine is negative between 90° and 270°: 120 reads entry 60 and returns -0.5, while 300 reads
// the same entry and returns 0.5.
float cosOfDegree(int degrees)
{
    const int d = reduceDegrees(degrees);
    if (d <= 90) return tableCosine(d);
    if (d <= 180) return -tableCosine(180 - d);
    if (d <= 270) return -tableCosine(d - 180);
    return tableCosine(360 - d);
}

float tanOfDegree(int degrees)
{
    if (degrees < 0) degrees = 0;
    if (degrees > 45) degrees = 45;
    return tangentTable[degrees];
}

int wrapToRange(int value, int low, int high)
{
    if (low >= high) return value;
    // The distance between two ints can exceed an int, so the span and the steps are computed in
    // 64 bits.
    const int64_t span = int64_t(high) - low;
    int64_t v = value;
    if (v < low) {
        // Adding span - 1 rounds the division up, giving the fewest steps that reach low: in
        // 0..360, -10 needs (10 + 359) / 360 = 1 step and becomes 350.
        const int64_t steps = (int64_t(low) - v + span - 1) / span;
        v += steps * span;
    } else if (v > high) {
        // Both ends count as inside, so coming from above stops at high where possible: in 0..360,
        // 720 takes one step and becomes 360, not 0.
        const int64_t steps = (v - high + span - 1) / span;
        v -= steps * span;
    }
    return int(v);
}
