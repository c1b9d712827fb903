/*
 * Checks the degree-based sine, cosine and tangent, the reduction of angles, wrapping into a
 * range, and the splitting of a length into two components. Chosen values are compared down to the
 * sign of zero, while sweeps over many degrees compare the results with the C++ math library.
 * Reduction and wrapping are also compared with plain loops that add or subtract one span at a
 * time. Those loops are practical only for small inputs, so the ends of the int range are given as
 * worked results.
 */
#include "foundation/common/rotation.h"
#include "foundation/common/trigonometry.h"

#include <QtTest>
#include <climits>
#include <cmath>

namespace {
// The reduction as the module does it, step by step (only for small angles).
int reduceByLoop(int d)
{
    while (d < 0) d += 360;
    while (d > 360) d -= 360;
    // Both ends of 0..360 are possible results, because each loop stops as soon as the value is
    // inside: 720 stops at 360, while -360 stops at 0.
    return d;
}
// Needs low < high. With an empty range the step is 0, and a value outside it would loop forever.
int wrapByLoop(int value, int low, int high)
{
    while (value < low) value += high - low;
    while (value > high) value -= high - low;
    return value;
}
// Plain == holds 0.0f and -0.0f to be equal, so the sign bit is compared as well. The rows below
// tell the two zeros apart.
bool sameFloat(float a, float b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}
} // namespace

class TestTrigonometry : public QObject {
    Q_OBJECT
private slots:
    void storedValues_data()
    {
        // clang-format off
        QTest::addColumn<int>("function"); // 0 sin, 1 cos, 2 tan
        QTest::addColumn<int>("degrees");
        QTest::addColumn<float>("value");
        QTest::newRow("sin 0") << 0 << 0 << 0.0f;
        QTest::newRow("cos 0") << 1 << 0 << 1.0f;
        QTest::newRow("sin 1") << 0 << 1 << 0.017452f;
        QTest::newRow("cos 1") << 1 << 1 << 0.999848f;
        QTest::newRow("sin 30") << 0 << 30 << 0.5f;
        QTest::newRow("sin 45") << 0 << 45 << 0.707107f;
        QTest::newRow("cos 45") << 1 << 45 << 0.707107f;
        QTest::newRow("sin 90") << 0 << 90 << 1.0f;
        QTest::newRow("cos 90") << 1 << 90 << 0.0f;
        QTest::newRow("sin 180") << 0 << 180 << 0.0f;
        // The zero at a full turn carries a minus sign, the one at 0 degrees does not. The row for
        // 720 expects the same sign, since 720 reduces to 360 and not to 0.
        QTest::newRow("sin 360 is -0") << 0 << 360 << -0.0f;
        QTest::newRow("cos 180") << 1 << 180 << -1.0f;
        QTest::newRow("cos 270 is -0") << 1 << 270 << -0.0f;
        QTest::newRow("cos 360") << 1 << 360 << 1.0f;
        QTest::newRow("sin -30") << 0 << -30 << -0.5f;
        QTest::newRow("sin 330") << 0 << 330 << -0.5f;
        QTest::newRow("cos -1") << 1 << -1 << 0.999848f;
        QTest::newRow("cos 359") << 1 << 359 << 0.999848f;
        QTest::newRow("sin 720 as 360") << 0 << 720 << -0.0f;
        QTest::newRow("sin -360 as 0") << 0 << -360 << 0.0f;
        QTest::newRow("sin 150") << 0 << 150 << 0.5f;
        QTest::newRow("sin 210") << 0 << 210 << -0.5f;
        QTest::newRow("cos 120") << 1 << 120 << -0.5f;
        QTest::newRow("cos 300") << 1 << 300 << 0.5f;
        QTest::newRow("tan 0") << 2 << 0 << 0.0f;
        QTest::newRow("tan 1") << 2 << 1 << 0.017455f;
        QTest::newRow("tan 30") << 2 << 30 << 0.57735f;
        QTest::newRow("tan 45") << 2 << 45 << 1.0f;
        // Outside 0..45 the argument is clamped, never read past the table.
        QTest::newRow("tan -5") << 2 << -5 << 0.0f;
        // Clamping makes this the value at 45 degrees, 1.0, and not an infinity.
        QTest::newRow("tan 90") << 2 << 90 << 1.0f;
        QTest::newRow("tan INT_MIN") << 2 << INT_MIN << 0.0f;
        QTest::newRow("tan INT_MAX") << 2 << INT_MAX << 1.0f;
        // INT_MIN reduces to 232, INT_MAX to 127.
        QTest::newRow("sin INT_MIN") << 0 << INT_MIN << -0.788011f;
        QTest::newRow("cos INT_MAX") << 1 << INT_MAX << -0.601815f;
        // clang-format on
    }
    void storedValues()
    {
        QFETCH(int, function);
        QFETCH(int, degrees);
        QFETCH(float, value);
        const float got = function == 0   ? sinOfDegree(degrees)
                          : function == 1 ? cosOfDegree(degrees)
                                          : tanOfDegree(degrees);
        // No tolerance is used, so each expected value has to be the float nearest to the
        // six-decimal number. Nine digits in the message are enough to tell any two different
        // floats apart.
        QVERIFY2(sameFloat(got, value),
                 qPrintable(QString("%1 != %2").arg(double(got), 0, 'g', 9).arg(double(value), 0, 'g', 9)));
    }

