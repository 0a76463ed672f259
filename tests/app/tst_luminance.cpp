// The luminance of the window's colours, with every call of the C library's
// pow counted: the test is linked with -Wl,--wrap=pow, so that each call the
// program's code makes comes through __wrap_pow below.
#include <QColor>
#include <QTest>

#include <cmath>

#include "look.h"

extern "C" double __real_pow(double, double);

namespace {
int powCalls = 0;
}

extern "C" double __wrap_pow(double x, double y)
{
    ++powCalls;
    return __real_pow(x, y);
}

class tst_Luminance : public QObject {
    Q_OBJECT

private slots:
    // Every 8-bit channel value, in each of the three channels: the
    // luminance is the formula's, bit for bit, and it is read from the
    // written-out table, without a call of pow.
    void eightBitChannelsFromTheTable_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("red") << 0;
        QTest::newRow("green") << 1;
        QTest::newRow("blue") << 2;
    }

    void eightBitChannelsFromTheTable()
    {
        QFETCH(int, channel);
        const double weight[] = {0.2126, 0.7152, 0.0722};
        for (int k = 0; k < 256; ++k) {
            const QColor colour(channel == 0 ? k : 0, channel == 1 ? k : 0, channel == 2 ? k : 0);
            const double c = QColor(k, k, k).redF();
            const double linear = c <= 0.04045 ? c / 12.92 : __real_pow((c + 0.055) / 1.055, 2.4);
            const double expected = (weight[channel] * linear + 0.05) / 0.05;
            powCalls = 0;
            const double ratio = look::contrastRatio(colour, Qt::black);
            QVERIFY2(ratio == expected, qPrintable(QStringLiteral("%1: %2, not %3").arg(k).arg(ratio, 0, 'g', 17)
                                                       .arg(expected, 0, 'g', 17)));
            QVERIFY2(powCalls == 0, qPrintable(QStringLiteral("%1: pow called %2 times").arg(k).arg(powCalls)));
        }
    }

    // A colour finer than 8 bits a channel is computed, through pow.
    void finerColoursComputed()
    {
        const QColor fine = QColor::fromRgba64(1000, 30000, 65000);
        powCalls = 0;
        look::contrastRatio(fine, Qt::black);
        QCOMPARE(powCalls, 2);
    }
};

QTEST_APPLESS_MAIN(tst_Luminance)
#include "tst_luminance.moc"
