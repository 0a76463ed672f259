// Without a display the program says so in one line on standard error, with
// Qt's reason, and ends with exit code 1; Qt alone would abort with a core
// dump. With one, it starts.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "ui_test_support.h"

namespace {

// The real program with the environment given, and nothing of the test's
// display or desktop: a desktop's platform theme may need a display of its
// own (GTK's ends a program that has none).
QProcess* runProgram(const QStringList& set)
{
    auto* program = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                             "DESKTOP_SESSION"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& pair : set)
        environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    program->setProcessEnvironment(environment);
    program->start(QStringLiteral(ZETRIX_EXECUTABLE), {});
    return program;
}

}  // namespace

class tst_NoDisplay : public UiTest {
    Q_OBJECT

private slots:
    // Qt's own reason follows the program's words, for each platform tried
    // in the order tried (a pattern). Wayland's reason is the plugin's own
    // where Qt's Wayland plugin is installed, and Qt's note that it is
    // missing where it is not.
    void theProgramEndsWithOneLine_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no display at all") << QStringList{} << "could not connect to display";
        QTest::newRow("an X display nobody serves") << QStringList{"DISPLAY=:54321"} << ":54321";
        QTest::newRow("a Wayland socket nobody serves, then no X display")
            << QStringList{"WAYLAND_DISPLAY=zetrix-test-nobody", "XDG_RUNTIME_DIR=/tmp"}
            << R"((Failed to create wl_display|platform plugin "wayland").*; could not connect to display)";
        QTest::newRow("only a platform that does not start")
            << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:54321"} << ":54321";
    }

    void theProgramEndsWithOneLine()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, reason);
        std::unique_ptr<QProcess> program(runProgram(environment));
        QVERIFY(program->waitForFinished(30'000));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);  // no abort, no core dump
        QCOMPARE(program->exitCode(), 1);
        const QString error = QString::fromUtf8(program->readAllStandardError());
        QVERIFY2(error.startsWith(QStringLiteral("zetrix: cannot open a display: ")), qPrintable(error));
        QVERIFY2(error.endsWith(u'\n') && error.count(u'\n') == 1, qPrintable(error));
        QVERIFY2(error.contains(QRegularExpression(reason)), qPrintable(error));
        QCOMPARE(program->readAllStandardOutput(), QByteArray());
    }

    // Where a platform starts, the first one or one further down the list,
    // the program runs: it is still there when the test ends it.
    void theProgramStartsWhereADisplayIs_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("offscreen") << QStringList{"QT_QPA_PLATFORM=offscreen"};
        QTest::newRow("after a platform that does not start")
            << QStringList{"QT_QPA_PLATFORM=xcb;offscreen", "DISPLAY=:54321"};
    }

    void theProgramStartsWhereADisplayIs()
    {
        QFETCH(QStringList, environment);
        std::unique_ptr<QProcess> program(runProgram(environment));
        QVERIFY(program->waitForStarted(30'000));
        const bool ended = program->waitForFinished(3'000);
        const QString error = QString::fromUtf8(program->readAllStandardError());
        if (!ended) {
            program->kill();
            program->waitForFinished(30'000);
        }
        QVERIFY2(!ended, qPrintable(QStringLiteral("ended with %1: %2").arg(program->exitCode()).arg(error)));
        QVERIFY2(!error.contains(QStringLiteral("cannot open a display")), qPrintable(error));
    }
};

ZETRIX_UI_TEST_MAIN(tst_NoDisplay)
#include "tst_no_display.moc"