    // Every table row is the true value to six decimals.
    void tablesWithinSixDecimals()
    {
        // Two full turns on either side of 0 take the check through the reduction and each
        // quadrant, not just the angles of the first turn.
        for (int d = -720; d <= 720; ++d) {
            const double rad = d * M_PI / 180.0;
            QVERIFY2(std::fabs(sinOfDegree(d) - std::sin(rad)) < 1e-6, qPrintable(QString::number(d)));
            QVERIFY2(std::fabs(cosOfDegree(d) - std::cos(rad)) < 1e-6, qPrintable(QString::number(d)));
        }
        for (int d = 0; d <= 45; ++d)
            QVERIFY2(std::fabs(tanOfDegree(d) - std::tan(d * M_PI / 180.0)) < 1e-6, qPrintable(QString::number(d)));
    }

    // Rounded, not just close: the emulator carries the same six-decimal
    // values, so an entry off by one in the last place must show.
    void tablesRoundedToSixDecimals()
    {
        // A float near 1 is at most about 3e-8 away from its six-decimal value, while one step in
        // the last decimal is 1e-6. The limit of 1e-7 used below lies between the two, so it lets
        // float rounding pass and catches a wrong last digit.
        auto rounded = [](double v) { return std::round(v * 1e6) / 1e6; };
        for (int d = 0; d <= 90; ++d) {
            const double rad = d * M_PI / 180.0;
            QVERIFY2(std::fabs(sinOfDegree(d) - rounded(std::sin(rad))) < 1e-7, qPrintable(QString::number(d)));
            QVERIFY2(std::fabs(cosOfDegree(d) - rounded(std::cos(rad))) < 1e-7, qPrintable(QString::number(d)));
        }
        for (int d = 0; d <= 45; ++d)
            QVERIFY2(std::fabs(tanOfDegree(d) - rounded(std::tan(d * M_PI / 180.0))) < 1e-7,
                     qPrintable(QString::number(d)));
    }

    void reduction()
    {
        for (int d = -2000; d <= 2000; ++d) QCOMPARE(reduceDegrees(d), reduceByLoop(d));
        // 2147483648 is 360 * 5965232 + 128, so INT_MIN leaves -128, and adding 360 gives 232.
        QCOMPARE(reduceDegrees(INT_MIN), 232);
        QCOMPARE(reduceDegrees(INT_MAX), 127);
        QCOMPARE(reduceDegrees(INT_MIN + 8), 240);
    }

    void wrap_data()
    {
        // clang-format off
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("result");
        QTest::newRow("370") << 370 << 0 << 360 << 10;
        QTest::newRow("-10") << -10 << 0 << 360 << 350;
        // Both bounds belong to the range: 360 is not folded to 0, nor 0 to 360.
        QTest::newRow("high stays") << 360 << 0 << 360 << 360;
        QTest::newRow("low stays") << 0 << 0 << 360 << 0;
        // With no positive span there is nothing to step by, so an empty or reversed range returns
        // the value as it came.
        QTest::newRow("empty range") << 77 << 5 << 5 << 77;
        QTest::newRow("reversed range") << -7 << 10 << 3 << -7;
        // The span is 2 and INT_MIN is even, so stepping up first enters -1..1 at 0. INT_MAX is
        // odd, and stepping down enters at 1.
        QTest::newRow("INT_MIN small range") << INT_MIN << -1 << 1 << 0;
        QTest::newRow("INT_MAX small range") << INT_MAX << -1 << 1 << 1;
        // high - low is 4294967295 here, more than an int can hold.
        QTest::newRow("widest range") << 12 << INT_MIN << INT_MAX << 12;
        QTest::newRow("INT_MIN into 0..360") << INT_MIN << 0 << 360 << 232;
        // clang-format on
    }
    void wrap()
    {
        QFETCH(int, value);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, result);
        QCOMPARE(wrapToRange(value, low, high), result);
    }
    void wrapMatchesStepping()
    {
        // In {3, 4} the span is 1, so the side a value comes from decides the result: values below
        // stop at 3, values above at 4.
        const int ranges[][2] = {{0, 360}, {-90, 90}, {3, 4}, {-5, 12}};
        for (const auto &r : ranges)
            for (int v = -1500; v <= 1500; ++v) QCOMPARE(wrapToRange(v, r[0], r[1]), wrapByLoop(v, r[0], r[1]));
    }

    void vector_data()
    {
        // clang-format off
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("length");
        QTest::addColumn<float>("first");
        QTest::addColumn<float>("second");
        // The first component is length times sine, the second length times cosine. At 450
        // degrees, a quarter turn past 360, that is 10 and 0.
        QTest::newRow("450 exact") << 450 << 10 << 10.0f << 0.0f;
        QTest::newRow("0 exact") << 0 << 7 << 0.0f << 7.0f;
        QTest::newRow("180 exact") << 180 << 3 << 0.0f << -3.0f;
        // -90 reduces to 270, where the cosine is -0.0, and the product keeps that sign. The row
        // for 630 is the same direction but expects a plain 0.0, so the two cannot share one
        // expected value.
        QTest::newRow("-90 from tables") << -90 << 10 << -10.0f << -0.0f;
        // 2 * 0.866025, the six-decimal cosine; the full value would be 1.7320508 and fail the
        // exact comparison.
        QTest::newRow("30") << 30 << 2 << 1.0f << 1.73205f;
        QTest::newRow("-270 from tables") << -270 << 4 << 4.0f << 0.0f;
        QTest::newRow("630 exact") << 630 << 5 << -5.0f << 0.0f;
        // clang-format on
    }
    void vector()
    {
        QFETCH(int, angle);
        QFETCH(int, length);
        QFETCH(float, first);
        QFETCH(float, second);
        const auto v = rotateVector(angle, length);
        QVERIFY2(sameFloat(v.first, first), qPrintable(QString::number(double(v.first), 'g', 9)));
        QVERIFY2(sameFloat(v.second, second), qPrintable(QString::number(double(v.second), 'g', 9)));
    }
};

QTEST_APPLESS_MAIN(TestTrigonometry)
#include "tst_trigonometry.moc"
