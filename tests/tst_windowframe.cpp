// The frame every frameless window shares: chrome, the settings group, the
// language change and the splice send by sender.

#include "console/windowframe.h"
#include "link/linkstate.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QFile>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

class TstWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void chrome();
    void readsNothingWithoutFileOrGroup();
    void groupRoundTrip();
    void unwritableFileIsReported();
    void boundedInt_data();
    void boundedInt();
    void languageChangeBlocksSignals();
    void languageChangeSurvivesDeletedChildren();
    void sendsTheSendersRow();
};

void TstWindowFrame::chrome()
{
    QWidget window;
    window.resize(401, 300);
    auto *close = new QPushButton(&window);
    WindowFrame::initWindowStyle(&window, close);

    // A parentless widget is always a window; nothing else is added.
    QCOMPARE(window.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    QCOMPARE(window.property("CanMove").toBool(), true);
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    const QRect desktop = QApplication::desktop()->geometry();
    // each operand halved on its own: 401 / 2 = 200
    QCOMPARE(window.pos(), QPoint(desktop.width() / 2 - 200, desktop.height() / 2 - 150));
    QVERIFY(!close->icon().isNull());

    window.show();
    QVERIFY(window.isVisible());
    close->click();
    QVERIFY(!window.isVisible());

    QComboBox box;
    WindowFrame::giveListView(&box);
    QVERIFY(qobject_cast<QListView *>(box.view()));
}

void TstWindowFrame::readsNothingWithoutFileOrGroup()
{
    TempConfig config;
    QVariantList values{ 7 };
    QVERIFY(!WindowFrame::readGroup("EdgeSetting", { "HAdjust" }, &values));
    QVERIFY(values.isEmpty());

    {
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        ini.setValue("edgesetting/HAdjust", 5); // the group's name differs in case
    }
    QVERIFY(!WindowFrame::readGroup("EdgeSetting", { "HAdjust" }, &values));
}

void TstWindowFrame::groupRoundTrip()
{
    TempConfig config;
    QVERIFY(WindowFrame::writeGroup("About", { { "State", 2 }, { "Name", "wall" } }));
    QVariantList values;
    QVERIFY(WindowFrame::readGroup("About", { "State", "Missing", "Name" }, &values));
    QCOMPARE(values.size(), 3);
    QCOMPARE(values.at(0).toInt(), 2);
    QVERIFY(!values.at(1).isValid());
    QCOMPARE(values.at(1).toInt(), 0);
    QCOMPARE(values.at(2).toString(), QStringLiteral("wall"));
}

void TstWindowFrame::unwritableFileIsReported()
{
    TempConfig config;
    QVERIFY(QDir().mkpath(config.iniPath())); // a directory where the file should be
    QVERIFY(!WindowFrame::writeGroup("About", { { "State", 2 } }));
}

void TstWindowFrame::boundedInt_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << QVariant("12") << 12;
    QTest::newRow("low edge") << QVariant(0) << 0;
    QTest::newRow("high edge") << QVariant(100) << 100;
    QTest::newRow("above") << QVariant(101) << 50;
    QTest::newRow("below") << QVariant(-1) << 50;
    QTest::newRow("text") << QVariant("abc") << 50;
    QTest::newRow("missing") << QVariant() << 50;
}

void TstWindowFrame::boundedInt()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QCOMPARE(WindowFrame::boundedInt(value, 0, 100, 50), expected);
}

void TstWindowFrame::languageChangeBlocksSignals()
{
    QWidget window;
    auto *box = new QComboBox(&window);
    box->addItems({ "a", "b" });
    QSignalSpy spy(box, QOverload<int>::of(&QComboBox::currentIndexChanged));

    QEvent change(QEvent::LanguageChange);
    const bool handled = WindowFrame::onLanguageChange(&window, &change, [box] {
        box->clear();
        box->addItems({ "A", "B" });
        box->setCurrentIndex(1);
    });
    QVERIFY(handled);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(box->currentText(), QStringLiteral("B"));
    QVERIFY(!box->signalsBlocked());

    // Re-texting may delete children (a text edit's setHtml does).
    QPointer<QObject> doomed = new QObject(&window);
    QPointer<QComboBox> kept = box;
    QVERIFY(WindowFrame::onLanguageChange(&window, &change, [&doomed] { delete doomed; }));
    QVERIFY(doomed.isNull());
    QVERIFY(!kept->signalsBlocked());
    QVERIFY(!window.signalsBlocked());

    QEvent other(QEvent::FontChange);
    QVERIFY(!WindowFrame::onLanguageChange(&window, &other, [] { QFAIL("not a language change"); }));
}

// Re-texting may delete objects it had blocked (a text edit rebuilds its
// document); those left are unblocked again.
void TstWindowFrame::languageChangeSurvivesDeletedChildren()
{
    QWidget window;
    auto *doomed = new QObject(&window);
    auto *kept = new QPushButton(&window);
    auto *alreadyBlocked = new QPushButton(&window);
    alreadyBlocked->blockSignals(true);

    QEvent change(QEvent::LanguageChange);
    QVERIFY(WindowFrame::onLanguageChange(&window, &change, [doomed] { delete doomed; }));
    QVERIFY(!kept->signalsBlocked());
    QVERIFY(alreadyBlocked->signalsBlocked());
    QVERIFY(!window.signalsBlocked());
}

void TstWindowFrame::sendsTheSendersRow()
{
    PtyPair pty;
    QVERIFY(pty.start());
    QVERIFY(mainCom.openSerialPort(LinkSettings(), pty.nearEnd()));
    isComOpen = true;
    selectedScreens = QStringList{ "11", "22" };

    QPushButton known;
    known.setObjectName("pic_model_btn");
    QPushButton unknown;
    unknown.setObjectName("nothing_btn");
    const auto rows = { WindowFrame::SendRow{ "pic_model_btn", "picture_model", "pow_on" } };
    QCOMPARE(WindowFrame::sendForSender(&unknown, rows, WindowFrame::EmptyCode::Skip), -1);
    QCOMPARE(WindowFrame::sendForSender(&known, rows, WindowFrame::EmptyCode::Skip), 1);
    // picture_model is 23, pow_on 01
    QCOMPARE(pty.read(6), QByteArray::fromHex("C6112223" "01BB"));

    // An empty code sends nothing under the skip rule.
    QCOMPARE(WindowFrame::sendCodes("23", QString(), WindowFrame::EmptyCode::Skip), 0);
    QCOMPARE(pty.readFor(150), QByteArray());

    isComOpen = false;
    mainCom.closeSerialPort();
}

QTEST_MAIN(TstWindowFrame)
#include "tst_windowframe.moc"
