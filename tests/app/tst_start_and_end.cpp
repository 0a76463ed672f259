// The program from start to end, run as it runs: this test starts itself as a
// child process that runs runProgram() (main's body), drives it from a timer,
// prints what it saw, and the parent checks that and the exit code.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "application.h"
#include "start.h"
#include "boxes.h"
#include "guard.h"
#include "numeric.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

void report(const QString& key, const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    std::printf("%s=%s\n", qPrintable(key), escaped.toUtf8().constData());
    std::fflush(stdout);
}

bool anyMainWindow(bool shown)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TForm1*>(w) && (w->isVisible() || !shown))
            return true;
    return false;
}

// Reads the start-failure box once it is up, then presses its OK.
void closeStartFailureBoxSoon()
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        report("title", box->windowTitle());
        report("text", box->text());
        report("icon", QString::number(box->icon()));
        report("format", QString::number(box->textFormat()));
        report("buttons", QString::number(box->buttons().size()));
        report("okCaption", box->button(QMessageBox::Ok)->text());
        report("mainWindowShown", anyMainWindow(true) ? "yes" : "no");
        report("mainWindowExists", anyMainWindow(false) ? "yes" : "no");
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll->start(10);
}

// What the child's window fails with where its building fails.
void failAs(const QByteArray& mode)
{
    if (mode.endsWith("-std"))
        throw std::runtime_error("no chart.");
    throw zetrix::Exception("EOleSysError", u"Klasa niezarejestrowana");
}

// A window whose building fails once the page in front is built.
class FailsWhileBuilt : public TForm1 {
public:
    explicit FailsWhileBuilt(const QByteArray& mode) : TForm1(nullptr, Building::PagesAfterFirstFrame) { failAs(mode); }
};

// A window whose pages behind the one in front fail, after the first frame.
class PagesBehindFail : public TForm1 {
public:
    explicit PagesBehindFail(const QByteArray& mode) : TForm1(nullptr, Building::PagesAfterFirstFrame), mode_(mode)
    {
        prepareMainWindow(this);
    }

protected:
    void buildPagesBehind() override
    {
        report("mainWindowShownBeforeFailure", isVisible() ? "yes" : "no");
        failAs(mode_);
    }

private:
    QByteArray mode_;
};

// Once the window is shown and active, in the event loop: what it shows,
// then it is closed one way or the other.
void closeOnceActive(TForm1* window, const QByteArray& mode)
{
    auto* poll = new QTimer(window);
    poll->start(10);
    QObject::connect(poll, &QTimer::timeout, [poll, window, mode, tries = 0]() mutable {
        if (QApplication::activeWindow() != window && ++tries < 500)
            return;
        poll->stop();
        report("shown", window->isVisible() ? "yes" : "no");
        report("page", QString::number(window->PageControl1->currentIndex()));
        report("focus", QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        report("arguments", QString::number(QCoreApplication::arguments().size()));
        if (mode == "close") {
            // As the exit buttons close it: from a handler of one of its controls.
            guarded(window->Button14, [window] {
                CloseMainWindow();
                // The close is queued: the running handler goes on first.
                report("visibleAfterClose", window->isVisible() ? "yes" : "no");
            })();
        } else {
            window->close();  // the close button, Alt+F4, the window manager's Close
        }
    });
}

// The child's side: one way of running the program.
int runChild(const QByteArray& mode, int argc, char* argv[])
{
    const int code = runProgram(argc, argv, [mode]() -> MainFrame* {
        if (mode.startsWith("fail")) {
            closeStartFailureBoxSoon();
            if (mode.startsWith("fail-late"))
                return new PagesBehindFail(mode);
            return new FailsWhileBuilt(mode);
        }
        TForm1* window = newMainWindow();
        closeOnceActive(window, mode);
        return window;
    });
    report("returned", QString::number(code));
    return code;
}

struct ChildRun {
    int exitCode = -1;
    QMap<QString, QString> seen;
    QByteArray standardError;
};

ChildRun runSelf(const QStringList& arguments, const QProcessEnvironment& environment =
                                                   QProcessEnvironment::systemEnvironment())
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    ChildRun run;
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitCode();
    run.standardError = child.readAllStandardError();
    std::fputs(run.standardError.constData(), stderr);
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            run.seen.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return run;
}

}  // namespace

