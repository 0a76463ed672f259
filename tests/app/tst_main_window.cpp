#include <QTabWidget>
#include <QTest>

#include "tform1.h"
#include "ui_test_support.h"

class tst_MainWindow : public QObject {
    Q_OBJECT

private slots:
    void captionSizeAndPages()
    {
        auto form = makeShownForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Zetrix v1.0"));
        QCOMPARE(form->size(), QSize(717, 448));
        QCOMPARE(form->PageControl1->geometry(), QRect(0, 0, 721, 513));
        const QStringList captions{"Obliczenia", "Obwód", "Pole", "Objętosc", "Inne"};
        QCOMPARE(form->PageControl1->count(), captions.size());
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(form->PageControl1->tabText(i), captions[i]);
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet5);
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_main_window.moc"
