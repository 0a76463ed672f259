// The window icon: the 30 x 30, 16-colour drawing, reachable as a resource
// from the library the program links, beside it the drawing rendered in the
// sizes desktops ask for, and set for every window; read without loading an
// image-format plugin.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTest>

#include "program_icon.h"
#include "ui_test_support.h"

class tst_ProgramIcon : public UiTest {
    Q_OBJECT

private slots:
    // Runs first: nothing before it has read an image.
    void initTestCase()
    {
        QCOMPARE(imagePluginsLoaded(), QStringList());
        setProgramIcon();
        QCOMPARE(imagePluginsLoaded(), QStringList());
    }

    void pngReadAsPng()
    {
        QCOMPARE(readPng(QStringLiteral(":/icons/zetrix-48.png")).size(), QSize(48, 48));
        QVERIFY(readPng(QStringLiteral(":/zetrix.xpm")).isNull());
        QVERIFY(readPng(QStringLiteral(":/no-such-file.png")).isNull());
        QCOMPARE(imagePluginsLoaded(), QStringList());
    }

    void iconIsTheSmallDrawing()
    {
        const QImage image(QStringLiteral(":/zetrix.xpm"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(30, 30));

        QSet<QRgb> colours;
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                colours.insert(pixel);
                black += qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
            }
        QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
        QVERIFY(black > image.width() * image.height() / 2);  // strokes on black
        for (QRgb stroke : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255)})
            QVERIFY2(colours.contains(stroke), qPrintable(QColor(stroke).name()));
    }

    // Each size is its own rendering of the drawing, not the small one
    // scaled: smooth edges give it more colours than the 16 of the small one.
    void iconHoldsEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void iconHoldsEverySize()
    {
        QFETCH(int, size);
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(image, QImage(QStringLiteral(":/icons/zetrix-%1.png").arg(size))
                            .convertToFormat(image.format()));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        if (size >= 32)
            QVERIFY2(colours.size() > 16, qPrintable(QString::number(colours.size())));
    }

    void everyWindowGetsIt()
    {
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(30, 30)));
        const QImage small = QApplication::windowIcon().pixmap(QSize(30, 30)).toImage();
        QCOMPARE(small, QImage(QStringLiteral(":/zetrix.xpm")).convertToFormat(small.format()));
        QWidget window;
        QCOMPARE(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void desktopEntryIsNamed()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(ZETRIX_APP_ID));
    }
};

ZETRIX_UI_TEST_MAIN(tst_ProgramIcon)
#include "tst_program_icon.moc"
