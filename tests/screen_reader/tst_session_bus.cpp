// The real program on the X11 platform and the session bus: its window comes
// with Qt's one connection to the bus, made ahead of the window or not, and
// it comes as well where the bus the environment names is not there or no
// bus is named.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<QProcess> startProgram(const QStringList& set, const QStringList& unset)
{
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        environment.remove(name);
    for (const QString& pair : set)
        environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    program->setProcessEnvironment(environment);
    program->start(QStringLiteral(ZETRIX_EXECUTABLE), {});
    return program;
}

// The program's window, shown: xdotool waits for it.
bool windowShown(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid)});
    if (!search.waitForFinished(60'000)) {
        search.kill();
        search.waitForFinished();
        return false;
    }
    return search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
}

// The connections to the test's session bus that the process holds.
int connectionsOf(qint64 pid)
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    int count = 0;
    for (const QString& name : bus->registeredServiceNames().value())
        if (name.startsWith(u':') && bus->servicePid(name).value() == pid)
            ++count;
    return count;
}

}  // namespace

class tst_SessionBus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDBusConnection::sessionBus().isConnected()); }

    void theWindowComesWithQtsOneConnection_data()
    {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QStringList>("unset");
        QTest::addColumn<int>("connections");
        QTest::newRow("the session's bus") << QStringList{} << QStringList{} << 1;
        QTest::newRow("the session's bus, no screen reader asked for")
            << QStringList{} << QStringList{QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")} << 1;
        QTest::newRow("a bus nobody serves")
            << QStringList{QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=%1/zetrix-nobody")
                               .arg(qEnvironmentVariable("XDG_RUNTIME_DIR"))}
            << QStringList{} << 0;
        // libdbus then finds the session's bus in the runtime folder itself.
        QTest::newRow("no bus named") << QStringList{} << QStringList{QStringLiteral("DBUS_SESSION_BUS_ADDRESS")}
                                      << 1;
    }

    void theWindowComesWithQtsOneConnection()
    {
        QFETCH(QStringList, set);
        QFETCH(QStringList, unset);
        QFETCH(int, connections);
        const std::unique_ptr<QProcess> program = startProgram(set, unset);
        QVERIFY(program->waitForStarted(30'000));
        const qint64 pid = program->processId();
        QVERIFY2(windowShown(pid), program->readAllStandardError().constData());
        QCOMPARE(program->state(), QProcess::Running);
        QCOMPARE(connectionsOf(pid), connections);
        program->kill();
        program->waitForFinished(30'000);
    }
};

QTEST_GUILESS_MAIN(tst_SessionBus)
#include "tst_session_bus.moc"
