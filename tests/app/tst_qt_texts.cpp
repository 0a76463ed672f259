// What Qt itself draws speaks the user's language: its translation is loaded
// for the locale of messages, and the program's own texts stay as they are.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>

#include <memory>

#include "application.h"
#include "start.h"
#include "boxes.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

QStringList contextMenuTexts(QLineEdit* field)
{
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    return texts;
}

}  // namespace

class tst_QtTexts : public UiTest {
    Q_OBJECT

protected slots:
    void cleanup() override { loadQtTranslation(QStringLiteral("pl_PL.UTF-8")); }

private slots:
    // A Polish user, whatever the machine's locale: read when the
    // application is prepared, with the first window.
    void initTestCase() { qputenv("LC_ALL", "pl_PL.UTF-8"); }


    // The window as the program builds it, under the tests' Polish locale.
    void entryFieldMenuIsPolish()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        QCOMPARE(contextMenuTexts(form->Skladnik1),
                 (QStringList{"&Cofnij", "&Przywróć", "W&ytnij", "S&kopiuj", "&Wklej", "Usuń", "Zaznacz wszystko"}));
        auto* scroll = form->PageControl1->tabBar()->findChild<QAbstractButton*>("ScrollLeftButton");
        QVERIFY(scroll);
        QVERIFY2(scroll->accessibleName() != QStringLiteral("Scroll Left"), qPrintable(scroll->accessibleName()));
    }

    void language_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("undo");
        QTest::newRow("pl_PL.UTF-8") << "pl_PL.UTF-8" << true << "&Cofnij";
        QTest::newRow("pl alone") << "pl" << true << "&Cofnij";
        QTest::newRow("de_DE@euro") << "de_DE@euro" << true << "&Rückgängig";
        QTest::newRow("fr_FR.UTF-8") << "fr_FR.UTF-8" << true << "&Annuler";
        QTest::newRow("C: Qt's English") << "C" << false << "&Undo";
        QTest::newRow("unset") << "" << false << "&Undo";
        QTest::newRow("a language Debian has no translation for") << "is_IS.UTF-8" << false << "&Undo";
    }

    // Another language replaces the one before; none leaves Qt's English.
    void language()
    {
        QFETCH(QString, locale);
        QFETCH(bool, found);
        QFETCH(QString, undo);
        QLineEdit field;
        QCOMPARE(loadQtTranslation(locale), found);
        QCOMPARE(contextMenuTexts(&field).value(0), undo);
    }

    // The program's own texts, English failure messages included, are not
    // translated; only the box's button, which Qt makes, is.
    void ownTextsStay()
    {
        loadQtTranslation(QStringLiteral("de_DE.UTF-8"));
        auto form = makeShownForm();
        QVERIFY(form);
        QCOMPARE(form->Button1->text(), QStringLiteral("Oblicz Sumę"));
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        form->Skladnik1->setText(QStringLiteral("abc"));
        const ShownBoxes shown = expectOneBox([&] { form->Button1->click(); });
        QVERIFY2(shown.ok(), shown.fault);
        const SeenBox& box = shown.boxes.front();
        QCOMPARE(box.text, QStringLiteral("'abc' is not a valid floating point value."));
        QCOMPARE(form->windowTitle(), QStringLiteral("Zetrix v1.0"));
    }
};

ZETRIX_UI_TEST_MAIN(tst_QtTexts)
#include "tst_qt_texts.moc"
