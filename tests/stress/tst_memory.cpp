// Memory over many calculations: ten thousand presses of the calculation
// buttons, successes and failures mixed, every error box closed, leave the
// heap where it was after a warm-up.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <malloc.h>

#include "regional_settings.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns about every box it shows.
void quietBoxes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints")) && previousHandler)
        previousHandler(type, context, message);
}

// Bytes the program holds from malloc, after the posted deletions have run.
qint64 heapInUse()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return qint64(mallinfo2().uordblks);
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

void type(QLineEdit* field, const char* text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromLatin1(text));
}

struct Press {
    int page;
    QPushButton* button;
    bool fails;
};

}  // namespace

class tst_Memory : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(quietBoxes); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void tenThousandCalculationsKeepTheHeap()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator keeps its own books; LeakSanitizer checks this build");
#endif
        regionalSettings::setSource([] { return zetrix::Separators{u',', u'\u00a0'}; });
        BoxCloser closer(BoxCloser::asAUserWould(7));
        auto form = makeShownForm();
        QVERIFY(form);
        TForm1* f = form.get();
        // The fields are typed once: every press reads them afresh, so the
        // loop repeats the calculations and nothing else (retyping would also
        // grow each field's undo history, which is Qt's and unbounded).
        type(f->Skladnik1, "2");
        type(f->Skladnik2, "3");
        type(f->Odjemna, "abc");
        type(f->Odjemnik, "1");
        type(f->Czynnik1, "1e20");
        type(f->Czynnik2, "1e20");
        type(f->Dzielna, "5");
        type(f->Dzielnik, "0");
        type(f->Szerokosc, "2e38");
        type(f->Wysokosc, "2e38");
        type(f->Bok1, "1000000");
        type(f->Bok2, "1000000");
        type(f->podstawatrojkata, "3");
        type(f->wysokosctrojkata, "4");
        type(f->podstawarowniaka, "");
        type(f->wysokoscrowniaka, "2");
        type(f->szer, "4097");
        type(f->dlu, "4097");
        type(f->wyso, "3");
        const QList<Press> presses = {
            {0, f->Button1, false}, {0, f->Button2, true}, {0, f->Button3, true}, {0, f->Button4, true},
            {1, f->Button5, true},  {2, f->Button6, false}, {2, f->Button7, false}, {2, f->Button8, true},
            {3, f->Button9, false},
        };

        int failures = 0;
        int boxes = 0;
        auto calculate = [&](int count) {
            for (int i = 0; i < count; ++i) {
                const Press& press = presses[i % presses.size()];
                f->PageControl1->setCurrentIndex(press.page);
                QTest::mouseClick(press.button, Qt::LeftButton);
                QCoreApplication::processEvents();
                failures += press.fails ? 1 : 0;
                // Taken at once: a list of every box seen would grow the heap.
                boxes += int(closer.takeSeen().size());
            }
        };

        calculate(1000);  // fills Qt's caches: fonts, glyphs, the stop icon, the style's pixmaps
        failures = 0;
        boxes = 0;
        const qint64 before = heapInUse();
        const qint64 residentBefore = residentKiB();
        calculate(10000);
        const qint64 after = heapInUse();
        const qint64 residentAfter = residentKiB();

        QCOMPARE(boxes, failures);
        QCOMPARE(f->Label2->text(), QStringLiteral("5,00"));
        QCOMPARE(f->Label9->text(), QStringLiteral("1,99999993605713849E38"));
        QCOMPARE(f->Label50->text(), QString::fromUtf8("50\u00a0356\u00a0228,00"));

        qInfo().noquote() << "heap in use" << before << "->" << after << "bytes; resident" << residentBefore
                          << "->" << residentAfter << "KiB;" << failures << "of 10000 calculations failed";
        // A leak of even one allocation per calculation is a glibc chunk of at
        // least 32 bytes, 320 000 bytes over the run; 64 KiB allows for the
        // allocator's and Qt's bookkeeping moving by a few chunks between the
        // two readings, and is still a fifth of the smallest leak.
        QVERIFY2(after - before < 64 * 1024,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes over 10000 calculations").arg(after - before)));
    }
};

ZETRIX_UI_TEST_MAIN(tst_Memory)
#include "tst_memory.moc"
