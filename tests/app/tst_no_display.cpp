// Without a display the program says so in one line on standard error and
// ends with exit code 1; Qt would abort with a core dump.
#include <QProcess>
#include <QTest>

#include <map>

#include "display_check.h"
#include "ui_test_support.h"

namespace {

struct FakeDesktop {
    std::map<std::string, std::string> environment;
    bool x11Up = false;
    bool waylandUp = false;
    QStringList probed;

    DisplayProbes probes()
    {
        return {[this](const char* name) {
                    auto found = environment.find(name);
                    return found == environment.end() ? std::string() : found->second;
                },
                [this](const std::string& display) {
                    probed << QStringLiteral("x11 ") + QString::fromStdString(display);
                    return x11Up;
                },
                [this](const std::string& socket) {
                    probed << QStringLiteral("wayland ") + QString::fromStdString(socket);
                    return waylandUp;
                }};
    }
};

// The real program with the environment given, and nothing of the test's
// display.
QProcess* runProgram(const QStringList& set)
{
    auto* program = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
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
    void decision_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("x11Up");
        QTest::addColumn<bool>("waylandUp");
        QTest::addColumn<QString>("problem");  // empty: the program starts
        const QString none = QString();
        QTest::newRow("nothing set") << QStringList{} << true << true
                                     << "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        QTest::newRow("X display up") << QStringList{"DISPLAY=:0"} << true << false << none;
        QTest::newRow("X display down") << QStringList{"DISPLAY=:7"} << false << false
                                        << "cannot open a display: the X display \":7\" cannot be reached";
        QTest::newRow("Wayland up, no X") << QStringList{"WAYLAND_DISPLAY=wayland-1"} << false << true << none;
        QTest::newRow("Wayland down, X up") << QStringList{"WAYLAND_DISPLAY=w", "DISPLAY=:0"} << true << false
                                            << none;
        QTest::newRow("both down")
            << QStringList{"WAYLAND_DISPLAY=w", "DISPLAY=:0"} << false << false
            << "cannot open a display: the Wayland display \"w\" cannot be reached, and the X display \":0\" "
               "cannot be reached";
        QTest::newRow("Wayland session, default socket up")
            << QStringList{"XDG_SESSION_TYPE=wayland"} << false << true << none;
        QTest::newRow("offscreen needs nothing") << QStringList{"QT_QPA_PLATFORM=offscreen"} << false << false
                                                 << none;
        QTest::newRow("xcb asked, X down")
            << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:3", "WAYLAND_DISPLAY=w"} << false << true
            << "cannot open a display: the X display \":3\" cannot be reached (QT_QPA_PLATFORM=xcb)";
        QTest::newRow("xcb asked, no DISPLAY") << QStringList{"QT_QPA_PLATFORM=xcb"} << true << true
                                               << "cannot open a display: DISPLAY is not set (QT_QPA_PLATFORM=xcb)";
        QTest::newRow("a list falls back") << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << true
                                           << false << none;
        QTest::newRow("arguments after the name") << QStringList{"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=:0"}
                                                  << true << false << none;
    }

    void decision()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, x11Up);
        QFETCH(bool, waylandUp);
        QFETCH(QString, problem);
        FakeDesktop desktop;
        for (const QString& pair : environment)
            desktop.environment[pair.section(u'=', 0, 0).toStdString()] = pair.section(u'=', 1).toStdString();
        desktop.x11Up = x11Up;
        desktop.waylandUp = waylandUp;
        const auto found = displayProblem(desktop.probes());
        QCOMPARE(found ? QString::fromStdString(*found) : QString(), problem);
    }

    void theProgramEndsWithOneLine_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("line");
        QTest::newRow("no display at all")
            << QStringList{} << "zetrix: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        QTest::newRow("an X display nobody serves")
            << QStringList{"DISPLAY=:54321"}
            << "zetrix: cannot open a display: the X display \":54321\" cannot be reached\n";
        QTest::newRow("a Wayland socket nobody serves")
            << QStringList{"WAYLAND_DISPLAY=zetrix-test-nobody", "XDG_RUNTIME_DIR=/tmp"}
            << "zetrix: cannot open a display: the Wayland display \"zetrix-test-nobody\" cannot be reached, and "
               "DISPLAY is not set\n";
    }

    void theProgramEndsWithOneLine()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, line);
        std::unique_ptr<QProcess> program(runProgram(environment));
        QVERIFY(program->waitForFinished(30'000));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);  // no abort, no core dump
        QCOMPARE(program->exitCode(), 1);
        QCOMPARE(QString::fromUtf8(program->readAllStandardError()), line);
        QCOMPARE(program->readAllStandardOutput(), QByteArray());
    }
};

ZETRIX_UI_TEST_MAIN(tst_NoDisplay)
#include "tst_no_display.moc"
