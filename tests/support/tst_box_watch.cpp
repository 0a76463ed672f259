// The window tests' fixture on planted faults: this test runs itself as a
// child whose test functions show a box nobody expects, leave a window
// behind, or close an expected box in a way that does not close it, and
// checks that each of them fails at once, naming the box or the window,
// while the expected box passes, and so does a window that the test's own
// cleanup() releases before the fixture looks.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

#include "ui_test_support.h"

namespace {

// A window whose button shows the error box from its click handler, as a
// failing calculation does.
struct FailingWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton* button = new QPushButton(QStringLiteral("Oblicz"), window.get());

    FailingWindow()
    {
        window->setWindowTitle(QStringLiteral("planted"));
        QObject::connect(button, &QPushButton::clicked, window.get(), [this] {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Zetrix"), QStringLiteral("Floating point overflow."),
                            QMessageBox::Ok, window.get());
            box.exec();
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
};

}  // namespace

// The child's test functions: each but expectedBox and
// windowReleasedByCleanup must fail.
class PlantedFaults : public UiTest {
    Q_OBJECT

private slots:
    void unexpectedBox()
    {
        FailingWindow f;
        QTest::mouseClick(f.button, Qt::LeftButton);
        QVERIFY(true);
    }

    void expectedBox()
    {
        FailingWindow f;
        const ShownBoxes shown = expectOneBox([&] { QTest::mouseClick(f.button, Qt::LeftButton); });
        QVERIFY2(shown.ok(), shown.fault);
        const SeenBox& box = shown.boxes.front();
        QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
    }

    void boxThatStaysOpen()
    {
        FailingWindow f;
        const ShownBoxes shown = runAndCloseBoxes([&] { QTest::mouseClick(f.button, Qt::LeftButton); }, [](QWidget*) {});
        QVERIFY2(shown.ok(), shown.fault);
    }

    void windowLeftBehind()
    {
        forgotten_ = new QWidget;
        forgotten_->setObjectName(QStringLiteral("forgotten"));
        forgotten_->show();
    }

    // Released by the test's own cleanup, which runs before the fixture looks.
    void windowReleasedByCleanup()
    {
        released_ = new QWidget;
        released_->setObjectName(QStringLiteral("released"));
        released_->show();
    }

    // Only after the fixture has seen it, so that LeakSanitizer sees no leak.
    void cleanupTestCase() { delete forgotten_; }

protected slots:
    void cleanup() override
    {
        delete released_;
        released_ = nullptr;
    }

private:
    QWidget* forgotten_ = nullptr;
    QWidget* released_ = nullptr;
};

class tst_BoxWatch : public UiTest {
    Q_OBJECT

    QStringList lines_;
    int exitCode_ = -1;

    QString lineOf(const QString& function) const
    {
        for (const QString& line : lines_)
            if (line.contains(QStringLiteral("PlantedFaults::%1()").arg(function)))
                return line;
        return {};
    }

private slots:
    void initTestCase()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--planted")});
        // A box that hangs the child would stop it here.
        QVERIFY2(child.waitForFinished(60000), "the planted faults hung the test");
        exitCode_ = child.exitCode();
        for (const QString& line : QString::fromUtf8(child.readAll()).split(u'\n'))
            if (line.startsWith(QLatin1String("PASS")) || line.startsWith(QLatin1String("FAIL!")))
                lines_ << line;
    }

    void faultsFailTheirTestFunction_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("line");
        QTest::newRow("a box nobody expects, named")
            << "unexpectedBox"
            << "a box came up that the test did not expect: QMessageBox \"Zetrix\" \"Floating point overflow.\"";
        QTest::newRow("a box the closer did not close, named")
            << "boxThatStaysOpen" << "QMessageBox \"Zetrix\" \"Floating point overflow.\" stayed open when it was closed";
        QTest::newRow("a window left behind, named") << "windowLeftBehind" << "windows left behind: QWidget \"forgotten\" (shown)";
    }

    void faultsFailTheirTestFunction()
    {
        QFETCH(QString, function);
        QFETCH(QString, line);
        const QString seen = lineOf(function);
        QVERIFY2(seen.startsWith(QLatin1String("FAIL!")), qPrintable(seen));
        QVERIFY2(seen.contains(line), qPrintable(seen));
    }

    void passesPass_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("the expected box") << "expectedBox";
        QTest::newRow("a window the test's own cleanup released") << "windowReleasedByCleanup";
    }

    void passesPass()
    {
        QFETCH(QString, function);
        QVERIFY2(lineOf(function).startsWith(QLatin1String("PASS")), qPrintable(lineOf(function)));
    }

    void onlyTheFaultsFail() { QCOMPARE(exitCode_, 3); }  // Qt Test's exit code is the number of failed functions
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc >= 2 && std::strcmp(argv[1], "--planted") == 0) {
        char* childArguments[] = {argv[0], nullptr};
        return runUiTest<PlantedFaults>(1, childArguments);
    }
    return runUiTest<tst_BoxWatch>(argc, argv);
}

#include "tst_box_watch.moc"
