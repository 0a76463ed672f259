// The two separators from the user's regional settings: which variable names
// the locale, what Qt's data gives, and the re-reading on LocaleChange, seen
// through the window's entry and display.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "regional_settings.h"
#include "tform1.h"
#include "ui_test_support.h"

// Checks how the decimal and thousands separators are chosen and when they are read again. The
// table test sets the three locale variables and calls the reader directly. The next test swaps in
// a counting source to show that a read happens when the source is set and at each LocaleChange
// sent to the application object, while current() keeps its last value in between. The last test
// drives the real window through two locales, so parsing and display are seen together. The
// environment and the source are shared by the whole process, so they are saved before and
// restored after each test or data row.
Q_DECLARE_METATYPE(char16_t)

namespace {

// In order of precedence, strongest first. The table test pairs its three values with these by
// index, so both must keep the same order.
const char* const variables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// sendEvent delivers before it returns, so callers can check the new separators on the next line.
void announceSettingsChange()
{
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

}  // namespace

class tst_RegionalSettings : public UiTest {
    Q_OBJECT

    QMap<QByteArray, QByteArray> saved_;

protected slots:
    // Runs after a failed test too. The variables go back first because setSource reads at once,
    // as the counting test shows, and would otherwise pick up the test's locale. Replacing the
    // source also drops the lambda that refers to locals of a finished test.
    void cleanup() override
    {
        for (const char* v : variables) {
            if (saved_.contains(v))
                qputenv(v, saved_.value(v));
            else
                qunsetenv(v);
        }
        regionalSettings::setSource(regionalSettings::readFromEnvironment);
    }

private slots:
    void initTestCase() { regionalSettings::watchApplication(); }

    void init()
    {
        saved_.clear();
        // A variable that is not set gets no entry, which is how cleanup knows to unset it rather
        // than leave it empty.
        for (const char* v : variables)
            if (qEnvironmentVariableIsSet(v))
                saved_.insert(v, qgetenv(v));
    }

    void fromTheEnvironment_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcNumeric");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<char16_t>("decimal");
        QTest::addColumn<char16_t>("thousands");
        QTest::newRow("pl_PL: comma and no-break space") << "pl_PL.UTF-8" << "" << "" << u',' << u'\u00a0';
        QTest::newRow("de_DE") << "de_DE.UTF-8" << "" << "" << u',' << u'.';
        QTest::newRow("en_US") << "en_US.UTF-8" << "" << "" << u'.' << u',';
        QTest::newRow("fr_FR: narrow no-break space") << "fr_FR.UTF-8" << "" << "" << u',' << u'\u202f';
        QTest::newRow("de_CH: apostrophe") << "de_CH.UTF-8" << "" << "" << u'.' << u'\u2019';
        QTest::newRow("C") << "C" << "" << "" << u'.' << u',';
        QTest::newRow("LC_ALL over LC_NUMERIC") << "de_DE.UTF-8" << "en_US.UTF-8" << "pl_PL.UTF-8" << u',' << u'.';
        QTest::newRow("LC_NUMERIC over LANG") << "" << "en_US.UTF-8" << "pl_PL.UTF-8" << u'.' << u',';
        QTest::newRow("LANG last") << "" << "" << "de_DE.UTF-8" << u',' << u'.';
        QTest::newRow("none set: defaults") << "" << "" << "" << u'.' << u',';
    }

    void fromTheEnvironment()
    {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcNumeric);
        QFETCH(QString, lang);
        QFETCH(char16_t, decimal);
        QFETCH(char16_t, thousands);
        const QString values[] = {lcAll, lcNumeric, lang};
        // An empty column means the variable is unset. For "LC_NUMERIC over LANG", LC_ALL is
        // removed and en_US wins over pl_PL, giving "." and ",".
        for (int i = 0; i < 3; ++i) {
            if (values[i].isEmpty())
                qunsetenv(variables[i]);
            else
                qputenv(variables[i], values[i].toLatin1());
        }
        const zetrix::Separators read = regionalSettings::readFromEnvironment();
        QCOMPARE(read.decimal, decimal);
        QCOMPARE(read.thousands, thousands);
    }

    void localeChangeRereadsTheSource()
    {
        int reads = 0;
        // No locale row in the table uses these characters, so finding them in current() proves
        // they came from this source.
        zetrix::Separators settings{u'~', u'?'};
        regionalSettings::setSource([&] {
            ++reads;
            return settings;
        });
        QCOMPARE(reads, 1);
        QCOMPARE(regionalSettings::current().decimal, u'~');

        // The lambda holds settings by reference, so this changes what the next read returns, not
        // what was already read.
        settings = {u'#', 0};
        QCOMPARE(regionalSettings::current().decimal, u'~');  // until the change is announced
        announceSettingsChange();
        QCOMPARE(reads, 2);
        QCOMPARE(regionalSettings::current().decimal, u'#');
        QCOMPARE(regionalSettings::current().thousands, char16_t(0));

        // Another event, or LocaleChange at a widget, is not the announcement
        // that the settings changed.
        QEvent other(QEvent::FontChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &other);
        QWidget widget;
        QEvent atAWidget(QEvent::LocaleChange);
        // An event filter on the application object also sees events meant for widgets, so the
        // event type alone would not tell the two cases apart.
        QCoreApplication::sendEvent(&widget, &atAWidget);
        QCOMPARE(reads, 2);
        // Every announcement reads again, whatever changed.
        announceSettingsChange();
        QCOMPARE(reads, 3);
    }

    // After the user switches to German, the next entry and display use
    // "," and "."; the caption already shown keeps its Polish separators.
    void windowUsesTheNewSeparators()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        qputenv("LC_ALL", "pl_PL.UTF-8");
        announceSettingsChange();
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        QTest::keyClicks(form->Skladnik1, QStringLiteral("1000,5"));
        QTest::keyClicks(form->Skladnik2, QStringLiteral("1"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // 1000,5 + 1 is 1001,5, shown with two decimals and a no-break space between the
        // thousands.
        QCOMPARE(form->Label2->text(), QStringLiteral("1\u00a0001,50"));

        // From here the separators are the English ones: "." for decimals and "," for thousands.
        qputenv("LC_ALL", "en_US.UTF-8");
        announceSettingsChange();
        QCOMPARE(regionalSettings::current().decimal, u'.');
        QCOMPARE(form->Label2->text(), QStringLiteral("1\u00a0001,50"));
        QCOMPARE(form->Skladnik1->text(), QStringLiteral("1000,5"));

        form->Odjemna->setText(QStringLiteral("2000.25"));
        form->Odjemnik->setText(QStringLiteral("0.25"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // 2000.25 - 0.25 is 2000.00, so both the entry and the grouping follow the new separators.
        QCOMPARE(form->Label4->text(), QStringLiteral("2,000.00"));

        // "1000,5" is no number in English any more.
        const ShownBoxes shown = expectOneBox([&] { QTest::mouseClick(form->Button1, Qt::LeftButton); });
        // A failed check returns from the test here, so front() is not reached without the
        // expected box.
        QVERIFY2(shown.ok(), shown.fault);
        const SeenBox& box = shown.boxes.front();
        QCOMPARE(box.text, QStringLiteral("'1000,5' is not a valid floating point value."));
    }
};

ZETRIX_UI_TEST_MAIN(tst_RegionalSettings)
#include "tst_regional_settings.moc"