class tst_StartAndEnd : public UiTest {
    Q_OBJECT

private slots:
    void startFailure_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("textPattern");
        QTest::newRow("program failure")
            << "fail"
            << "^Exception EOleSysError in module tst_start_and_end at [0-9A-F]{8}\\.\\\\r\\\\n"
               "Klasa niezarejestrowana\\.\\\\r\\\\n$";
        QTest::newRow("std::exception, message already ending in a full stop")
            << "fail-std"
            << "^Exception std::runtime_error in module tst_start_and_end at [0-9A-F]{8}\\.\\\\r\\\\nno chart\\.\\\\r\\\\n$";
        QTest::newRow("pages behind the one in front, program failure")
            << "fail-late"
            << "^Exception EOleSysError in module tst_start_and_end at [0-9A-F]{8}\\.\\\\r\\\\n"
               "Klasa niezarejestrowana\\.\\\\r\\\\n$";
        QTest::newRow("pages behind the one in front, std::exception")
            << "fail-late-std"
            << "^Exception std::runtime_error in module tst_start_and_end at [0-9A-F]{8}\\.\\\\r\\\\nno chart\\.\\\\r\\\\n$";
    }

    // A failure while the window is built, or its pages behind the one in
    // front after the first frame: the start-failure box with no main window
    // on the screen, then exit code 1.
    void startFailure()
    {
        QFETCH(QString, mode);
        QFETCH(QString, textPattern);
        const ChildRun run = runSelf({"--child", mode});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.seen.value("title"), QStringLiteral("Application Error"));
        QVERIFY2(QRegularExpression(textPattern).match(run.seen.value("text")).hasMatch(),
                 qPrintable(run.seen.value("text")));
        QCOMPARE(run.seen.value("icon"), QString::number(QMessageBox::Critical));
        QCOMPARE(run.seen.value("format"), QString::number(Qt::PlainText));
        QCOMPARE(run.seen.value("buttons"), QStringLiteral("1"));
        // The desktop's caption, without the accelerator some desktops add.
        QVERIFY2(!run.seen.value("okCaption").isEmpty() && !run.seen.value("okCaption").contains(u'&'),
                 qPrintable(run.seen.value("okCaption")));
        QCOMPARE(run.seen.value("mainWindowShown"), QStringLiteral("no"));
        QCOMPARE(run.seen.value("mainWindowExists"), QStringLiteral("no"));
        // Those behind wait for the first frame.
        if (mode.startsWith(QLatin1String("fail-late")))
            QCOMPARE(run.seen.value("mainWindowShownBeforeFailure"), QStringLiteral("yes"));
        QCOMPARE(run.seen.value("returned"), QStringLiteral("1"));
    }

    void normalEnd_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("CloseMainWindow") << "close";
        QTest::newRow("window closed") << "window-close";
    }

    // Shown on "Inne" with the tab row focused; Qt is given the program's name
    // alone; every close ends with exit code 0.
    void normalEnd()
    {
        QFETCH(QString, mode);
        const ChildRun run = runSelf({"--child", mode, "-style", "fusion", "-reverse"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.seen.value("shown"), QStringLiteral("yes"));
        QCOMPARE(run.seen.value("page"), QStringLiteral("4"));
        QCOMPARE(run.seen.value("focus"), QStringLiteral("QTabBar"));
        QCOMPARE(run.seen.value("arguments"), QStringLiteral("1"));
        if (mode == QLatin1String("close"))
            QCOMPARE(run.seen.value("visibleAfterClose"), QStringLiteral("yes"));
        QCOMPARE(run.seen.value("returned"), QStringLiteral("0"));
    }

    void quietStart_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("locale");
        QTest::newRow("LC_ALL=C") << "LC_ALL" << "C";
        QTest::newRow("LANG=C") << "LANG" << "C";
        QTest::newRow("LANG=C.UTF-8") << "LANG" << "C.UTF-8";
    }

    // A start and an end say nothing on standard error, whatever the
    // encoding of the user's locale ("C", which every system has, is ASCII).
    void quietStart()
    {
        QFETCH(QString, variable);
        QFETCH(QString, locale);
        QTemporaryDir runtime;  // a desktop session's own, as Qt expects one
        QVERIFY(runtime.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LC_NUMERIC", "LANG", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(variable, locale);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const ChildRun run = runSelf({"--child", "close"}, environment);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.seen.value("shown"), QStringLiteral("yes"));
        QCOMPARE(QString::fromLocal8Bit(run.standardError), QString());
    }
};

int main(int argc, char* argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return runUiTest<tst_StartAndEnd>(argc, argv);
}

#include "tst_start_and_end.moc"
